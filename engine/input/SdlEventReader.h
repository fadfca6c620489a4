#pragma once
// Reads the SDL event queue and turns what it finds into InputEvents: keys by scancode,
// committed and composed text, the left mouse button and motion, the wheel, touch fingers,
// and game controllers (opened when plugged in, closed when removed). The only part of
// the engine's input that talks to SDL.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputEvent.h"

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class SdlEventReader {
public:
    /// Starts SDL's event and game-controller subsystems.
    SdlEventReader();
    ~SdlEventReader();
    SdlEventReader(const SdlEventReader&) = delete;
    SdlEventReader& operator=(const SdlEventReader&) = delete;

    /// Appends every pending SDL event to `out`; sets `quit` when the window was closed.
    void Poll(std::vector<InputEvent>& out, bool& quit);
    /// Left stick of the connected pad deflected most, each axis in [-1, 1], y up, raw
    /// (no dead zone).
    Vec2 ReadStick() const;
    bool anyPad() const { return !pads_.empty(); }
    /// Starts or stops SDL text input (and the input method's window).
    void SetTextInput(bool active);
    /// Adds the game-controller mapping lines of `file`; how many, or -1 with `error`.
    int AddMappings(const std::string& file, std::string& error);
    /// Plugged-in joysticks without a mapping, as "name (GUID)".
    const std::vector<std::string>& unmapped() const { return unmapped_; }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        // Whether each trigger, and the stick, is past half way (buttons and a use of the pad).
        bool leftTrigger = false, rightTrigger = false, stickOut = false;
    };
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out, bool& quit);
    void OpenPad(int deviceIndex, std::vector<InputEvent>& out);
    void ClosePad(int instanceId);
    void Axis(int instanceId, std::vector<InputEvent>& out);
    void NoteJoystick(int deviceIndex);
    /// Finger id 1 and up for an SDL finger; a new finger gets the lowest free id.
    int FingerId(std::int64_t touch, std::int64_t finger, bool allocate);
    void ReleaseFinger(std::int64_t touch, std::int64_t finger);

    bool controllersStarted_ = false;
    bool textInputWanted_ = false;
    bool textInputApplied_ = false;
    std::map<int, Pad> pads_;  // by joystick instance id
    std::vector<std::string> unmapped_;
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace engine
