/*
 * Turns a binding into the text a prompt shows, following the input device used last. Now and
 * PadLayout read the device and pad layout from the running engine, and the one-argument Label
 * passes them on; the other Label and All take both as arguments.
 */
#include "ui/Prompts.h"

#include "core/Bindings.h"
#include "engine/Engine.h"

namespace ui {
namespace {

std::string PadLabel(const core::Binding& b, engine::GamepadButton button, engine::GamepadLayout layout,
                     const char* plus) {
    std::string out;
    // A button of a held layer is named after the button to hold: with B held and A pressed, a
    // plus of "+" gives "B+A".
    if (b.hold) out = std::string(engine::Input::GamepadLabel(*b.hold, layout)) + plus;
    return out + std::string(engine::Input::GamepadLabel(button, layout));
}

}  // namespace

Prompts::Device Prompts::Now() {
    switch (engine::Engine::Current().input().lastDevice()) {
        case engine::InputDevice::Gamepad: return Device::Gamepad;
        case engine::InputDevice::Touch: return Device::Touch;
        case engine::InputDevice::Keyboard:
        case engine::InputDevice::Mouse: break;
    }
    return Device::Keyboard;
}

engine::GamepadLayout Prompts::PadLayout() { return engine::Engine::Current().input().gamepadLayout(); }

std::string Prompts::Label(const core::Binding& b, Device device, engine::GamepadLayout layout) {
    switch (device) {
        // The first key in the binding is the one shown, so the order of its keys matters.
        case Device::Keyboard: return b.keys.empty() ? std::string() : engine::Input::KeyLabel(b.keys.front());
        case Device::Gamepad: return b.buttons.empty() ? std::string() : PadLabel(b, b.buttons.front(), layout, "+");
        case Device::Touch: break;
    }
    return {};
}

std::string Prompts::Label(const core::Binding& b) { return Label(b, Now(), PadLayout()); }

std::string Prompts::All(const core::Binding& b, Device device, engine::GamepadLayout layout) {
    // An empty out marks the first entry, which gets no separator: Z and J become "Z / J". Touch
    // matches neither branch and returns the empty string.
    std::string out;
    if (device == Device::Keyboard)
        for (engine::Key k : b.keys) out += (out.empty() ? "" : " / ") + engine::Input::KeyLabel(k);
    if (device == Device::Gamepad)
        for (engine::GamepadButton g : b.buttons) out += (out.empty() ? "" : " / ") + PadLabel(b, g, layout, " + ");
    return out;
}

}  // namespace ui
