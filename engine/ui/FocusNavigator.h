#pragma once
// Keyboard and gamepad for the interface: the focused control, shortcut keys and gamepad
// buttons of buttons, Tab / Shift+Tab (hierarchy order) and arrows, d-pad or left stick
// (nearest control in that direction) within the topmost open panel, Enter or South to
// submit the focused control, Escape or East to the topmost cancel handler, and typing
// into the input field being edited. Remembers which keys it used, so gameplay can
// ignore them. An overlay that catches every touch (UiLayout::Barrier: a fade, an effect
// playing, a modal panel's backdrop) holds every key and button as well: only the controls
// drawn at or above it take them, and gameplay is told that every key was used.
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Selectable;
class UiLayout;

/// The keys and gamepad buttons that choose and close in menus. Enter and Escape always
/// do; the game adds the player's own. A button whose shortcut is Enter or Escape answers
/// every key of its kind.
struct MenuKeys {
    std::vector<Key> submitKeys{Key::Enter};
    std::vector<GamepadButton> submitButtons{GamepadButton::South};
    std::vector<Key> cancelKeys{Key::Escape};
    std::vector<GamepadButton> cancelButtons{GamepadButton::East, GamepadButton::Back};
};

class FocusNavigator {
public:
    /// Stick deflection that counts as a direction, in [0, 1].
    static constexpr float kStickThreshold = 0.5f;
    /// Seconds the stick must be held before the first repeat, then between repeats.
    static constexpr double kRepeatDelay = 0.4;
    static constexpr double kRepeatEvery = 0.12;

    explicit FocusNavigator(UiLayout& layout) : layout_(layout) {}

    void Process(Input& input);

    Selectable* focused() const;
    /// Focus shown with a ring (it came from the keyboard or gamepad, not a pointer).
    bool visible() const;
    /// Moves focus; the old control is told first (an input field ends editing).
    void SetFocus(Selectable* target, bool visible);
    /// A pointer went down on `target` (null: on nothing that can be focused).
    void PointerSelect(Selectable* target) { SetFocus(target, false); }

    /// True when the interface used this frame's press of `key`, or holds every key.
    bool KeyUsed(Key key) const;
    bool ButtonUsed(GamepadButton button) const;
    /// An overlay that catches every touch covers the screen: no key, button or stick of
    /// this frame is the world's (asked afresh at each call).
    bool blocked() const;
    /// An input field is being edited (every key goes to it).
    bool editing() const { return editing_; }
    /// A panel that keeps focus is open or a control shows focus: arrows, d-pad and stick
    /// belong to the interface this frame.
    bool directionsCaptured() const { return captured_; }

    /// The topmost active panel (an object with a FocusScope or a cancel handler), or null.
    GameObject* Scope();
    /// The controls Tab and arrows reach inside `scope` (all canvases when null), in order.
    std::vector<Selectable*> Candidates(GameObject* scope);

    /// Replaces the menu's keys (Enter and Escape are kept whatever `keys` says).
    void SetMenuKeys(MenuKeys keys);
    const MenuKeys& menuKeys() const { return menu_; }
    /// While set, no key or button works the interface and every one counts as used: a
    /// control waiting for the key to bind reads them itself.
    void SuspendKeys(bool suspended) { suspended_ = suspended; }
    bool keysSuspended() const { return suspended_; }

private:
    void Validate();
    bool EditKeys(Input& input);
    bool Cancel();
    void Shortcuts(const Input& input);
    void Step(int direction);
    bool FocusFirst();
    void MoveSpatial(MoveDirection direction);
    std::optional<MoveDirection> Direction(const Input& input);
    void MarkKey(Key key) { used_.set(static_cast<std::size_t>(key)); }
    void MarkButton(GamepadButton b) { buttonsUsed_.set(static_cast<std::size_t>(b)); }
    /// A key or button of the menu's submit (or cancel) set went down this frame.
    bool Submitted(const Input& input) const;
    bool Cancelled(const Input& input) const;
    void MarkSubmit();
    void MarkCancel();
    /// The shortcut `key` of a button went down (Enter and Escape stand for their sets).
    bool ShortcutDown(const Input& input, Key key) const;
    /// Used by a control this frame (not counting an overlay's hold on every key).
    bool Taken(Key key) const;
    bool TakenButton(GamepadButton button) const;
    /// Index in the laid-out list from which controls take keys: the overlay that catches
    /// every touch, or 0 when there is none.
    std::size_t Floor() const;
    /// True when `object` is drawn at or above that overlay.
    bool Reachable(const GameObject& object) const;

    UiLayout& layout_;
    Ref<Selectable> focused_;
    // The last topmost panel found, and the scene and canvas change counts it was found at.
    Ref<GameObject> scope_;
    std::uint64_t scopeTreeChanges_ = 0;
    std::uint64_t scopeCanvasChanges_ = 0;
    bool scopeKnown_ = false;
    bool visible_ = false;
    bool editing_ = false;
    bool captured_ = false;
    std::bitset<static_cast<std::size_t>(Key::Count)> used_;
    std::bitset<static_cast<std::size_t>(GamepadButton::Count)> buttonsUsed_;
    std::optional<MoveDirection> stickDirection_;
    double stickNextRepeat_ = 0.0;
    MenuKeys menu_;
    bool suspended_ = false;
};

}  // namespace engine::ui
