#pragma once
// Makes its object a pop-up panel for the keyboard and gamepad: while it is the topmost
// open panel, Tab and the arrows move only among its controls, and Escape (the gamepad's
// East button, the desktop's back key) cancels it: it clicks the panel's cancel control
// when it has one, and otherwise hides the panel. Panels that must be answered (the
// game-over panel) set "closeOnCancel": false; Escape then does nothing to them.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace ui {

class PopupPanel : public engine::ComponentOf<PopupPanel>, public engine::ui::ICancelHandler {
public:
    /// The control that Escape clicks; none to just hide the panel.
    engine::Link<engine::ui::Button> cancelButton;
    bool closeOnCancel = true;

    /// JSON: "cancelButton" (a link), "closeOnCancel".
    void Load(const engine::ContentReader& reader) override;
    void OnCancel() override;
};

}  // namespace ui
