/*
 * Turns SDL's event queue into InputEvent records and holds the device state that this translation
 * needs. Poll drains the queue through Translate, which appends to the caller's list in arrival
 * order, converting keys, buttons and positions with the helpers at the top. Open pads are kept by
 * instance id, touching fingers by their touch and finger pair, and joysticks without a mapping as
 * a list of text entries. Triggers and the left stick have no button events in SDL, so Axis
 * derives presses from their travel and remembers what is held. ReadStick stands apart: it samples
 * the stick's position directly instead of going through events.
 */
#include "engine/input/SdlEventReader.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Works on scancodes, so a key is known by its place on the keyboard and not by the letter the
// player's layout prints there. The range branches add an offset to the first key of a run, which
// needs that run to be contiguous and in the same order in both enums: scancode C is A + 2 and
// becomes Key::A + 2, Key::C. Reordering the letters, digits or F keys in Key would silently remap
// them.
Key KeyOfScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the back key of touch devices
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_MINUS: return Key::Minus;
        case SDL_SCANCODE_EQUALS: return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSBACKSLASH: return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON: return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return Key::Apostrophe;
        case SDL_SCANCODE_GRAVE: return Key::Grave;
        case SDL_SCANCODE_COMMA: return Key::Comma;
        case SDL_SCANCODE_PERIOD: return Key::Period;
        case SDL_SCANCODE_SLASH: return Key::Slash;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_KP_0: return Key::Keypad0;
        case SDL_SCANCODE_KP_PLUS: return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return Key::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return Key::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return Key::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return Key::KeypadPeriod;
        default:
            // SDL orders the keypad's digits 1..9 then 0, like the digit row.
            if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
                return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
            // Translate drops a key that comes back as Unknown, so such keys never reach the
            // frame.
            return Key::Unknown;
    }
}

// Returns false and leaves `out` untouched for buttons the game has no name for. The triggers are
// missing here because SDL reports them as axes; Axis makes their button events.
bool PadButtonOf(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DpadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DpadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: out = GamepadButton::LeftStick; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: out = GamepadButton::RightStick; return true;
        default: return false;
    }
}

// The labels printed on a pad of this kind.
GamepadLayout LayoutOf(SDL_GameController* pad) {
    switch (SDL_GameControllerGetType(pad)) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return GamepadLayout::Shapes;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return GamepadLayout::SwappedLetters;
        // Also taken by pads whose type SDL cannot tell.
        default: return GamepadLayout::Letters;
    }
}

// How far a trigger or the stick must go to count (of full travel), and how far back it
// must come to count as let go, so a finger resting at the edge does not flicker.
constexpr float kPressAt = 0.5f;
// Must stay below kPressAt, as the gap is what stops the flicker: a trigger at 0.55 is pressed,
// still held when it eases to 0.40, and released at 0.34.
constexpr float kReleaseAt = 0.35f;

// Touch positions come normalised to the whole window and mouse positions in window
// coordinates; the renderer letterboxes the 1280x720 screen inside it and knows how to
// map them back.
Vec2 FingerToReference(const SDL_TouchFingerEvent& f) {
    if (Engine::HasCurrent()) return Engine::Current().renderer().NormalizedToReference({f.x, f.y});
    // Without an engine there is no letterbox to undo, so the window is taken to be filled by the
    // screen: (0.5, 0.5) gives (640, 360).
    return {f.x * Renderer::kReferenceWidth, f.y * Renderer::kReferenceHeight};
}

// With no current engine the window point is passed on unchanged, without scaling.
Vec2 MouseToReference(int x, int y) {
    const Vec2 point{static_cast<float>(x), static_cast<float>(y)};
    return Engine::HasCurrent() ? Engine::Current().renderer().WindowToReference(point) : point;
}

// Shared by the constructor and destructor, so that what is started and what is quit stay the same
// set.
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

}  // namespace

// The hints are set before the subsystems start, so the first pads and events already follow them.
// If the gamepad part cannot start, the reader falls back to events alone, and keyboard, mouse and
// touch do not depend on a working gamepad subsystem.
SdlEventReader::SdlEventReader() {
    // Touches must not arrive twice (once as a finger and once as a made-up mouse), and the
    // mouse must not pose as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Buttons by where they sit, whatever their label: jump stays on the bottom button of
    // every pad, and the prompts name the label (GamepadLayout) of the pad in hand.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    if (SDL_InitSubSystem(kSubsystems) == 0) {
        // Set only here; OpenPad, NoteJoystick and AddMappings test it before they call into SDL's
        // controller functions.
        controllersStarted_ = true;
    } else {
        Log::Warning(std::string("gamepads unavailable: ") + SDL_GetError());
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
            Log::Error(std::string("SDL events unavailable: ") + SDL_GetError());
    }
}

SdlEventReader::~SdlEventReader() {
    // The controllers are closed while their subsystem is still running, since quitting it first
    // would leave these handles stale.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    // SDL counts the starts of each subsystem, so this gives back only the constructor's own and
    // must name the same ones.
    SDL_QuitSubSystem(controllersStarted_ ? kSubsystems : SDL_INIT_EVENTS);
}

// Appends to `out` without clearing it, and only ever sets `quit` to true, so the caller resets
// both. The text input request is tried again on each call until the video subsystem is up and
// SetTextInput can apply it.
void SdlEventReader::Poll(std::vector<InputEvent>& out, bool& quit) {
    // Starting the video subsystem switches text input on; keep it off (so an input method
    // does not swallow game keys) until an interface text field asks for it.
    if (!textInputApplied_) SetTextInput(textInputWanted_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out, quit);
}

// One SDL event may yield no InputEvent (an unmapped key, a right click) or several: a single axis
// event can report both triggers and the stick.
void SdlEventReader::Translate(const SDL_Event& e, std::vector<InputEvent>& out, bool& quit) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key key = KeyOfScancode(e.key.keysym.scancode);
            // Auto-repeats are passed on with their flag set, so a consumer can tell a fresh press
            // from a held key.
            if (key != Key::Unknown)
                out.push_back(InputEvent::KeyChange(key, e.type == SDL_KEYDOWN, e.key.repeat != 0));
            break;
        }
        case SDL_TEXTINPUT: out.push_back(InputEvent::Typed(InputEvent::Type::Text, e.text.text)); break;
        case SDL_TEXTEDITING: out.push_back(InputEvent::Typed(InputEvent::Type::Composing, e.edit.text)); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The interface answers the left button only.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out.push_back(
                InputEvent::Pointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                                     0, MouseToReference(e.button.x, e.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            // Moves are reported whether or not the button is held.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out.push_back(InputEvent::Pointer({PointerEvent::Kind::Move, 0, MouseToReference(e.motion.x, e.motion.y)}));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The precise value keeps fractions of a notch, as smooth wheels and touchpads send
            // them.
            float notches = e.wheel.preciseY;
            // A flipped device reports the opposite sign, so -1.5 becomes 1.5 and positive keeps
            // meaning away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            out.push_back(InputEvent::Wheel(notches));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            // Only a finger going down may be given a new id; a motion or lift has to find an
            // existing one.
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id == 0) break;  // motion or lift of a finger we never saw go down
            PointerEvent::Kind kind = down                     ? PointerEvent::Kind::Down
                                      : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                               : PointerEvent::Kind::Move;
            out.push_back(InputEvent::Pointer({kind, id, FingerToReference(e.tfinger)}));
            // Freed only after the Up event has taken the id, as the next finger to go down may be
            // given the same number.
            if (e.type == SDL_FINGERUP) ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
            break;
        }
        // In the two "added" events `which` is a device index, which shifts as devices come and
        // go; in the other controller events it is the lasting instance id. The two must not be
        // mixed.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which, out); break;
        case SDL_JOYDEVICEADDED: NoteJoystick(e.jdevice.which); break;
        // The event only says that something moved; Axis reads the current values itself.
        case SDL_CONTROLLERAXISMOTION: Axis(e.caxis.which, out); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            ClosePad(e.cdevice.which);
            // ClosePad forgets held triggers without sending their release, so this event is what
            // tells the consumer to let go of the pad's buttons.
            out.push_back(InputEvent::PadGone(e.cdevice.which));
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton button;
            if (PadButtonOf(e.cbutton.button, button))
                out.push_back(InputEvent::PadChange(button, e.type == SDL_CONTROLLERBUTTONDOWN, e.cbutton.which));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.push_back(InputEvent::Of(InputEvent::Type::FocusLost));
                // A finger still on the glass is forgotten here, so its later motion or lift finds
                // no id and is ignored until it touches down again.
                fingers_.clear();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.push_back(InputEvent::Of(InputEvent::Type::FocusGained));
            }
            break;
        default: break;
    }
}

// Takes a device index and stores the pad under its instance id, the key that later button, axis
// and removal events use.
void SdlEventReader::OpenPad(int deviceIndex, std::vector<InputEvent>& out) {
    if (!controllersStarted_ || !SDL_IsGameController(deviceIndex)) return;
    int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.count(instance)) return;  // already open (start-up also reports connected pads)
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) {
        pads_[instance].controller = pad;
        // SDL may have no name for a pad, and a string cannot be built from null.
        const std::string name = SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "gamepad";
        // A pad that was listed as unknown is known now (its mapping arrived).
        unmapped_.erase(std::remove_if(unmapped_.begin(), unmapped_.end(),
                                       [&](const std::string& u) { return u.rfind(name + " (", 0) == 0; }),
                        unmapped_.end());
        out.push_back(InputEvent::PadArrived(instance, name, LayoutOf(pad)));
        Log::Info("gamepad connected: " + name);
    } else {
        Log::Warning(std::string("cannot open gamepad: ") + SDL_GetError());
    }
}

// Records joysticks that SDL cannot treat as gamepads, as "name (GUID)"; the recognised ones go to
// OpenPad through their own event. An entry stays after unplugging, and the search below keeps a
// replugged device from being listed twice.
void SdlEventReader::NoteJoystick(int deviceIndex) {
    if (!controllersStarted_ || SDL_IsGameController(deviceIndex)) return;
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    const std::string entry = std::string(name ? name : "joystick") + " (" + guid + ")";
    if (std::find(unmapped_.begin(), unmapped_.end(), entry) != unmapped_.end()) return;
    unmapped_.push_back(entry);
    Log::Info("a joystick with no known button layout is plugged in: " + entry +
              "; a mapping line for it in the data folder's gamepad mapping file makes it a gamepad");
}

// An id that is not open is ignored, which covers pads that OpenPad could not open.
void SdlEventReader::ClosePad(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
    Log::Info("gamepad disconnected");
}

// Compares the current travel of both triggers and the left stick with the remembered state and
// reports only changes, so a flood of axis events during one pull gives a single press.
void SdlEventReader::Axis(int instanceId, std::vector<InputEvent>& out) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    Pad& pad = it->second;
    // A trigger is a button once pressed half way.
    auto trigger = [&](SDL_GameControllerAxis axis, bool& held, GamepadButton button) {
        // Full travel is 32767, so a reading of 16384 gives just over 0.5 and presses, while 16383
        // does not.
        const float v = SDL_GameControllerGetAxis(pad.controller, axis) / 32767.0f;
        if (!held && v >= kPressAt) {
            held = true;
            out.push_back(InputEvent::PadChange(button, true, instanceId));
        } else if (held && v < kReleaseAt) {
            held = false;
            out.push_back(InputEvent::PadChange(button, false, instanceId));
        }
    };
    trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, pad.leftTrigger, GamepadButton::LeftTrigger);
    trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, pad.rightTrigger, GamepadButton::RightTrigger);
    const Vec2 stick{SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
                     SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f};
    // The length ignores direction, so y needs no flip here, and a diagonal of (0.4, 0.4) counts
    // as pushed out at about 0.57.
    const float length = stick.Length();
    if (!pad.stickOut && length >= kPressAt) {
        // PadMoved is sent once per push. Coming back below kReleaseAt sends nothing and only arms
        // the next one.
        pad.stickOut = true;
        InputEvent moved = InputEvent::Of(InputEvent::Type::PadMoved);
        moved.source = instanceId;
        out.push_back(std::move(moved));
    } else if (pad.stickOut && length < kReleaseAt) {
        pad.stickOut = false;
    }
}

// Returns the number of mappings added, or -1; `error` is written only on failure.
int SdlEventReader::AddMappings(const std::string& file, std::string& error) {
    if (!controllersStarted_) {
        error = "gamepads are unavailable";
        return -1;
    }
    const int added = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (added < 0) error = SDL_GetError();
    return added;
}

// Gives the raw position, with no dead zone applied. With several pads the one pushed furthest
// wins as a whole, so x and y come from the same pad and a resting pad does not disturb the one in
// use.
Vec2 SdlEventReader::ReadStick() const {
    Vec2 best;
    for (const auto& [id, pad] : pads_) {
        // SDL's y axis points down; ours points up.
        Vec2 v{SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f,
               -SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f};
        if (v.Length() > best.Length()) best = v;
    }
    return best;
}

void SdlEventReader::SetTextInput(bool active) {
    // Remembered even when it cannot be applied yet, so that Poll can pass the latest wish on once
    // video is running.
    textInputWanted_ = active;
    textInputApplied_ = SDL_WasInit(SDL_INIT_VIDEO) != 0;
    if (!textInputApplied_) return;
    if (active) SDL_StartTextInput();
    else SDL_StopTextInput();
}

// Gives a touching finger a small id that stays the same until it lifts. Ids start at 1, because 0
// is the mouse and also the answer for an unknown finger when `allocate` is false. The lowest free
// number is used: with 1 and 2 down, lifting 1 makes the next finger 1 again.
int SdlEventReader::FingerId(std::int64_t touch, std::int64_t finger, bool allocate) {
    auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    if (!allocate) return 0;
    int id = 1;
    // The map is not ordered by id, so each bump restarts the scan. With ids stored as 2, 1 the
    // candidate goes from 1 to 2 in the first pass and to 3 in the second, and the third pass
    // finds it free.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [k, used] : fingers_)
            if (used == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[key] = id;
    return id;
}

// Erasing a finger that is not in the map does nothing.
void SdlEventReader::ReleaseFinger(std::int64_t touch, std::int64_t finger) { fingers_.erase({touch, finger}); }

}  // namespace engine
