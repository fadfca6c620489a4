#pragma once
// A play record as a replay reads it, and the encoder that writes one entry at a time.
//
// A record is the magic "QVREC", the format number, then entries, each a tag byte and its
// payload. The first entry is the header (JSON: what the game needs to start the same play,
// its starting save included). Every frame starts with a frame entry holding its length;
// the entries after it, up to the next frame, belong to that frame: its input events, the
// changes of the stick, the pads and the script's virtual stick, the window being closed,
// values of outside channels (ReplayChannels), and a checkpoint of the state at the end of
// the frame. The last entry says how the play ended. Nothing refers forward, so a record
// cut off by a crash reads up to its last whole entry.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/StateHash.h"
#include "engine/input/InputEvent.h"

namespace engine {

/// One frame of a play: its length and everything it took in.
struct RecordedFrame {
    /// Real seconds the frame lasted, as the clock was given them.
    double seconds = 0.0;
    /// The frame's input; the stick, pads and virtual stick as they stood in that frame.
    FrameInput input;
    /// Channel values noted in the frame, in order.
    std::vector<std::pair<std::string, nlohmann::json>> channels;
};

/// The state at the end of a frame, as the play had it.
struct RecordedCheckpoint {
    /// The frame it follows (the clock's frame count then, 1 for the first frame).
    std::uint64_t frame = 0;
    StateCheckpoint state;
};

struct Recording {
    static constexpr int kFormat = 1;
    /// File name ending of records.
    static constexpr const char* kExtension = ".qvr";

    nlohmann::json header = nlohmann::json::object();
    std::vector<RecordedFrame> frames;
    std::vector<RecordedCheckpoint> checkpoints;
    /// How the play ended ({"reason": ...}); none when the record was cut off.
    std::optional<nlohmann::json> end;

    /// Seconds of play before frame `frame` (1-based) began; the whole play for frames+1.
    double TimeBefore(std::uint64_t frame) const;
    /// The whole record as bytes (what a recorder would have written for it).
    std::string Encode() const;
};

/// What reading a record gave: the record, or why it cannot be used.
struct RecordingRead {
    std::optional<Recording> recording;
    std::string error;
    /// The record stops inside an entry (the game was killed while writing it); what came
    /// before is in `recording`.
    bool cutOff = false;
};

/// Reads a record from `bytes` (checked: an edited or damaged record is refused with the
/// offset of the first bad entry, never trusted).
RecordingRead ParseRecording(std::string_view bytes);
/// Reads the record file `path`.
RecordingRead ReadRecording(const std::filesystem::path& path);

/// Writes a record entry by entry, each as one piece of bytes, remembering what the
/// previous entries said so that an unchanged frame length, stick or section hash is
/// written once.
class RecordEncoder {
public:
    /// The magic, the format number and the header entry.
    std::string Start(const nlohmann::json& header);
    /// A new frame of `seconds`.
    std::string Frame(double seconds);
    /// The frame's input: its events and what changed since the last frame ("" for nothing).
    std::string Input(const FrameInput& input);
    std::string Channel(std::string_view name, const nlohmann::json& value);
    std::string Checkpoint(std::uint64_t frame, const StateCheckpoint& state);
    std::string End(const nlohmann::json& how);
    /// The end entry for `how` (JSON text) written into `out` without allocating, for a
    /// signal handler; its length, or 0 when `capacity` is too small.
    static std::size_t EndInto(char* out, std::size_t capacity, const char* how, std::size_t length) noexcept;

private:
    bool anyFrame_ = false;
    double lastSeconds_ = 0.0;
    FrameInput last_;
    std::vector<std::string> names_;                    // section names by id
    std::vector<std::optional<std::uint32_t>> hashes_;  // last hash by id (none: absent)
};

}  // namespace engine
