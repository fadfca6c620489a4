#pragma once
// Delivers mouse and touch pointers to the interface: each pointer that goes down is
// followed by its own press (so one finger can hold the joystick while another taps a
// button); the topmost raycast target under it gets down, up, click and drag events (on
// itself or its nearest parent that answers them); a drag that starts on a button inside
// a scrolling list cancels the button's click and scrolls the list instead. The mouse also
// hovers (enter and exit) and scrolls with the wheel.
#include <map>
#include <vector>

#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class FocusNavigator;
class UiLayout;

class PointerRouter {
public:
    /// Distance a pressed pointer must move before it counts as a drag, in reference pixels.
    static constexpr float kDragThreshold = 10.0f;

    PointerRouter(UiLayout& layout, FocusNavigator& focus) : layout_(layout), focus_(focus) {}

    /// Delivers this frame's pointer events; a press that the interface catches is noted on
    /// `input` as taken.
    void Process(Input& input);
    /// A pointer went down on the interface this frame, or one that did is still held.
    bool overUi() const;
    /// The same for one pointer (0 mouse, 1+ fingers).
    bool PointerOverUi(int pointerId) const;

private:
    struct Press {
        Vec2 pressPosition;
        Vec2 last;
        Ref<GameObject> up, click, drag;
        bool overUi = false;
        bool dragging = false;
        bool eligibleForClick = true;
    };

    /// Returns true when something of the interface caught the press.
    bool Down(const PointerEvent& e);
    void Move(const PointerEvent& e);
    void Up(const PointerEvent& e);
    void Hover(Vec2 mouse);
    void Wheel(Vec2 mouse, float notches);
    PointerEventData DataOf(const PointerEvent& e, const Press& p) const;

    UiLayout& layout_;
    FocusNavigator& focus_;
    std::map<int, Press> presses_;
    std::vector<Ref<GameObject>> hoverChain_;
    bool mouseSeen_ = false;
    bool frameOverUi_ = false;
};

}  // namespace engine::ui
