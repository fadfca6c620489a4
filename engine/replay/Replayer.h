#pragma once
// Plays a record back on a running engine: every frame with the length it had, the input it
// took in (through Input's feed, in place of the devices and scripts), the channel values it
// noted, and a script's `set` commands where they ran. After each recorded checkpoint the
// state is compared with the play's; the first that differs stops the replay, naming the
// moment and the sections that differ. A record that ends in a crash is played up to the
// frame of the crash and then that frame too, so that the crash happens again where a
// debugger can see it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/replay/Recording.h"

namespace engine {

class Engine;

class Replayer {
public:
    enum class Outcome {
        Faithful,       ///< every checkpoint matched to the end
        Reproduced,     ///< the frame that threw in the play threw again
        Stopped,        ///< the moment asked for was reached
        Interrupted,    ///< the replay's window was closed
        Differs,        ///< a checkpoint differed (or a frame threw that did not in the play)
        NotReproduced,  ///< the play crashed in its last frame and the replay did not
    };
    struct Options {
        /// Stop at the first frame ending at or after this many seconds of play.
        std::optional<double> stopAt;
        /// Show frames at the pace they were played (a window); else as fast as possible.
        bool paced = false;
    };

    /// `out` receives the replay's lines (stderr in the game).
    Replayer(Engine& engine, Recording recording, std::ostream& out);
    ~Replayer();
    Replayer(const Replayer&) = delete;
    Replayer& operator=(const Replayer&) = delete;

    /// Takes over the engine's input and outside channels and hooks the script's `set`
    /// commands into the frame start. Attach where the play's script runner was attached
    /// (after the game is installed), so its commands run in the same order.
    void Attach();
    /// Plays the record (or up to Options::stopAt).
    Outcome Run(const Options& options);
    /// After Stopped in a window: keeps the last frame shown, without simulating, until the
    /// window is closed.
    void HoldWindow();
    /// Exit code for an outcome: 0 for the first four, 1 otherwise.
    static int ExitCode(Outcome outcome);

    const Recording& recording() const { return recording_; }
    /// Frames played so far.
    std::uint64_t framesPlayed() const { return played_; }
    /// Checkpoints compared so far.
    std::size_t checkpointsMatched() const { return matched_; }
    /// One line describing the record (its length, seed, version, how it ended).
    std::string Summary() const;

private:
    bool Compare(const RecordedCheckpoint& recorded);
    void RunSets();
    std::string At(std::uint64_t frame) const;

    Engine& engine_;
    Recording recording_;
    std::ostream& out_;
    const RecordedFrame* current_ = nullptr;
    FrameInput idle_;
    std::uint64_t played_ = 0;
    std::size_t matched_ = 0;
    bool attached_ = false;
};

}  // namespace engine
