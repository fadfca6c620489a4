#pragma once
// What the game's prompts name for an action: the key of the keyboard, or the button of
// the gamepad as that pad family labels it ("A", "✕", "B" for the same south button),
// whichever the player used last; after a touch, nothing (the controls under the finger
// say enough). The mouse counts as the keyboard's: a desktop player clicking the screen
// has the keys at hand. The key hints on the on-screen buttons, the help page and the tips
// all read it.
#include <string>

#include "engine/input/Input.h"

namespace core {
struct Binding;
}

namespace ui {

class Prompts {
public:
    enum class Device { Keyboard, Gamepad, Touch };

    /// The device the prompts follow now (the running engine's last input).
    static Device Now();
    /// The layout of the pad used last.
    static engine::GamepadLayout PadLayout();
    /// The short label of `binding`'s first key or button for `device` ("Z", "A", "B+D↑"
    /// for a button of a held layer); empty when it has none, and always for touch.
    static std::string Label(const core::Binding& binding, Device device, engine::GamepadLayout layout);
    /// The same for the running engine's device and pad.
    static std::string Label(const core::Binding& binding);
    /// Every key or button of `binding` for `device`, for the help page ("Z / J",
    /// "B + D↑"); empty when none.
    static std::string All(const core::Binding& binding, Device device, engine::GamepadLayout layout);
};

}  // namespace ui
