#pragma once
// Looks after the save once per frame, at the start of the frame (after the last frame's
// changes are complete): a commit that failed (a read-only file, a full disk, an I/O error)
// is tried again after a pause that doubles from 1 s to at most 30 s, counted on the
// engine's unscaled clock so a game paused at time scale 0 keeps trying; and the first time
// the save holds a character, a backup of it is taken at once instead of at the next start.
// The first failure of a play also asks for a bug report of it.
namespace engine {
class Engine;
}

namespace persistence {

class SaveWatch {
public:
    /// First and longest pause between two attempts, in seconds of unscaled time.
    static constexpr double kFirstPause = 1.0;
    static constexpr double kLongestPause = 30.0;

    /// Hooks the watch into `engine`'s frames (once per engine).
    static void Install(engine::Engine& engine);

    /// One frame at unscaled time `now` (seconds).
    void Frame(double now);

    /// Seconds until the next attempt while one is due, else a negative number.
    double untilNext(double now) const { return nextTry_ < 0 ? -1.0 : nextTry_ - now; }

private:
    bool hooked_ = false;
    bool reported_ = false;
    double nextTry_ = -1.0;
    double pause_ = kFirstPause;
};

}  // namespace persistence
