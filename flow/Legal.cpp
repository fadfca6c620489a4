#include "flow/Legal.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "flow/SceneLookup.h"

namespace flow {

void Legal::Load(const engine::ContentReader& r) {
    std::vector<std::string> names = r.GetStrings("toggle");
    if (r.Has("toggle") && names.size() != toggleNames_.size()) r.Error("toggle needs two consent toggles");
    for (std::size_t i = 0; i < toggleNames_.size() && i < names.size(); ++i) toggleNames_[i] = names[i];
    buttonName_ = r.GetString("button");
    characterPanelName_ = r.GetString("characterPanel");
}

void Legal::Awake() {
    for (std::size_t i = 0; i < toggle.size(); ++i)
        if (engine::GameObject* o = FindSceneObject(toggleNames_[i])) toggle[i] = o->GetComponent<engine::ui::Toggle>();
    if (engine::GameObject* o = FindSceneObject(buttonName_)) button = o->GetComponent<engine::ui::Button>();
    characterPanel = FindSceneObject(characterPanelName_);
    if (engine::ui::Button* b = button.Get()) {
        b->gameObject().SetActive(false);
        listener_ = b->onClick.AddListener([this] { click(); });
    }
}

void Legal::Update() {
    engine::ui::Toggle* first = toggle[0].Get();
    engine::ui::Toggle* second = toggle[1].Get();
    engine::ui::Button* agree = button.Get();
    if (first && second && agree && first->isOn() && second->isOn()) agree->gameObject().SetActive(true);
}

void Legal::OnDestroy() {
    if (engine::ui::Button* b = button.Get()) b->onClick.RemoveListener(listener_);
}

void Legal::click() {
    gameObject().SetActive(false);
    SetObjectActive(characterPanel.Get(), true);
}

}  // namespace flow
