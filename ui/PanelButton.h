#pragma once
// Binds the button on its object to a panel held by the PanelManager, by the panel's name:
// a click shows it (the manager's ClickPanel), hides it (close controls) or toggles it.
#include <string>

#include "engine/Component.h"

namespace ui {

class PanelButton : public engine::ComponentOf<PanelButton> {
public:
    enum class Action { Show, Hide, Toggle };

    /// Name of the panel ("helpPanel", "exitPanel", ...).
    std::string panel;
    Action action = Action::Show;

    /// JSON: "panel", "action" ("show", "hide", "toggle").
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;

    /// Does the action now, as a click does.
    void Apply() const;
};

}  // namespace ui
