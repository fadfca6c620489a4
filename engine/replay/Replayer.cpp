/*
 * Drives the engine frame by frame from a recording. For each frame Run sets current_ and the
 * channels' entries before it steps the engine, because the input feed reads current_ and the
 * frame start hook, RunSets, takes the set values of that frame. After the step the frame's
 * checkpoints go through Compare, and only then are the stop time, a closed window and the pacing
 * looked at. current_ points into recording_, so the frames must not change during a run; every
 * return from Run leaves it null.
 */
#include "engine/replay/Replayer.h"

#include <cstdio>
#include <thread>

#include "engine/Engine.h"
#include "engine/automation/StateDump.h"
#include "engine/automation/StateHash.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/replay/RecordText.h"
#include "engine/replay/ReplayChannels.h"

namespace engine {
namespace replayer_text {

std::string Seconds(double t) { return RecordText::Seconds(t) + " s"; }

// The frame the play crashed in, when its record says so.
std::optional<std::uint64_t> CrashFrame(const Recording& r) {
    // An end entry with reason crash but no unsigned frame number is taken to mean the last frame:
    // 120 recorded frames give 120. Any other ending, or none at all, gives no crash frame.
    if (!r.end || RecordText::Field(*r.end, "reason") != "crash") return std::nullopt;
    auto it = r.end->find("frame");
    if (it == r.end->end() || !it->is_number_unsigned()) return r.frames.size();
    return it->get<std::uint64_t>();
}

}  // namespace replayer_text

Replayer::Replayer(Engine& engine, Recording recording, std::ostream& out)
    : engine_(engine), recording_(std::move(recording)), out_(out) {}

Replayer::~Replayer() {
    if (!attached_) return;
    engine_.input().SetFeed({});
    engine_.Service<ReplayChannels>().SetReplaying(false);
}

void Replayer::Attach() {
    if (attached_) return;
    attached_ = true;
    engine_.Service<ReplayChannels>().SetReplaying(true);
    // The feed looks at current_ on every call, so Run changes frames by moving that pointer
    // alone. With no current frame the engine gets the empty idle_ input.
    engine_.input().SetFeed([this]() -> const FrameInput& { return current_ ? current_->input : idle_; });
    engine_.AddFrameStartHook([this] { RunSets(); });
}

void Replayer::RunSets() {
    if (!current_) return;
    ReplayChannels& channels = engine_.Service<ReplayChannels>();
    StateDump& dump = engine_.Service<StateDump>();
    // Take marks a value before returning it, so the loop ends even when malformed entries are
    // skipped with continue. A set without a value passes JSON null to the dump, and a failing set
    // is reported without stopping the replay.
    while (std::optional<nlohmann::json> set = channels.Take("set")) {
        if (!set->is_object() || !set->contains("path") || !(*set)["path"].is_string()) continue;
        const nlohmann::json& path = (*set)["path"];
        std::string error;
        if (!dump.Set(path.get<std::string>(), set->value("value", nlohmann::json()), error))
            out_ << "replay: set " << path.get<std::string>() << ": " << error << " (as in the play, perhaps)\n";
    }
}

// Gives the time at the end of the frame, hence frame + 1: with frames of 0.5 s, frame 2 is
// reported at 1 s.
std::string Replayer::At(std::uint64_t frame) const {
    return replayer_text::Seconds(recording_.TimeBefore(frame + 1)) + " of play (frame " + std::to_string(frame) + ")";
}

std::string Replayer::Summary() const {
    const Recording& r = recording_;
    std::string how = "it was cut off (the game was killed)";
    if (r.end) {
        how = "it ended: " + RecordText::Field(*r.end, "reason");
        if (r.end->contains("what")) how += " (" + RecordText::Field(*r.end, "what") + ")";
    }
    return std::to_string(r.frames.size()) + " frames (" + replayer_text::Seconds(r.TimeBefore(r.frames.size() + 1)) +
           " of play), " + std::to_string(r.checkpoints.size()) + " checkpoints, seed " +
           RecordText::Field(r.header, "seed") + ", version " + RecordText::Field(r.header, "version") + ", recorded " +
           RecordText::Field(r.header, "started") + " (" + RecordText::Field(r.header, "mode") + "); " + how;
}

// The whole hash alone decides; the sections are looked at only after a mismatch, to name what
// differs. The first loop finds sections that changed or are missing here, the second those the
// play did not have.
bool Replayer::Compare(const RecordedCheckpoint& recorded) {
    const StateCheckpoint now = StateHash::Checkpoint(engine_.Service<StateDump>());
    if (now.hash == recorded.state.hash) {
        ++matched_;
        return true;
    }
    std::vector<std::string> differ;
    for (const auto& [name, hash] : recorded.state.sections) {
        auto it = now.sections.find(name);
        if (it == now.sections.end()) differ.push_back(name + " (missing here)");
        else if (it->second != hash) differ.push_back(name);
    }
    for (const auto& [name, hash] : now.sections)
        if (!recorded.state.sections.count(name)) differ.push_back(name + " (not in the play)");
    std::string list;
    for (const std::string& name : differ) list += (list.empty() ? "" : ", ") + name;
    if (list.empty()) list = "(no single section: the sections' hashes agree, the whole one does not)";
    out_ << "replay: the state parts from the play's at " << At(recorded.frame) << ", checkpoint " << matched_ + 1
         << " of " << recording_.checkpoints.size() << ": " << list << " differ (state hash "
         << StateHash::Hex(recorded.state.hash) << " in the play, " << StateHash::Hex(now.hash) << " here)\n";
    out_ << "replay: every checkpoint before it matched; --replay-to "
         << RecordText::Seconds(recording_.TimeBefore(recorded.frame + 1)) << " stops there to look\n";
    return false;
}

Replayer::Outcome Replayer::Run(const Options& options) {
    Attach();
    ReplayChannels& channels = engine_.Service<ReplayChannels>();
    const std::vector<RecordedFrame>& frames = recording_.frames;
    const std::optional<std::uint64_t> crash = replayer_text::CrashFrame(recording_);
    // Index of the next checkpoint to compare. It only moves forward, which relies on the
    // checkpoints being in frame order.
    std::size_t next = 0;
    // Checkpoints taken before the first frame (none are written) would be compared now.
    while (next < recording_.checkpoints.size() && recording_.checkpoints[next].frame == 0) ++next;
    const auto start = std::chrono::steady_clock::now();
    auto lastProgress = start;
    double played = 0.0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::uint64_t frame = i + 1;
        current_ = &frames[i];
        channels.SetFrame(&frames[i].channels);
        // Printed and flushed before the step, since a crash that ends the process would lose
        // lines still in the buffer.
        if (crash && *crash == frame)
            out_ << "replay: the play crashed at " << At(frame) << "; every checkpoint up to there matched ("
                 << matched_ << "); playing that frame now\n"
                 << std::flush;
        try {
            engine_.StepFor(frames[i].seconds);
        } catch (const std::exception& e) {
            current_ = nullptr;
            channels.SetFrame(nullptr);
            // The frame that threw counts as played, though its checkpoints are not compared.
            played_ = frame;
            // Only an exception in the very frame the record names counts as the same crash; one
            // in an earlier frame is a difference.
            if (crash && *crash == frame) {
                out_ << "replay: frame " << frame << " threw again, as in the play: " << e.what() << "\n";
                return Outcome::Reproduced;
            }
            out_ << "replay: frame " << frame << " threw, which it did not in the play: " << e.what() << "\n";
            return Outcome::Differs;
        }
        played_ = frame;
        played += frames[i].seconds;
        // One frame may have several checkpoints, or none; the loop compares all that belong to it
        // and leaves later ones for their own frame.
        for (; next < recording_.checkpoints.size() && recording_.checkpoints[next].frame <= frame; ++next)
            if (recording_.checkpoints[next].frame == frame && !Compare(recording_.checkpoints[next])) {
                current_ = nullptr;
                return Outcome::Differs;
            }
        // The slack absorbs rounding in summed frame lengths: ten times 0.1 adds up to slightly
        // less than 1.0 and would otherwise run one frame too many. The frame's checkpoints have
        // been compared by now, so a difference wins over the stop.
        if (options.stopAt && engine_.clock().unscaledTime + Clock::kTimeSlack >= *options.stopAt) {
            current_ = nullptr;
            out_ << "replay: stopped at " << At(frame) << " as asked; " << matched_ << " checkpoints matched\n";
            return Outcome::Stopped;
        }
        if (engine_.input().windowClosed()) {
            current_ = nullptr;
            out_ << "replay: the window was closed at " << At(frame) << "; " << matched_ << " checkpoints matched\n";
            return Outcome::Interrupted;
        }
        const auto now = std::chrono::steady_clock::now();
        if (options.paced) {
            // The deadline is counted from the start of the run, not from the previous frame, so a
            // slow frame is made up by shorter sleeps. With frames of 0.02 s the third one ends no
            // earlier than 0.06 s after the start.
            std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(played)));
        } else if (now - lastProgress > std::chrono::seconds(5)) {
            // At most one progress line in five seconds, and none when paced.
            lastProgress = now;
            out_ << "replay: " << (100 * frame / frames.size()) << "% (" << replayer_text::Seconds(played) << " of "
                 << replayer_text::Seconds(recording_.TimeBefore(frames.size() + 1)) << " of play)\n"
                 << std::flush;
        }
    }
    current_ = nullptr;
    channels.SetFrame(nullptr);
    // Reaching this point with a crash frame means that no step threw.
    if (crash) {
        out_ << "replay: the play crashed in frame " << *crash << "; this replay did not\n";
        return Outcome::NotReproduced;
    }
    const StateCheckpoint last = StateHash::Checkpoint(engine_.Service<StateDump>());
    // The loop has already compared a checkpoint that follows the last frame, so its presence is
    // enough to vouch for the final hash.
    const bool lastChecked = !recording_.checkpoints.empty() && recording_.checkpoints.back().frame == frames.size();
    out_ << "replay: faithful: " << frames.size() << " frames, every one of " << matched_
         << " checkpoints matched; final state hash " << StateHash::Hex(last.hash)
         << (lastChecked ? ", as at the end of the play" : " (the record holds no final checkpoint)") << "\n";
    return Outcome::Faithful;
}

void Replayer::HoldWindow() {
    if (engine_.options().mode != EngineMode::Window) return;
    out_ << "replay: the window shows that moment until it is closed\n" << std::flush;
    // Makes the feed return idle_, so that BeginFrame does not take in a recorded frame's events
    // again.
    current_ = nullptr;
    while (!engine_.input().windowClosed()) {
        // Nothing is simulated: the window is read (for being closed) and drawn again.
        engine_.input().BeginFrame();
        engine_.renderer().Render();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

int Replayer::ExitCode(Outcome outcome) {
    switch (outcome) {
        case Outcome::Faithful:
        case Outcome::Reproduced:
        case Outcome::Stopped:
        case Outcome::Interrupted: return 0;
        case Outcome::Differs:
        case Outcome::NotReproduced: return 1;
    }
    return 1;
}

}  // namespace engine
