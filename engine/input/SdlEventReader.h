#pragma once
// Reads the SDL event queue and turns what it finds into InputEvents: keys by scancode,
// committed and composed text, the left mouse button and motion, the wheel, touch fingers,
// and game controllers (opened when plugged in, closed when removed). The only part of
// the engine's input that talks to SDL.
#include <cstdint>
#include <map>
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

private:
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out, bool& quit);
    void OpenPad(int deviceIndex);
    void ClosePad(int instanceId);
    /// Finger id 1 and up for an SDL finger; a new finger gets the lowest free id.
    int FingerId(std::int64_t touch, std::int64_t finger, bool allocate);
    void ReleaseFinger(std::int64_t touch, std::int64_t finger);

    bool controllersStarted_ = false;
    bool textInputWanted_ = false;
    bool textInputApplied_ = false;
    std::map<int, _SDL_GameController*> pads_;  // by joystick instance id
    std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
};

}  // namespace engine
