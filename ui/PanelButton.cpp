#include "ui/PanelButton.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "ui/PanelManager.h"

namespace ui {

void PanelButton::Load(const engine::ContentReader& r) {
    panel = r.GetString("panel", panel);
    if (!r.Has("action")) return;
    const std::string name = r.GetString("action");
    if (name == "show") action = Action::Show;
    else if (name == "hide") action = Action::Hide;
    else if (name == "toggle") action = Action::Toggle;
    else r.Error("unknown action \"" + name + "\" (show, hide, toggle)");
}

void PanelButton::Awake() {
    // Listeners are not copied with the object, so each copy adds its own.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Apply(); });
}

void PanelButton::Apply() const {
    PanelManager* manager = PanelManager::Instance();
    if (manager && action == Action::Show) {
        manager->ClickPanel(panel);
        return;
    }
    engine::GameObject* target = manager ? manager->FindPanel(panel) : nullptr;
    // Screens without the game screen's manager (the title) close their panels by name.
    if (!target && action == Action::Hide) target = engine::GameObject::Find(panel);
    if (!target) return;
    target->SetActive(action == Action::Toggle ? !target->activeSelf() : false);
}

}  // namespace ui
