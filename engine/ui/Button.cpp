/*
 * Pointer clicks and submits both end in Click, which invokes onClick only while the button is
 * interactable; Load reads the optional key and gamepad bindings.
 */
#include "engine/ui/Button.h"

#include "engine/content/ContentReader.h"

namespace engine::ui {

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnSubmit() {
    // Checked here as well as in Click, so that a button that cannot be used does not flash.
    if (!IsInteractable()) return;
    FlashPressed();
    Click();
}

void Button::Load(const ContentReader& r) {
    LoadSelectable(r);
    if (r.Has("shortcut")) {
        std::string name = r.GetString("shortcut");
        shortcut = Input::KeyFromName(name);
        // An empty name is accepted without an error.
        if (shortcut == Key::Unknown && !name.empty()) r.Error("unknown key name \"" + name + "\"");
    }
    if (r.Has("gamepadButton")) {
        std::string name = r.GetString("gamepadButton");
        gamepadButton = Input::GamepadButtonFromName(name);
        if (!gamepadButton && !name.empty()) r.Error("unknown gamepad button \"" + name + "\"");
    }
}

}  // namespace engine::ui
