#pragma once
// The game's controls: which keys, gamepad buttons and on-screen controls do what. One
// table, read by everything that answers input: the joystick (walking, the portal's up,
// jump, the sword, the teleports), the action buttons (controls/ActionKeys: the skill
// buttons, the page switch, the potions), the menu bar's shortcuts and the key hints on the
// on-screen buttons, and the help page, which lists it. The engine's own menu keys (Enter,
// Escape, the gamepad's South, East and Back, F11) are listed here as they work. The live
// table is an engine service that starts as the defaults; changing it (rebinding) changes
// what every reader sees.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/Input.h"

namespace core {

// clang-format off
enum class Action {
    WalkLeft, WalkRight, Up, Down, Jump, Attack, TeleportUp, TeleportDown,
    Skill1, Skill2, Skill3, Skill4, Skill5, SkillPage, HpPotion, MpPotion, AutoPotion,
    Bag, Skills, Quests, Achievements, DailyReward, Shop, Ranking, Options, CloudSave, Help,
    Confirm, Back, Fullscreen,
};
// clang-format on

/// One action and what triggers it.
struct Binding {
    Action action = Action::Confirm;
    /// Stable name ("attack", "bag"): content files and settings name actions by it.
    std::string name;
    std::vector<engine::Key> keys;
    std::vector<engine::GamepadButton> buttons;
    /// The on-screen control that does it, by object name ("AttackButton"); empty for none.
    std::string control;
    /// What it does, and how to do it by touch, in both languages.
    std::string what_K, what_E, touch_K, touch_E;
    /// Listed on the help page.
    bool help = true;
    /// One of the menu bar's buttons (the help page lists them on one line).
    bool menu = false;
    /// The gamepad buttons act only while this one is held (a second layer on the same
    /// buttons). A binding without one acts while no binding sharing its button has its
    /// hold held.
    std::optional<engine::GamepadButton> hold;
};

class Bindings {
public:
    /// The live table of the running engine (the defaults until changed).
    static Bindings& Current();
    /// The table the game ships with.
    static std::vector<Binding> Defaults();

    Bindings() : table_(Defaults()) {}

    const std::vector<Binding>& table() const { return table_; }
    /// The binding of `action` (every action has one).
    const Binding& Of(Action action) const;
    /// The action named `name`, or nothing.
    std::optional<Action> Named(std::string_view name) const;
    /// Replaces the keys and buttons of `action`.
    void Rebind(Action action, std::vector<engine::Key> keys, std::vector<engine::GamepadButton> buttons);

    // --- the player's rebinding (the options panel's Controls page) ---------------------
    /// Keys a player binds per action (a main and a second one).
    static constexpr std::size_t kKeySlots = 2;
    /// False for what stays as it is: F11 always switches fullscreen.
    static bool Rebindable(Action action);
    /// True when `a` and `b` may not share a key or button: both choose or close in menus,
    /// or both act in play. (A menu key may also be a play key: Enter chooses in a menu and
    /// may jump on the field.)
    static bool Clash(Action a, Action b);
    /// What one rebinding did.
    struct Change {
        /// The key or button cannot be bound (F11 and Escape stay the game's own, and the
        /// button that opens a second layer of buttons is held for it).
        bool refused = false;
        /// The action that held the key or button before, which now has `key` or `button`
        /// in its place (the one the rebound action gave up), or nothing when there was none.
        std::optional<Action> other;
        std::optional<engine::Key> key;
        std::optional<engine::GamepadButton> button;
    };
    /// Puts `key` in slot `slot` (below kKeySlots) of `action`'s keys; an action that held it
    /// swaps: it gets the key that slot had.
    Change BindKey(Action action, std::size_t slot, engine::Key key);
    /// Makes `button` the action's gamepad button (in the action's layer), swapping with an
    /// action of the same layer that held it.
    Change BindButton(Action action, engine::GamepadButton button);
    /// Empties one key slot, or the gamepad button.
    void ClearKey(Action action, std::size_t slot);
    void ClearButton(Action action);
    /// Back to the table the game ships with.
    void RestoreDefaults();
    /// Moves with every change of the table: readers that keep what they read (button
    /// shortcuts, key hints) read again when it has moved.
    std::uint64_t generation() const { return generation_; }

    /// True in the frame one of the action's keys or buttons went down (a button within its
    /// layer: see Binding::hold).
    bool Pressed(Action action, const engine::Input& input) const;
    /// The gamepad part of Pressed: the button of the action's layer that went down this
    /// frame, if any.
    std::optional<engine::GamepadButton> PressedButton(Action action, const engine::Input& input) const;
    /// True while one of them is held.
    bool Held(Action action, const engine::Input& input) const;
    /// Walking from the bound keys, else the gamepad's left stick, else the bound buttons
    /// (none by default: the d-pad presses the skill buttons), each axis in [-1, 1] with y up.
    engine::Vec2 MoveAxis(const engine::Input& input) const;

    /// The keys of `action` as written on the keys ("Z / J"); empty when it has none.
    std::string KeysText(Action action) const;
    /// Its gamepad buttons by name, in the player's language ("East + D-pad up" for a held
    /// layer); empty when none.
    std::string ButtonsText(Action action) const;
    /// The name a player reads for a gamepad button, in the player's language.
    static std::string ButtonName(engine::GamepadButton button);

private:
    /// True while the layer `b`'s buttons belong to is the one held.
    bool InLayer(const Binding& b, engine::GamepadButton button, const engine::Input& input) const;

    Binding& Mutable(Action action);

    std::vector<Binding> table_;
    std::uint64_t generation_ = 0;
};

}  // namespace core
