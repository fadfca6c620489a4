/*
 * Feeds the engine's frames into a RecordEncoder and appends the resulting entries to one file,
 * from Start until Stop, a crash report or a failed write. Within a frame the begin hook writes
 * its length, the channel sink and input tap write what came in, and the end hook writes a
 * checkpoint when one is due, keeps queued reports and checks the size, in that order. A report is
 * a copy of the file so far, so the file is flushed before it is copied.
 */
#include "engine/replay/Recorder.h"

#include <fstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "engine/automation/StateHash.h"
#include "engine/input/Input.h"
#include "engine/replay/CrashGuard.h"
#include "engine/replay/RecordFile.h"
#include "engine/replay/RecordText.h"
#include "engine/replay/ReplayChannels.h"

namespace engine {
namespace fs = std::filesystem;

namespace recorder_text {

// What every report says after its first lines: the play, the game, how to replay it.
std::string Common(const RecorderSettings& s, const fs::path& folder) {
    // Uses only what is known when the play starts, because Start already builds the crash
    // report's text from it.
    const nlohmann::json& h = s.header;
    std::string out;
    out += "play: " + s.file.filename().string() + ", started " + RecordText::Field(h, "started") + "\n";
    out += "game: version " + RecordText::Field(h, "version") + ", seed " + RecordText::Field(h, "seed") +
           ", language " + RecordText::Field(h, "language") + ", " + RecordText::Field(h, "mode") + "\n";
    out += "replay it: quorvale --replay " + (folder / ("record" + std::string(Recording::kExtension))).string() +
           " --headless   (or --offscreen, or in a window without either; --replay-to SECONDS stops at a moment)\n";
    out += "files: record" + std::string(Recording::kExtension) +
           " (the play up to here: how it started, with the values of its starting save in clear,"
           " every frame's input and checkpoints of the state), log.txt (the play's log),"
           " state.json (the state dump)\n";
    out += "Nothing in this folder has been sent anywhere. It holds no device key, session token or password.\n";
    return out;
}

}  // namespace recorder_text

Recorder::Recorder() = default;

Recorder::~Recorder() {
    // Services may already be gone: only the record itself is closed here.
    if (recording_ && file_) {
        file_->Append(encoder_.End({{"reason", "the game ended"}, {"frames", frame()}}));
        file_->Flush();
        CrashGuard::Disarm();
    }
    if (engine_) engine_->input().SetTap({});
}

std::uint64_t Recorder::frame() const { return engine_ ? engine_->clock().frameCount : 0; }

std::uint64_t Recorder::bytes() const { return file_ ? file_->size() : 0; }

bool Recorder::Start(Engine& engine, RecorderSettings settings, std::string& error) {
    if (recording_) {
        error = "already recording";
        return false;
    }
    file_ = RecordFile::Create(settings.file, error);
    if (!file_) return false;
    engine_ = &engine;
    settings_ = std::move(settings);
    // The encoder remembers held input, section names and the last frame length, so each record
    // needs a fresh one: ids or repeats carried over from an earlier play would refer to entries
    // the new file does not hold.
    encoder_ = RecordEncoder{};
    file_->Append(encoder_.Start(settings_.header));
    // Flushing the header now finds an unwritable file before any hook, tap or sink is set.
    if (!file_->Flush()) {
        error = "cannot write " + settings_.file.string();
        file_.reset();
        return false;
    }
    recording_ = true;
    nextCheckpoint_ = engine.clock().unscaledTime + settings_.checkpointSeconds;
    // Counts the starting frame as checkpointed, so that Finish before any frame has run writes
    // none; the parser refuses a checkpoint that comes before the first frame.
    lastCheckpoint_ = frame();
    // The hooks stay after Stop and do nothing while recording_ is false. Adding them again for a
    // second play would write each frame twice.
    if (!hooked_) {
        hooked_ = true;
        engine.AddFrameBeginHook([this] { OnFrameBegin(); });
        engine.AddFrameEndHook([this] { OnFrameEnd(); });
    }
    engine.input().SetTap([this](const FrameInput& in) {
        if (recording_) Append(encoder_.Input(in));
    });
    engine.Service<ReplayChannels>().SetSink([this](std::string_view name, const nlohmann::json& value) {
        if (recording_) Append(encoder_.Channel(name, value));
    });
    RecordRotation::PruneReports(settings_.reports, settings_.reportLimits);

    // What a crash report needs is worked out in advance: folder name, text, and pointers to the
    // live record and frame counter. The record pointer is raw, so Disarm has to come before file_
    // is reset.
    CrashGuard::Plan plan;
    plan.record = file_.get();
    plan.log = settings_.log;
    plan.folder = settings_.reports / RecordRotation::ReportName("crash");
    plan.text = recorder_text::Common(settings_, plan.folder);
    plan.frame = &engine.clock().frameCount;
    if (!CrashGuard::Arm(std::move(plan))) Log::Warning("record: the crash report's folder has too long a name");
    Log::Info("recording the play in " + settings_.file.string());
    return true;
}

void Recorder::Append(const std::string& entry) {
    if (entry.empty() || !file_) return;
    // A failed write ends the recording, since a gap would put a replay out of step. file_ is not
    // reset here because KeepRequested and Stop still flush it after an Append.
    if (!file_->Append(entry)) {
        Log::Warning("record: cannot write " + settings_.file.string() + "; the rest of the play is not recorded");
        recording_ = false;
        CrashGuard::Disarm();
    }
}

void Recorder::OnFrameBegin() {
    if (recording_) Append(encoder_.Frame(engine_->clock().unscaledDeltaTime));
}

void Recorder::Checkpoint() {
    StateDump& dump = engine_->Service<StateDump>();
    // One build serves the checkpoint and the dump a crash report would keep.
    nlohmann::json state = dump.BuildWithout({StateHash::kSection});
    const StateCheckpoint cp = StateHash::Checkpoint(state, dump.hashExcluded());
    Append(encoder_.Checkpoint(frame(), cp));
    lastCheckpoint_ = frame();
    // Added only after hashing, so that the hash does not cover itself.
    state[StateHash::kSection] = StateHash::Hex(cp.hash);
    lastDump_ = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    lastState_ = std::move(state);
    CrashGuard::SetDump(lastDump_, "state.json: the state at " + RecordText::Seconds(engine_->clock().unscaledTime) +
                                       " s (frame " + std::to_string(frame()) +
                                       "), the last checkpoint before the crash\n");
    if (file_) file_->Flush();
}

void Recorder::CheckState(const nlohmann::json& state) {
    if (!settings_.stateCheck) return;
    // insert reports true only the first time a wording is seen, so a problem found at both 2 s
    // and 4 s queues one report.
    for (const std::string& problem : settings_.stateCheck(state))
        if (problemsSeen_.insert(problem).second) requests_.push_back({"state", "an impossible state: " + problem});
}

void Recorder::OnFrameEnd() {
    if (!recording_) return;
    const Clock& clock = engine_->clock();
    // The slack keeps a sum of frame times that rounds to just under the due time from pushing the
    // checkpoint one frame later.
    const bool due = clock.unscaledTime + Clock::kTimeSlack >= nextCheckpoint_;
    if (due) {
        Checkpoint();
        // Counted from now and not from the due time: with 2 s between checkpoints, one due at
        // 4.00 but made at 4.01 puts the next at 6.01, and a long frame leads to one checkpoint,
        // not several.
        nextCheckpoint_ = clock.unscaledTime + settings_.checkpointSeconds;
        // Runs before KeepRequested, so a problem found here is reported in the same frame and
        // shares the checkpoint just written.
        CheckState(lastState_);
    }
    if (!requests_.empty()) KeepRequested();
    // Tested after the frame's entries are written, so the file can pass maxBytes by what one
    // frame adds plus the end entry.
    if (recording_ && file_->size() > settings_.maxBytes) {
        Log::Warning("record: " + settings_.file.string() + " is full; the rest of the play is not recorded");
        Stop({{"reason", "the record is full"}, {"frames", frame()}});
    }
}

void Recorder::RequestReport(std::string kind, std::string what) {
    if (!recording_) {
        Log::Info("no bug report kept (the play is not recorded): " + what);
        return;
    }
    requests_.push_back({std::move(kind), std::move(what)});
}

void Recorder::KeepRequested() {
    std::vector<Request> requests;
    // Emptied first, so that a report asked for by onReport during the loop waits for the next
    // frame's end instead of changing the vector being walked.
    requests.swap(requests_);
    if (!recording_) {
        for (const Request& r : requests) Log::Warning("no bug report kept (the play is not recorded): " + r.what);
        return;
    }
    if (lastCheckpoint_ != frame()) Checkpoint();
    file_->Flush();
    for (const Request& r : requests) {
        const nlohmann::json how{{"reason", "report"}, {"kind", r.kind}, {"what", r.what}, {"frames", frame()}};
        // The end entry goes into the report's copy only, so the play's own record carries on.
        // Reports of kind "asked" get no mark.
        WriteReport(r, encoder_.End(how), lastDump_, r.kind != "asked");
    }
}

std::string Recorder::ReportText(const Request& request) const {
    std::string out = "Quorvale bug report\n";
    out += "what happened: " + request.what + "\n";
    out += "when: " + RecordText::UtcNow() + ", " + RecordText::Seconds(engine_->clock().unscaledTime) +
           " s into the play (frame " + std::to_string(frame()) + ", the record's last)\n";
    return out;
}

std::optional<fs::path> Recorder::WriteReport(const Request& request, const std::string& endEntry,
                                              const std::string& dump, bool announce) {
    std::string error;
    const fs::path folder = RecordRotation::MakeReportFolder(settings_.reports, request.kind, error);
    bool ok = !folder.empty();
    std::error_code ec;
    const fs::path record = folder / ("record" + std::string(Recording::kExtension));
    if (ok) {
        // The record so far, ended where the report was made.
        fs::copy_file(settings_.file, record, ec);
        std::ofstream out(record, std::ios::binary | std::ios::app);
        out << endEntry;
        ok = !ec && out.good();
        if (!ok) error = "cannot copy the record into " + folder.string();
    }
    if (ok && !settings_.log.empty()) fs::copy_file(settings_.log, folder / "log.txt", ec);
    if (ok) {
        std::ofstream state(folder / "state.json", std::ios::binary);
        state << dump << "\n";
        std::ofstream text(folder / "report.txt", std::ios::binary);
        text << ReportText(request) << recorder_text::Common(settings_, folder);
        ok = state.good() && text.good();
        if (!ok) error = "cannot write into " + folder.string();
    }
    // Comes last, so that a marked folder already has its record, dump and text.
    if (ok && announce) std::ofstream(folder / CrashGuard::kNewMark).put('\n');
    if (!ok) {
        Log::Warning("no bug report kept (" + request.what + "): " + error);
        return std::nullopt;
    }
    lastReport_ = folder;
    Log::Info("bug report kept in " + folder.string() + ": " + request.what);
    if (settings_.onReport) settings_.onReport(folder, request.what);
    return folder;
}

std::optional<fs::path> Recorder::KeepCrashReport(const std::string& what) {
    if (!recording_) return std::nullopt;
    CrashGuard::Disarm();
    // Ended and flushed before the dump is tried, so the record has its end even if describing the
    // state goes wrong.
    const std::string end = encoder_.End({{"reason", "crash"}, {"what", what}, {"frame", frame()}});
    Append(end);
    file_->Flush();
    std::string dump;
    try {
        dump = engine_->Service<StateDump>().Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        // A state too broken to describe; the last checkpoint's is the best there is.
        dump = lastDump_;
        Log::Warning(std::string("the state dump failed too: ") + e.what());
    }
    recording_ = false;
    engine_->input().SetTap({});
    engine_->Service<ReplayChannels>().SetSink({});
    // The record already ends with the crash: the report's copy needs nothing more.
    std::optional<fs::path> folder = WriteReport({"crash", what}, "", dump, true);
    file_.reset();
    return folder;
}

void Recorder::Stop(const nlohmann::json& how) {
    if (!recording_) return;
    Append(encoder_.End(how));
    file_->Flush();
    CrashGuard::Disarm();
    recording_ = false;
    engine_->input().SetTap({});
    engine_->Service<ReplayChannels>().SetSink({});
    file_.reset();
}

void Recorder::Finish(const std::string& reason) {
    if (!recording_) return;
    if (lastCheckpoint_ != frame()) Checkpoint();
    Stop({{"reason", reason}, {"frames", frame()}});
}

}  // namespace engine
