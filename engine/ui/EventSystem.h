#pragma once
// Routes pointer, touch, keyboard and gamepad input to interface controls: the topmost
// control under a pointer receives it; keyboard shortcuts and focus navigation (arrows,
// Tab, Enter, Escape) and gamepad buttons reach the focused or shortcut-bound control. One
// rule covers every device: what an overlay keeps touches from, it keeps keys from too.
// It also keeps the list of canvases and draws them, as one renderer overlay, in order.
#include <memory>
#include <optional>

#include "engine/Math.h"

namespace engine {

class Input;
class GameObject;
class Renderer;
enum class Key;
enum class GamepadButton;

namespace ui {
class Canvas;
class Selectable;
struct MenuKeys;
}  // namespace ui

class EventSystem {
public:
    /// Drawing order of the interface among the renderer's overlays.
    static constexpr int kOverlayOrder = 1000;

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Delivers this frame's input to the interface.
    void Process(Input& input);
    /// Screen rectangle of an interface object in reference pixels, if it has one.
    std::optional<Rect> ScreenRectOf(const GameObject& object) const;
    /// True when a pointer went down on the interface this frame, or one that did is still
    /// held (the world should then ignore it).
    bool pointerOverUi() const;
    /// The same for one pointer (0 the mouse, 1 and up fingers).
    bool IsPointerOverUi(int pointerId) const;
    /// True when something of the interface catches pointers at `point` (reference pixels).
    bool IsOverUi(Vec2 point);
    /// The topmost object catching pointers at `point`, or null.
    GameObject* RaycastAt(Vec2 point);

    // --- keyboard and gamepad ---------------------------------------------------------
    /// The control with keyboard / gamepad focus, or null.
    ui::Selectable* focused() const;
    /// True when the focus came from the keyboard or gamepad (it is drawn with a ring).
    bool focusVisible() const;
    /// Gives focus to `control` (null clears it); `visible` draws the focus ring.
    void SetFocus(ui::Selectable* control, bool visible = true);
    /// True when the interface used this frame's press of `key` (a shortcut, Enter on the
    /// focused control, Escape on a panel, typing into a field), or holds every key (below):
    /// gameplay should ignore it.
    bool KeyUsed(Key key) const;
    bool GamepadButtonUsed(GamepadButton button) const;
    /// True while an overlay that catches every touch covers the screen (the fade of a map
    /// change, an effect playing, a modal panel's backdrop). It holds every key, gamepad
    /// button and stick as it holds the touches: only the controls drawn at or above it take
    /// them, and nothing reaches the world, which should then read no input at all.
    bool inputBlocked() const;
    /// An input field is being edited: every key belongs to it.
    bool textEditing() const;
    /// A focus-keeping panel is open or a control shows focus: arrows, d-pad and stick
    /// move the focus, so gameplay should not also move with them.
    bool directionsCaptured() const;
    /// The keys and buttons that choose and close in menus, besides Enter and Escape (the
    /// player's bindings).
    void SetMenuKeys(ui::MenuKeys keys);
    const ui::MenuKeys& menuKeys() const;
    /// While set, no key or button works the interface and gameplay is told every one was
    /// used: a control waiting for a key to bind reads the input itself. Pointers still work.
    void SuspendKeys(bool suspended);
    bool keysSuspended() const;

    // --- canvases (Canvas registers itself) ---------------------------------------------
    void AddCanvas(ui::Canvas& canvas);
    void RemoveCanvas(ui::Canvas& canvas);
    /// Draws every canvas in order, and the focus ring (the renderer's overlay calls this).
    void Draw(Renderer& renderer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
