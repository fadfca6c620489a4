/*
 * Gathers keyboard, pointer, gamepad and text input once per frame and answers questions about it
 * until the next frame. BeginFrame clears what lasted one frame, collects events from the window
 * and the injected queue (or takes a whole frame from a feed), and passes them in order to
 * Impl::Apply, which updates the held state and the press and release flags. The getters only read
 * that state, so they give the same answer all through a frame. Injected events wait in a queue
 * until the next BeginFrame. A tap sees each live frame before it is applied, in the same form
 * that a feed hands back.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cctype>
#include <map>

#include "engine/input/InputEvent.h"
#include "engine/input/SdlEventReader.h"

namespace engine {
namespace {

// Sizes the key bitsets. Index 0 is refused by Apply and the key getters, so usable keys run from
// 1 to kKeys - 1.
constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kPadButtons = static_cast<int>(GamepadButton::Count);

struct KeyName {
    std::string_view name;
    Key key;
};

// Canonical names first (NameOf returns the first entry of a key), aliases after.
// clang-format off
constexpr KeyName kKeyNames[] = {
    {"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
    {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
    {"Backspace", Key::Backspace}, {"Delete", Key::Delete},
    {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift}, {"LeftCtrl", Key::LeftCtrl},
    {"RightCtrl", Key::RightCtrl}, {"LeftAlt", Key::LeftAlt}, {"RightAlt", Key::RightAlt},
    {"Return", Key::Enter}, {"Esc", Key::Escape}, {"Del", Key::Delete},
    {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftCtrl}, {"Alt", Key::LeftAlt},
    {"LeftControl", Key::LeftCtrl}, {"RightControl", Key::RightCtrl},
    {"Minus", Key::Minus}, {"Equals", Key::Equals}, {"LeftBracket", Key::LeftBracket},
    {"RightBracket", Key::RightBracket}, {"Backslash", Key::Backslash}, {"Semicolon", Key::Semicolon},
    {"Apostrophe", Key::Apostrophe}, {"Grave", Key::Grave}, {"Comma", Key::Comma}, {"Period", Key::Period},
    {"Slash", Key::Slash}, {"Insert", Key::Insert}, {"Home", Key::Home}, {"End", Key::End},
    {"PageUp", Key::PageUp}, {"PageDown", Key::PageDown}, {"KeypadPlus", Key::KeypadPlus},
    {"KeypadMinus", Key::KeypadMinus}, {"KeypadMultiply", Key::KeypadMultiply},
    {"KeypadDivide", Key::KeypadDivide}, {"KeypadPeriod", Key::KeypadPeriod},
    {"Return", Key::Enter}, {"Esc", Key::Escape}, {"Del", Key::Delete},
    {"Shift", Key::LeftShift}, {"Ctrl", Key::LeftCtrl}, {"Alt", Key::LeftAlt},
    {"LeftControl", Key::LeftCtrl}, {"RightControl", Key::RightCtrl},
    {"LeftArrow", Key::Left}, {"RightArrow", Key::Right}, {"UpArrow", Key::Up}, {"DownArrow", Key::Down},
};
// clang-format on

// How keys read on the keys themselves, where that differs from their name.
// clang-format off
constexpr KeyName kKeyLabels[] = {
    {"←", Key::Left}, {"→", Key::Right}, {"↑", Key::Up}, {"↓", Key::Down}, {"Esc", Key::Escape},
    {"Del", Key::Delete}, {"Shift", Key::LeftShift}, {"R Shift", Key::RightShift}, {"Ctrl", Key::LeftCtrl},
    {"R Ctrl", Key::RightCtrl}, {"Alt", Key::LeftAlt}, {"R Alt", Key::RightAlt}, {"-", Key::Minus},
    {"=", Key::Equals}, {"[", Key::LeftBracket}, {"]", Key::RightBracket}, {"\\", Key::Backslash},
    {";", Key::Semicolon}, {"'", Key::Apostrophe}, {"`", Key::Grave}, {",", Key::Comma}, {".", Key::Period},
    {"/", Key::Slash}, {"Ins", Key::Insert}, {"PgUp", Key::PageUp}, {"PgDn", Key::PageDown},
    {"Num +", Key::KeypadPlus}, {"Num -", Key::KeypadMinus}, {"Num *", Key::KeypadMultiply},
    {"Num /", Key::KeypadDivide}, {"Num .", Key::KeypadPeriod},
};
// clang-format on

struct PadName {
    // As with keys, the first entry of a button is the one NameOf returns: "South", not "A".
    std::string_view name;
    GamepadButton button;
};

// clang-format off
constexpr PadName kPadNames[] = {
    {"South", GamepadButton::South}, {"East", GamepadButton::East}, {"West", GamepadButton::West},
    {"North", GamepadButton::North}, {"LeftShoulder", GamepadButton::LeftShoulder},
    {"RightShoulder", GamepadButton::RightShoulder}, {"Back", GamepadButton::Back}, {"Start", GamepadButton::Start},
    {"DpadUp", GamepadButton::DpadUp}, {"DpadDown", GamepadButton::DpadDown}, {"DpadLeft", GamepadButton::DpadLeft},
    {"DpadRight", GamepadButton::DpadRight}, {"LeftStick", GamepadButton::LeftStick},
    {"RightStick", GamepadButton::RightStick}, {"LeftTrigger", GamepadButton::LeftTrigger},
    {"RightTrigger", GamepadButton::RightTrigger},
    {"A", GamepadButton::South}, {"B", GamepadButton::East}, {"X", GamepadButton::West}, {"Y", GamepadButton::North},
};
// clang-format on

// The labels of each layout, in the order of GamepadButton.
constexpr std::string_view kPadLabels[3][16] = {
    {"A", "B", "X", "Y", "LB", "RB", "View", "Menu", "D↑", "D↓", "D←", "D→", "LS", "RS", "LT", "RT"},
    {"✕", "○", "□", "△", "L1", "R1", "Share", "Options", "D↑", "D↓", "D←", "D→", "L3", "R3", "L2", "R2"},
    {"B", "A", "Y", "X", "L", "R", "−", "+", "D↑", "D↓", "D←", "D→", "LS", "RS", "ZL", "ZR"},
};
// The table's width is a literal 16, so a new button without a label would make GamepadLabel read
// past the end of a row. The order of the labels is not checked.
static_assert(static_cast<int>(GamepadButton::Count) == 16, "every button has a label in every layout");

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold in UTF-8 text.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Names of the letter, digit and function keys, which the table above leaves out.
const std::array<std::string, kKeys>& GeneratedNames() {
    // Built once and kept for the whole run, because NameOf hands out string views into these
    // strings. Keys without a generated name keep an empty string, which the lookups skip. Each
    // loop relies on its keys being consecutive in the enum.
    static const std::array<std::string, kKeys> names = [] {
        std::array<std::string, kKeys> n{};
        for (int i = 0; i < 26; ++i) n[static_cast<int>(Key::A) + i] = std::string(1, static_cast<char>('A' + i));
        for (int i = 0; i < 10; ++i) n[static_cast<int>(Key::Num0) + i] = std::string(1, static_cast<char>('0' + i));
        for (int i = 0; i < 12; ++i) n[static_cast<int>(Key::F1) + i] = "F" + std::to_string(i + 1);
        for (int i = 0; i < 10; ++i) n[static_cast<int>(Key::Keypad0) + i] = "Keypad" + std::to_string(i);
        return n;
    }();
    return names;
}

int Index(Key key) { return static_cast<int>(key); }
int Index(GamepadButton b) { return static_cast<int>(b); }

Vec2 ApplyDeadZone(Vec2 raw) {
    float length = raw.Length();
    if (length <= Input::kStickDeadZone) return {};
    // Rescale so that deflection starts from 0 just outside the dead zone and reaches 1.
    float scaled = std::min(1.0f, (length - Input::kStickDeadZone) / (1.0f - Input::kStickDeadZone));
    // Only the length changes, not the direction. With a dead zone of 0.2, a raw length of 0.6
    // becomes (0.6 - 0.2) / 0.8 = 0.5, and a full diagonal (1, 1) is cut back to length 1.
    return raw * (scaled / length);
}

float Clamp1(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

// All state behind Input. Some fields last one frame and are cleared at the top of BeginFrame
// (down, up, repeated, padDown, padUp, pointers, used, text, wheel); the others carry over.
struct Input::Impl {
    std::unique_ptr<SdlEventReader> sdl;
    std::vector<InputEvent> injected;  // applied at the next BeginFrame
    FrameInput frame;                  // this frame's input, as it came in
    std::vector<InputEvent> dropped;   // scratch: the window's events while fed
    // Called with each live frame just before it is applied; not called while a feed is set.
    FrameTap tap;
    // While set, replaces the window's events, the injected events and both sticks with what it
    // returns.
    FrameFeed feed;
    // Set only while fed, when closing the window must not be mixed up with the quit flag of the
    // record. In a live frame, closing arrives through `quit`.
    bool windowClosed = false;
    bool padConnected = false;

    // `held` lasts until a release; the other three describe this frame only. A key pressed and
    // released within one frame has both `down` and `up` set while `held` is false again.
    std::bitset<kKeys> held, down, up, repeated;
    std::map<int, std::bitset<kPadButtons>> padHeld;  // by pad source (-1: injected)
    std::bitset<kPadButtons> padDown, padUp;
    // Stays in force over the following frames until another stick value is injected.
    Vec2 injectedStick;
    Vec2 pendingStick;
    bool stickPending = false;
    Vec2 stick;

    std::vector<PointerEvent> pointers;
    std::map<int, bool> pointerHeld;  // pointer id -> held (to release on focus loss)
    Vec2 mouse;
    std::string text;
    std::string composition;
    float wheel = 0.0f;
    bool quit = false;
    std::optional<StickDrag> virtualStick;
    bool focused = true;
    // The virtual stick's presence at the last check, so that only its appearance counts as a
    // touch.
    bool hadVirtualStick = false;
    InputDevice device = InputDevice::Keyboard;
    struct Pad {
        std::string name;
        GamepadLayout layout = GamepadLayout::Letters;
    };
    std::map<int, Pad> pads;  // by pad source (-1: injected)
    // The pad whose name and layout are reported: the last one used or, until one is used, the
    // last one added.
    int lastPad = 0;
    bool anyPadUsed = false;
    // Stays empty; gives unmappedJoysticks something to refer to when there is no window.
    std::vector<std::string> noUnmapped;

    // Devices used this frame, one bit each (InputDevice's order).
    unsigned used = 0;
    // Several devices can be marked in one frame; `device` ends up as the last of them.
    void Use(InputDevice d) {
        device = d;
        used |= 1u << static_cast<unsigned>(d);
    }
    // The automation's stick taking hold is a finger going down on the stick.
    void NoteVirtualStick() {
        if (virtualStick && !hadVirtualStick) Use(InputDevice::Touch);
        hadVirtualStick = virtualStick.has_value();
    }
    void UsePad(int source) {
        Use(InputDevice::Gamepad);
        lastPad = source;
        anyPadUsed = true;
    }

    void Apply(const InputEvent& event);
    bool PadHeld(int button) const {
        for (const auto& [source, bits] : padHeld)
            if (bits[button]) return true;
        return false;
    }
    // Press and release are judged over all pads together. If two pads hold South and one lets go,
    // PadHeld stays true and no release is flagged; only the second release sets padUp.
    void SetPad(int source, int button, bool isDown) {
        bool was = PadHeld(button);
        padHeld[source][button] = isDown;
        bool now = PadHeld(button);
        if (!was && now) padDown[button] = true;
        if (was && !now) padUp[button] = true;
    }
};

void Input::Impl::Apply(const InputEvent& e) {
    using Type = InputEvent::Type;
    switch (e.type) {
        case Type::Key: {
            int i = Index(e.key);
            if (i <= 0 || i >= kKeys) return;
            if (e.down) {
                // Auto-repeat sends more downs for a key already held. They set only `repeated`,
                // so `down` marks the first press alone.
                if (!held[i]) {
                    held[i] = true;
                    down[i] = true;
                    Use(InputDevice::Keyboard);
                }
                repeated[i] = true;
            } else if (held[i]) {
                // A release counts only for a key known to be held, so one that arrives after
                // focus loss has already released the key gives no second `up`.
                held[i] = false;
                up[i] = true;
            }
            return;
        }
        case Type::Pad:
            SetPad(e.source, Index(e.button), e.down);
            // Letting go of a button does not make the pad the device in use; only a press does.
            if (e.down) UsePad(e.source);
            return;
        case Type::PadAdded:
            pads[e.source] = {e.text, e.layout};
            // A newly connected pad does not take over the labels from one the player is already
            // using.
            if (!anyPadUsed) lastPad = e.source;
            return;
        case Type::PadMoved: UsePad(e.source); return;
        case Type::FocusGained: focused = true; return;
        case Type::PadRemoved: {
            auto it = padHeld.find(e.source);
            if (it == padHeld.end()) return;
            // Buttons still held are released through SetPad before the entry goes, so that padUp
            // is flagged where no other pad holds them.
            for (int b = 0; b < kPadButtons; ++b)
                if (it->second[b]) SetPad(e.source, b, false);
            padHeld.erase(e.source);
            pads.erase(e.source);
            return;
        }
        case Type::Pointer:
            // Pointer id 0 is the mouse; other ids are fingers and leave the mouse position alone.
            if (e.pointer.id == 0) mouse = e.pointer.position;
            if (e.pointer.kind == PointerEvent::Kind::Down) {
                pointerHeld[e.pointer.id] = true;
                Use(e.pointer.id == 0 ? InputDevice::Mouse : InputDevice::Touch);
            }
            if (e.pointer.kind == PointerEvent::Kind::Up) pointerHeld.erase(e.pointer.id);
            pointers.push_back(e.pointer);
            return;
        case Type::Text:
            text += e.text;
            // Finished text takes the place of what was being composed.
            composition.clear();
            return;
        case Type::Composing: composition = e.text; return;
        case Type::Wheel: wheel += e.notches; return;
        case Type::FocusLost:
            focused = false;
            // Releases that happen while another window has the focus may not arrive here, so
            // everything held is let go now and keys do not stick.
            for (int i = 0; i < kKeys; ++i)
                if (held[i]) {
                    held[i] = false;
                    up[i] = true;
                }
            // SetPad writes to an entry that already exists, so the map is not changed in shape
            // under this loop. A button held on two pads is flagged as released once, with the
            // second.
            for (auto& [source, bits] : padHeld)
                for (int b = 0; b < kPadButtons; ++b)
                    if (bits[b]) SetPad(source, b, false);
            // Listeners get an Up for each pointer still down, so that a drag ends. The mouse is
            // released where it last was; fingers have no stored position and get a default one.
            for (const auto& [id, isHeld] : pointerHeld)
                if (isHeld) pointers.push_back(PointerEvent{PointerEvent::Kind::Up, id, id == 0 ? mouse : Vec2{}});
            pointerHeld.clear();
            composition.clear();
            return;
    }
}

// Without pollSdl no reader exists, and input comes only from the Inject calls, SetVirtualStick or
// a feed.
Input::Input(bool pollSdl) : impl_(std::make_unique<Impl>()) {
    if (pollSdl) impl_->sdl = std::make_unique<SdlEventReader>();
}

// Defined here because unique_ptr needs the complete Impl to destroy it.
Input::~Input() = default;

// The order matters: the flags of the last frame are cleared first, then input is gathered, shown
// to the tap and applied. Anything applied before the clearing would be lost.
void Input::BeginFrame() {
    Impl& s = *impl_;
    s.down.reset();
    s.up.reset();
    s.repeated.reset();
    s.padDown.reset();
    s.padUp.reset();
    s.pointers.clear();
    s.used = 0;
    s.text.clear();
    s.wheel = 0.0f;

    if (s.feed) {
        // A replay: the window only answers being closed; everything else comes from the record.
        if (s.sdl) {
            // The window is still polled so that its queue drains and closing is noticed; the
            // events themselves are thrown away.
            s.dropped.clear();
            bool closed = false;
            s.sdl->Poll(s.dropped, closed);
            s.windowClosed = s.windowClosed || closed;
        }
        // Input injected during a replay is discarded, so that it neither mixes with the record
        // nor piles up until the feed ends.
        s.injected.clear();
        s.stickPending = false;
        const FrameInput& fed = s.feed();
        s.virtualStick = fed.virtualStick;
        // Comes before the events, as in a live frame, so that the device in use works out the
        // same in a replay.
        s.NoteVirtualStick();
        for (const InputEvent& e : fed.events) s.Apply(e);
        s.quit = s.quit || fed.quit;
        s.padConnected = fed.padConnected;
        // A record holds the raw stick, so the dead zone is applied here just as in a live frame.
        s.stick = ApplyDeadZone(fed.stick);
        return;
    }

    // Has to follow the reset of `used` above, or the touch bit of a newly set virtual stick would
    // be wiped.
    s.NoteVirtualStick();
    FrameInput& in = s.frame;
    in.events.clear();
    in.quit = false;
    if (s.sdl) s.sdl->Poll(in.events, in.quit);
    // Injected events follow the platform's own events of the same frame.
    in.events.insert(in.events.end(), std::make_move_iterator(s.injected.begin()),
                     std::make_move_iterator(s.injected.end()));
    // Moving the events out leaves emptied ones behind in the vector; without this they would be
    // applied again next frame.
    s.injected.clear();

    if (s.stickPending) {
        s.injectedStick = s.pendingStick;
        s.stickPending = false;
        // Pushed past half way, the injected stick makes the pad the device in use, before
        // anything else of the frame; as an event, so a record holds it too.
        if (s.injectedStick.Length() > 0.5f)
            in.events.insert(in.events.begin(), InputEvent::Of(InputEvent::Type::PadMoved));
    }
    Vec2 raw = s.injectedStick;
    if (s.sdl) {
        Vec2 pad = s.sdl->ReadStick();
        // The stick pushed further wins; the two are not added. Injected (0.3, 0) against a pad at
        // (0, 0.8) gives (0, 0.8).
        if (pad.Length() > raw.Length()) raw = pad;
    }
    in.stick = raw;
    in.padConnected = s.sdl && s.sdl->anyPad();
    in.virtualStick = s.virtualStick;
    // The frame is complete here, with injected events and the raw stick included, but not applied
    // yet, so feeding it back later repeats the same steps.
    if (s.tap) s.tap(in);

    for (const InputEvent& e : in.events) s.Apply(e);
    // Once set, quit stays set; no later frame clears it.
    s.quit = s.quit || in.quit;
    s.padConnected = in.padConnected;
    s.stick = ApplyDeadZone(raw);
}

bool Input::quitRequested() const { return impl_->quit; }
bool Input::windowClosed() const { return impl_->windowClosed; }
void Input::SetTap(FrameTap tap) { impl_->tap = std::move(tap); }
// Takes effect at the next BeginFrame; an empty feed returns to live input.
void Input::SetFeed(FrameFeed feed) { impl_->feed = std::move(feed); }

bool Input::GetKey(Key key) const {
    int i = Index(key);
    return i > 0 && i < kKeys && impl_->held[i];
}
bool Input::GetKeyDown(Key key) const {
    int i = Index(key);
    return i > 0 && i < kKeys && impl_->down[i];
}
bool Input::GetKeyUp(Key key) const {
    int i = Index(key);
    return i > 0 && i < kKeys && impl_->up[i];
}
// True on the first press as well as on each auto-repeat, which suits moving a text cursor or
// stepping through a list.
bool Input::GetKeyRepeated(Key key) const {
    int i = Index(key);
    return i > 0 && i < kKeys && impl_->repeated[i];
}

// Tries the table, then the generated names, then the prefixed digits, ignoring case. Labels from
// KeyLabel are meant for display and are not all accepted here: "Num 7" with its space gives
// Unknown.
Key Input::KeyFromName(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (SameIgnoringCase(k.name, name)) return k.key;
    const auto& generated = GeneratedNames();
    for (int i = 1; i < kKeys; ++i)
        if (!generated[i].empty() && SameIgnoringCase(generated[i], name)) return static_cast<Key>(i);
    // "Num0".."Num9" and "Alpha0".."Alpha9" name the digit row too.
    for (std::string_view prefix : {std::string_view("Num"), std::string_view("Alpha")}) {
        // Exactly one character may follow the prefix: "alpha3" has 5 + 1 characters and gives
        // Num0 + 3, while "Num12" is refused.
        if (name.size() == prefix.size() + 1 && SameIgnoringCase(name.substr(0, prefix.size()), prefix) &&
            name.back() >= '0' && name.back() <= '9')
            return static_cast<Key>(Index(Key::Num0) + (name.back() - '0'));
    }
    return Key::Unknown;
}

// The view points into static storage, so it stays valid after the call.
std::string_view Input::NameOf(Key key) {
    for (const KeyName& k : kKeyNames)
        if (k.key == key) return k.name;
    int i = Index(key);
    if (i > 0 && i < kKeys && !GeneratedNames()[i].empty()) return GeneratedNames()[i];
    return "Unknown";
}

// Letters mean a fixed position, whatever pad is connected: "B" is always East, even for the
// layout that prints "B" on South.
std::optional<GamepadButton> Input::GamepadButtonFromName(std::string_view name) {
    for (const PadName& p : kPadNames)
        if (SameIgnoringCase(p.name, name)) return p.button;
    return std::nullopt;
}

std::string_view Input::NameOf(GamepadButton button) {
    for (const PadName& p : kPadNames)
        if (p.button == button) return p.name;
    return "Unknown";
}

// The reference shows this frame's list; the next BeginFrame empties and refills it.
const std::vector<PointerEvent>& Input::pointerEvents() const { return impl_->pointers; }
Vec2 Input::mousePosition() const { return impl_->mouse; }
const std::string& Input::textInput() const { return impl_->text; }
const std::string& Input::composition() const { return impl_->composition; }
float Input::scrollDelta() const { return impl_->wheel; }

void Input::SetTextInputActive(bool active) {
    if (impl_->sdl) impl_->sdl->SetTextInput(active);
    // Unfinished composition is dropped, since no finished text may follow to clear it.
    if (!active) impl_->composition.clear();
}

// True while any pad holds the button. Unlike for keys, index 0 is a real button here.
bool Input::GetGamepadButton(GamepadButton button) const {
    int i = Index(button);
    return i >= 0 && i < kPadButtons && impl_->PadHeld(i);
}
bool Input::GetGamepadButtonDown(GamepadButton button) const {
    int i = Index(button);
    return i >= 0 && i < kPadButtons && impl_->padDown[i];
}
bool Input::GetGamepadButtonUp(GamepadButton button) const {
    int i = Index(button);
    return i >= 0 && i < kPadButtons && impl_->padUp[i];
}
bool Input::gamepadConnected() const { return impl_->padConnected; }

Vec2 Input::GamepadStick() const { return impl_->stick; }

const std::string& Input::gamepadName() const {
    static const std::string none;
    // lastPad may name a pad that has no entry, for example before one is connected, so the lookup
    // can fail; the name is then empty.
    auto it = impl_->pads.find(impl_->lastPad);
    return it == impl_->pads.end() ? none : it->second.name;
}

GamepadLayout Input::gamepadLayout() const {
    auto it = impl_->pads.find(impl_->lastPad);
    return it == impl_->pads.end() ? GamepadLayout::Letters : it->second.layout;
}

std::string_view Input::GamepadLabel(GamepadButton button, GamepadLayout layout) {
    const int i = Index(button);
    if (i < 0 || i >= kPadButtons) return "?";
    // The layout's value picks the row, so the rows of kPadLabels must stay in the order of
    // GamepadLayout.
    return kPadLabels[static_cast<int>(layout)][i];
}

int Input::AddGamepadMappings(const std::string& file, std::string& error) {
    if (!impl_->sdl) {
        error = "no gamepads without a window";
        return -1;
    }
    return impl_->sdl->AddMappings(file, error);
}

const std::vector<std::string>& Input::unmappedJoysticks() const {
    return impl_->sdl ? impl_->sdl->unmapped() : impl_->noUnmapped;
}

InputDevice Input::lastDevice() const { return impl_->device; }
// Each device is one bit: a device with the value 2 is tested by shifting `used` right by 2 and
// looking at the lowest bit.
bool Input::usedThisFrame(InputDevice device) const { return (impl_->used >> static_cast<unsigned>(device)) & 1u; }
bool Input::windowFocused() const { return impl_->focused; }

// Tries the label table, then the keypad digits ("Num 7"), and falls back to the name, which
// already reads well for keys such as "Space" or "A".
std::string Input::KeyLabel(Key key) {
    for (const KeyName& k : kKeyLabels)
        if (k.key == key) return std::string(k.name);
    const int i = Index(key);
    if (i >= Index(Key::Keypad0) && i <= Index(Key::Keypad9)) return "Num " + std::to_string(i - Index(Key::Keypad0));
    return std::string(NameOf(key));
}

// Keys come before the stick, and the stick before the d-pad; they are not added up. Up is
// positive y.
Vec2 Input::MoveAxis() const {
    auto pressed = [this](Key a, Key b) { return GetKey(a) || GetKey(b); };
    // Opposite keys cancel out: Left and Right together give 0, and if y is 0 too, the stick is
    // asked next. Two keys at once give (1, 1), which is longer than 1, so callers wanting even
    // speed must normalize it.
    Vec2 keys{(pressed(Key::Right, Key::D) ? 1.0f : 0.0f) - (pressed(Key::Left, Key::A) ? 1.0f : 0.0f),
              (pressed(Key::Up, Key::W) ? 1.0f : 0.0f) - (pressed(Key::Down, Key::S) ? 1.0f : 0.0f)};
    if (keys.x != 0.0f || keys.y != 0.0f) return keys;
    Vec2 stick = GamepadStick();
    if (stick.x != 0.0f || stick.y != 0.0f) return {Clamp1(stick.x), Clamp1(stick.y)};
    auto pad = [this](GamepadButton b) { return GetGamepadButton(b) ? 1.0f : 0.0f; };
    return {pad(GamepadButton::DpadRight) - pad(GamepadButton::DpadLeft),
            pad(GamepadButton::DpadUp) - pad(GamepadButton::DpadDown)};
}

void Input::InjectKey(Key key, bool down) { impl_->injected.push_back(InputEvent::KeyChange(key, down, false)); }
void Input::InjectPointer(PointerEvent event) { impl_->injected.push_back(InputEvent::Pointer(event)); }
void Input::InjectText(std::string utf8) {
    impl_->injected.push_back(InputEvent::Typed(InputEvent::Type::Text, std::move(utf8)));
}
// Source -1 keeps injected buttons apart from real pads, so releasing one does not let go of the
// same button on a real pad.
void Input::InjectGamepadButton(GamepadButton button, bool down) {
    impl_->injected.push_back(InputEvent::PadChange(button, down, -1));
}
void Input::InjectGamepadConnected(GamepadLayout layout, std::string name) {
    impl_->injected.push_back(InputEvent::PadArrived(-1, std::move(name), layout));
}
void Input::InjectFocus(bool focused) {
    impl_->injected.push_back(InputEvent::Of(focused ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost));
}
void Input::InjectGamepadStick(Vec2 axes) {
    // Only the last value set before a frame counts. Each axis is limited on its own, so the
    // length can still exceed 1 until ApplyDeadZone cuts it back.
    impl_->pendingStick = {Clamp1(axes.x), Clamp1(axes.y)};
    impl_->stickPending = true;
}
// Several calls before one frame add up in scrollDelta.
void Input::InjectScroll(float notches) { impl_->injected.push_back(InputEvent::Wheel(notches)); }

// Unlike the Inject calls, this changes the stick and the last device at once. The touch shows in
// usedThisFrame only from the next BeginFrame, and a feed overwrites the stick with the recorded
// one.
void Input::SetVirtualStick(std::optional<StickDrag> drag) {
    // The automation's stick stands for a finger on the on-screen stick.
    if (drag) impl_->device = InputDevice::Touch;
    impl_->virtualStick = drag;
}
std::optional<StickDrag> Input::virtualStick() const { return impl_->virtualStick; }

}  // namespace engine
