#pragma once
// Plays a script against the running engine, one step at the start of each frame, and
// remembers whether every expectation held. When the script ends it asks the engine to
// quit; `exitCode()` is then 0 when every `expect` held and 1 otherwise.
#include <optional>
#include <ostream>
#include <string>

#include "engine/Math.h"
#include "engine/automation/Script.h"

namespace engine {

class Engine;
class GameObject;

class ScriptRunner {
public:
    /// `out` receives failures and notes (stderr in the game).
    ScriptRunner(Engine& engine, Script script, std::ostream& out);

    /// Installs the runner as a frame-start hook of its engine.
    void Attach();
    bool finished() const { return next_ >= script_.commands.size() && releases_ == 0 && !tap_ && !drag_; }
    int failures() const { return failures_; }
    int exitCode() const { return failures_ == 0 ? 0 : 1; }

    /// Runs commands until one needs frames to pass. Called at the start of every frame.
    void OnFrameStart();

private:
    /// Executes one command; returns false when the script must wait before the next.
    bool Execute(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& message);
    bool Tap(const ScriptCommand& c);
    /// Where a tap on `target` presses, in reference pixels: the centre of an interface
    /// object's rectangle, else of its collider, else its position.
    Vec2 TapPoint(const GameObject& target);
    /// Fails the last tap when nothing took it (checked once its release has been handled).
    void CheckTap();

    Engine& engine_;
    Script script_;
    std::ostream& out_;
    std::size_t next_ = 0;
    int failures_ = 0;
    int waitFrames_ = 0;
    double waitUntil_ = -1.0;  // unscaled time
    int releases_ = 0;         // pending key/pointer releases for the next frame
    struct Release {
        bool pointer = false;
        int key = 0;
        float x = 0, y = 0;
        bool pad = false;
    };
    Release release_{};
    // A drag under way: where it started, the whole move, and the steps still to go.
    struct Drag {
        Vec2 from{}, by{};
        int step = 0;
    };
    std::optional<Drag> drag_;
    /// Moves the drag one step on (or lets go after the last).
    void StepDrag();
    // The tap waiting for its check: its command, and the presses taken before it.
    const ScriptCommand* tap_ = nullptr;
    std::uint64_t takesBeforeTap_ = 0;
    Vec2 tapPoint_{};
};

}  // namespace engine
