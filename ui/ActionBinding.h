#pragma once
// Ties an on-screen control to an action of the controls table (core::Bindings): the key
// hint on it (the link "hint", a text) names the action's first key or gamepad button,
// whichever device was used last (ui::Prompts), and hides with its box after a touch; with
// "shortcut" the button itself answers that key and the action's first gamepad button (the
// menu bar). The joystick's own buttons leave the keys to the joystick, which reads the
// table directly. A rebinding or a change of device shows at the next frame.
#include <cstdint>
#include <string>

#include "ui/Prompts.h"

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace ui {

class ActionBinding : public engine::ComponentOf<ActionBinding> {
public:
    /// The action's name in the table ("bag", "attack").
    std::string action;
    /// The button on this object takes the action's key and gamepad button.
    bool shortcut = false;

    /// JSON: "action", "shortcut", and the link "hint" (optional).
    void Load(const engine::ContentReader& reader) override;
    /// Applies the table's keys (again after a rebinding).
    void Apply();
    void Awake() override { Apply(); }
    /// Applies the table again when it or the device in use changed.
    void Update() override;
    /// What the key hint shows now ("" when hidden or when there is none).
    std::string hintText() const;

private:
    engine::Link<engine::ui::Text> hint_;
    std::uint64_t generation_ = 0;
    Prompts::Device device_ = Prompts::Device::Keyboard;
    engine::GamepadLayout layout_ = engine::GamepadLayout::Letters;
    // The hint box's width in the content, reference pixels (0 until first applied).
    float boxWidth_ = 0.0f;
};

}  // namespace ui
