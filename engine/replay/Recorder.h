#pragma once
// Records the play in progress at the engine's input boundary, so that a replay can play it
// again frame by frame: each frame's length, everything the frame took in (FrameInput),
// the values of outside channels (ReplayChannels), and every few seconds a checkpoint of the
// state (the state hash and one hash per section). It also keeps bug reports: the record up
// to that moment with the play's log, the state dump and a text saying what happened, in a
// folder of their own; on demand and for the game's own findings (made at the end of the
// frame, after a checkpoint), for an exception that ended the frame (at once), and, through
// CrashGuard, on a fatal signal. Nothing is sent anywhere. An engine service.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/replay/RecordRotation.h"
#include "engine/replay/Recording.h"

namespace engine {

class Engine;
class RecordFile;

struct RecorderSettings {
    /// The record to write (a new file; its folder must exist).
    std::filesystem::path file;
    /// The play's log file, copied into reports ("" for none).
    std::filesystem::path log;
    /// Where bug reports are kept, one folder each.
    std::filesystem::path reports;
    /// What a replay needs to start the same play (the game's part of the record).
    nlohmann::json header = nlohmann::json::object();
    /// Seconds of play between two checkpoints.
    double checkpointSeconds = 2.0;
    /// A record stops growing here (about 35 hours of play); the play goes on unrecorded.
    std::uint64_t maxBytes = std::uint64_t{32} << 20;
    /// Reports kept (older ones are deleted when a new play starts).
    RecordRotation::Limits reportLimits{10, std::uintmax_t{128} << 20};
    /// The game's test for an impossible state, run on the state dump at every checkpoint:
    /// each problem in words. A problem is reported once a play.
    std::function<std::vector<std::string>(const nlohmann::json& state)> stateCheck;
    /// Told of each report kept, with its folder and what happened.
    std::function<void(const std::filesystem::path&, const std::string&)> onReport;
};

class Recorder {
public:
    Recorder();
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    /// Starts recording `engine`'s frames from the next one. False, with `error`, when the
    /// record cannot be made (the play then goes on unrecorded).
    bool Start(Engine& engine, RecorderSettings settings, std::string& error);
    bool recording() const { return recording_; }

    /// Asks for a bug report of `kind` ("asked", "save", ...): it is kept at the end of this
    /// frame, after a checkpoint, so its record ends on a whole frame.
    void RequestReport(std::string kind, std::string what);
    /// Keeps a report now, in the middle of a frame that cannot finish (an exception ended
    /// it); the record of the play ends here too. Returns the report's folder.
    std::optional<std::filesystem::path> KeepCrashReport(const std::string& what);
    /// Ends the record: a checkpoint of the state now, then how the play ended.
    void Finish(const std::string& reason);

    /// The folder of the last report kept in this play, if any.
    const std::optional<std::filesystem::path>& lastReport() const { return lastReport_; }
    /// Requests made since that are not kept yet.
    bool reportPending() const { return !requests_.empty(); }
    /// The record being written and its size so far, in bytes.
    const std::filesystem::path& file() const { return settings_.file; }
    std::uint64_t bytes() const;

private:
    struct Request {
        std::string kind;
        std::string what;
    };
    void Append(const std::string& entry);
    void OnFrameBegin();
    void OnFrameEnd();
    void Checkpoint();
    std::uint64_t frame() const;
    void CheckState(const nlohmann::json& state);
    void KeepRequested();
    /// Writes a report folder holding `record` (the record so far plus its end), the log,
    /// the dump and the text; returns it, or nothing when it could not be written.
    std::optional<std::filesystem::path> WriteReport(const Request& request, const std::string& endEntry,
                                                     const std::string& dump, bool announce);
    std::string ReportText(const Request& request) const;
    void Stop(const nlohmann::json& how);

    Engine* engine_ = nullptr;
    RecorderSettings settings_;
    std::unique_ptr<RecordFile> file_;
    RecordEncoder encoder_;
    bool recording_ = false;
    bool hooked_ = false;
    double nextCheckpoint_ = 0.0;
    std::uint64_t lastCheckpoint_ = 0;  // frame of the last checkpoint written
    std::vector<Request> requests_;
    std::set<std::string> problemsSeen_;
    std::optional<std::filesystem::path> lastReport_;
    nlohmann::json lastState_;  // the state dump of the last checkpoint
    std::string lastDump_;      // and its text
};

}  // namespace engine
