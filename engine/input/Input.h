#pragma once
// Keyboard, mouse, touch and gamepad state for the frame, gathered from SDL events (in
// window mode) and from events injected by the automation interface. Gameplay reads
// input only through here, never through SDL. Everything a frame takes from the devices
// and the script passes one boundary (`FrameInput`), which a recorder may watch and a
// replay may supply instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// clang-format off
enum class Key {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down, Space, Enter, Escape, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Grave, Comma, Period, Slash,
    Insert, Home, End, PageUp, PageDown,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    Count
};
// clang-format on

/// Gamepad buttons by where they sit (South is the bottom face button whatever it is
/// labelled); the triggers count as buttons once pressed halfway.
// clang-format off
enum class GamepadButton {
    South, East, West, North, LeftShoulder, RightShoulder, Back, Start, DpadUp, DpadDown, DpadLeft, DpadRight,
    LeftStick, RightStick, LeftTrigger, RightTrigger,
    Count
};
// clang-format on

/// How a pad family labels its buttons (see GamepadLabel).
enum class GamepadLayout {
    Letters,         ///< A south, B east, X west, Y north
    Shapes,          ///< cross south, circle east, square west, triangle north
    SwappedLetters,  ///< B south, A east, Y west, X north
};

/// The kind of device that gave the last input a player made.
enum class InputDevice { Keyboard, Mouse, Gamepad, Touch };

/// One pointer happening: the mouse (id 0) or a finger (id 1 and up), in reference pixels
/// of the 1280x720 screen, origin top-left.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int id = 0;
    Vec2 position;
};

/// The automation interface's stick: a drag at `degrees` (0 right, 90 up) of `pixels`.
struct StickDrag {
    float degrees = 0.0f;
    float pixels = 60.0f;
};

struct FrameInput;  // engine/input/InputEvent.h

class Input {
public:
    /// `pollSdl`: read the SDL event queue (false when there is no window).
    explicit Input(bool pollSdl);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// Gathers this frame's events (SDL and injected) into the frame state.
    void BeginFrame();
    /// The window was closed.
    bool quitRequested() const;

    bool GetKey(Key key) const;
    /// Pressed in this frame.
    bool GetKeyDown(Key key) const;
    /// Released in this frame.
    bool GetKeyUp(Key key) const;
    /// Pressed in this frame or repeated by the keyboard's auto-repeat while held (text
    /// editing and menu navigation use it; gameplay should use GetKeyDown).
    bool GetKeyRepeated(Key key) const;
    /// "Left", "Space", "A", "Escape", "F11", ... (case-insensitive); Unknown when not a key.
    /// Also accepted: "Return" for Enter, "Esc", "Del", "Shift"/"Ctrl"/"Alt" for the left ones.
    static Key KeyFromName(std::string_view name);
    static std::string_view NameOf(Key key);
    /// "South", "East", "West", "North", "LeftShoulder", ..., "DpadUp" (case-insensitive);
    /// nullopt when not a button. "A"/"B"/"X"/"Y" name South/East/West/North.
    static std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);
    static std::string_view NameOf(GamepadButton button);

    /// Size of the left-stick dead zone, as a fraction of full deflection.
    static constexpr float kStickDeadZone = 0.2f;

    /// Pointer events of this frame, in order.
    const std::vector<PointerEvent>& pointerEvents() const;
    /// Last known mouse position in reference pixels.
    Vec2 mousePosition() const;
    /// Text typed in this frame (UTF-8).
    const std::string& textInput() const;
    /// Text being composed by an input method (Korean syllables before they are committed);
    /// empty when nothing is being composed.
    const std::string& composition() const;
    /// Mouse wheel movement in this frame, in notches; positive scrolls up (away from the user).
    float scrollDelta() const;
    /// Asks the platform for text input (and its input method) while an interface text
    /// field is being edited. No effect without a window.
    void SetTextInputActive(bool active);

    bool GetGamepadButton(GamepadButton button) const;
    bool GetGamepadButtonDown(GamepadButton button) const;
    bool GetGamepadButtonUp(GamepadButton button) const;
    /// True while at least one gamepad is connected.
    bool gamepadConnected() const;
    /// Left stick in [-1, 1] each axis, y up, with a dead zone.
    Vec2 GamepadStick() const;
    /// The name of the pad used last (or connected last), "" without one.
    const std::string& gamepadName() const;
    /// How the pad used last labels its buttons.
    GamepadLayout gamepadLayout() const;
    /// The label on `button` of a pad of `layout`: "A", "✕", "LB", "L1", "ZL", ...
    static std::string_view GamepadLabel(GamepadButton button, GamepadLayout layout);
    /// Reads SDL game-controller mapping lines from `file` (one pad each), so pads SDL
    /// does not know work as well; the number of mappings added, or -1 with `error`.
    int AddGamepadMappings(const std::string& file, std::string& error);
    /// Joysticks plugged in that no mapping covers, by name and GUID, for the player's
    /// mapping file.
    const std::vector<std::string>& unmappedJoysticks() const;

    /// The device of the last key, button, stick, click or touch (a keyboard before any).
    InputDevice lastDevice() const;
    /// True when `device` was used this frame: a key or button went down, the stick was
    /// pushed out, the mouse or a finger went down.
    bool usedThisFrame(InputDevice device) const;
    /// The window has the keyboard's focus (always without a window, unless injected).
    bool windowFocused() const;
    /// A short label for `key` as players read it on a keyboard: "Z", "Space", "←", "Num 5".
    static std::string KeyLabel(Key key);
    /// Movement from the arrows and WASD, else the gamepad's left stick and d-pad, in [-1, 1], y up.
    Vec2 MoveAxis() const;

    // --- injection (automation interface, tests): takes effect at the next BeginFrame ---
    void InjectKey(Key key, bool down);
    void InjectPointer(PointerEvent event);
    void InjectText(std::string utf8);
    void InjectGamepadButton(GamepadButton button, bool down);
    /// An injected pad is plugged in (`layout`, `name`) and used as the pads of the injected
    /// buttons.
    void InjectGamepadConnected(GamepadLayout layout, std::string name);
    /// The window gains or loses focus.
    void InjectFocus(bool focused);
    /// Holds the left stick at `axes` (each in [-1, 1], y up) until changed; {0, 0} releases it.
    void InjectGamepadStick(Vec2 axes);
    /// Mouse wheel notches (positive up).
    void InjectScroll(float notches);
    /// Holds the virtual stick (the on-screen joystick reads it); nullopt releases it.
    void SetVirtualStick(std::optional<StickDrag> drag);
    std::optional<StickDrag> virtualStick() const;

    /// Whatever acts on a pointer press (an interface control, a tappable world object)
    /// notes it here, so the automation interface can tell a tap that reached something
    /// from one that fell on nothing.
    void NotePointerTaken() { ++pointerTakes_; }
    /// Presses taken since the start, counted by NotePointerTaken.
    std::uint64_t pointerTakes() const { return pointerTakes_; }

    // --- the frame boundary (recording and replay) ----------------------------------------
    using FrameTap = std::function<void(const FrameInput&)>;
    using FrameFeed = std::function<const FrameInput&()>;
    /// Called in every BeginFrame with what the frame took in, before it is applied (empty
    /// to stop).
    void SetTap(FrameTap tap);
    /// Replaces the devices and the injection calls: every BeginFrame applies what `feed`
    /// returns instead (empty to go back). The window's own events are still read, for
    /// `windowClosed`, and otherwise dropped.
    void SetFeed(FrameFeed feed);
    /// While fed: the window was closed (the replay's own window, not the play's).
    bool windowClosed() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::uint64_t pointerTakes_ = 0;
};

}  // namespace engine
