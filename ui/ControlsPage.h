#pragma once
// The options panel's Controls page: one row per action of the controls table that a
// player may change (everything but F11), with its two keys and its gamepad button. A
// cell chosen (clicked, tapped, or Enter on it) waits for the new key or button: the next
// key goes into a key cell and the next pad button into the pad cell; Escape (or the pad's
// Back, or a click elsewhere) cancels and Backspace or Delete empties the cell. A key or
// button that another action held is swapped: that action gets the one given up, and the
// status line says so. "ControlsRestoreButton" puts the shipped table back. Every change is
// written to the settings file at once (BindingSettings).
//
// Rows are copies of the hidden child "RowTemplate" of the list's content, named
// "Row_<action>", with their cells renamed "Bind_<action>_key1", "Bind_<action>_key2" and
// "Bind_<action>_pad", so a script taps them by name.
#include <cstdint>
#include <optional>
#include <string>

#include "core/Bindings.h"
#include "ui/SettingsPage.h"

namespace ui {

class ControlsPage : public engine::ComponentOf<ControlsPage, SettingsPage> {
public:
    /// A cell of the page: an action's key slot (0, 1) or, with `pad`, its gamepad button.
    struct Cell {
        core::Action action = core::Action::Jump;
        std::size_t slot = 0;
        bool pad = false;
        bool operator==(const Cell&) const = default;
    };

    /// The short name of an action as the page lists it ("Jump", "Skill button 1").
    static std::string ShortName(const core::Binding& binding, bool korean);
    /// The cell's object name ("Bind_attack_key1").
    static std::string CellName(const core::Binding& binding, std::size_t slot, bool pad);

    /// Reads the key or button a waiting cell was waiting for.
    void Update() override;

    /// Starts waiting for the key or button of `cell`.
    void Choose(Cell cell);
    /// Stops waiting, binding nothing.
    void Cancel();
    /// The cell waiting, if any.
    const std::optional<Cell>& waiting() const { return waiting_; }
    /// The status line ("" when nothing was said).
    const std::string& status() const { return status_; }
    /// Puts the shipped table back.
    void RestoreDefaults();

protected:
    void BindControls() override;
    void Refresh() override;
    void OnHidden() override { Cancel(); }

private:
    void BuildRows();
    /// Binds `key` or `button` to the waiting cell and says what moved.
    void BindKey(engine::Key key);
    void BindButton(engine::GamepadButton button);
    void Clear();
    void Done();
    void Say(const std::string& text);
    /// The label a cell shows.
    std::string CellText(const core::Binding& b, std::size_t slot, bool pad) const;

    std::optional<Cell> waiting_;
    std::uint64_t waitFrame_ = 0;
    std::string status_;
    bool built_ = false;
};

}  // namespace ui
