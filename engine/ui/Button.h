#pragma once
// A control that does something when clicked: pointer down and up on it (mouse or finger),
// Enter or the gamepad's South button while it has focus, or its own keyboard shortcut or
// gamepad button. Clicks reach the onClick listeners only while it is interactable.
#include <optional>

#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    /// Key that clicks this button while it is active and interactable; Unknown for none.
    Key shortcut = Key::Unknown;
    /// Gamepad button that clicks it the same way.
    std::optional<GamepadButton> gamepadButton;

    /// Clicks the button as a player would: invokes onClick when interactable. Returns
    /// whether it did.
    bool Click();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSubmit() override;

    /// JSON: the Selectable fields, plus "shortcut" (a key name: "Space", "I", "Escape",
    /// "F1", ...) and "gamepadButton" ("South", "East", "West", "North", ...).
    void Load(const ContentReader& reader) override;
};

}  // namespace engine::ui
