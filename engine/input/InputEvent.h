#pragma once
// One raw input happening, in the order it arrived. Both the SDL event reader and the
// injection calls of Input produce these; Input::BeginFrame applies them to the frame state.
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
    enum class Type {
        Key,          ///< `key` went down (`down`, maybe an auto-`repeat`) or up
        Pad,          ///< `button` of pad `source` (-1: injected) went down or up
        PadRemoved,   ///< pad `source` went away: its buttons are released
        Pointer,      ///< `pointer`
        Text,         ///< committed UTF-8 `text`
        Composing,    ///< the input method's `text` under composition (empty ends it)
        Wheel,        ///< mouse wheel `notches`, positive up
        FocusLost,    ///< the window lost focus: held keys and pointers are released
        FocusGained,  ///< the window has the focus again
        PadAdded,     ///< pad `source` was plugged in: its `text` name and `layout`
        PadMoved,     ///< the left stick of pad `source` was pushed past half way
    };
    Type type = Type::Key;
    Key key = Key::Unknown;
    bool down = false;
    bool repeat = false;
    GamepadButton button = GamepadButton::South;
    int source = -1;
    PointerEvent pointer;
    std::string text;
    float notches = 0.0f;
    GamepadLayout layout = GamepadLayout::Letters;

    static InputEvent KeyChange(Key k, bool isDown, bool isRepeat) {
        InputEvent e;
        e.type = Type::Key;
        e.key = k;
        e.down = isDown;
        e.repeat = isRepeat;
        return e;
    }
    static InputEvent PadChange(GamepadButton b, bool isDown, int pad) {
        InputEvent e;
        e.type = Type::Pad;
        e.button = b;
        e.down = isDown;
        e.source = pad;
        return e;
    }
    static InputEvent PadArrived(int pad, std::string name, GamepadLayout l) {
        InputEvent e;
        e.type = Type::PadAdded;
        e.source = pad;
        e.text = std::move(name);
        e.layout = l;
        return e;
    }
    static InputEvent PadGone(int pad) {
        InputEvent e;
        e.type = Type::PadRemoved;
        e.source = pad;
        return e;
    }
    static InputEvent Pointer(PointerEvent p) {
        InputEvent e;
        e.type = Type::Pointer;
        e.pointer = p;
        return e;
    }
    static InputEvent Typed(Type t, std::string utf8) {
        InputEvent e;
        e.type = t;
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Wheel(float n) {
        InputEvent e;
        e.type = Type::Wheel;
        e.notches = n;
        return e;
    }
    static InputEvent Of(Type t) {
        InputEvent e;
        e.type = t;
        return e;
    }
};

/// Everything one frame took in from outside, raw: the events in the order they arrived
/// (the platform's, then the injected ones), the left stick before its dead zone, whether a
/// gamepad was connected, the script's virtual stick and whether the window was closed.
struct FrameInput {
    std::vector<InputEvent> events;
    Vec2 stick;
    bool padConnected = false;
    std::optional<StickDrag> virtualStick;
    bool quit = false;
};

}  // namespace engine
