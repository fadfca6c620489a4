#include "flow/Legal.h"

#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace flow {

void Legal::Load(const engine::ContentReader& r) {
    if (r.GetLinks("toggle", toggle) != toggle.size() && r.Has("toggle")) r.Error("toggle needs two consent toggles");
    r.GetLink("button", button);
    r.GetLink("characterPanel", characterPanel);
}

void Legal::Awake() {
    if (engine::ui::Button* b = button.Get()) {
        b->gameObject().SetActive(false);
        b->onClick.AddListener(*this, [this] { click(); });
    }
}

void Legal::Update() {
    engine::ui::Toggle* first = toggle[0].Get();
    engine::ui::Toggle* second = toggle[1].Get();
    engine::ui::Button* agree = button.Get();
    if (first && second && agree && first->isOn() && second->isOn()) agree->gameObject().SetActive(true);
}


void Legal::click() {
    gameObject().SetActive(false);
    core::SetObjectActive(characterPanel.Get(), true);
}

}  // namespace flow
