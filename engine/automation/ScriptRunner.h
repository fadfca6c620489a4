#pragma once
// Plays a script against the running engine, one step at the start of each frame, and
// remembers whether every expectation held. When the script ends it asks the engine to
// quit; `exitCode()` is then 0 when every `expect` held and 1 otherwise.
#include <ostream>
#include <string>

#include "engine/automation/Script.h"

namespace engine {

class Engine;

class ScriptRunner {
public:
    /// `out` receives failures and notes (stderr in the game).
    ScriptRunner(Engine& engine, Script script, std::ostream& out);

    /// Installs the runner as a frame-start hook of its engine.
    void Attach();
    bool finished() const { return next_ >= script_.commands.size() && releases_ == 0; }
    int failures() const { return failures_; }
    int exitCode() const { return failures_ == 0 ? 0 : 1; }

    /// Runs commands until one needs frames to pass. Called at the start of every frame.
    void OnFrameStart();

private:
    /// Executes one command; returns false when the script must wait before the next.
    bool Execute(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& message);
    bool Tap(const ScriptCommand& c);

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
    };
    Release release_{};
};

}  // namespace engine
