// Fuzz target: whatever a play record file holds (cut off, edited, not a record at all) is
// read into a record or refused with a reason, never a crash; a record that reads writes
// itself out again as a record that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/replay/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::RecordingRead read = engine::ParseRecording({reinterpret_cast<const char*>(data), size});
    if (!read.recording) return 0;
    const std::string again = read.recording->Encode();
    const engine::RecordingRead back = engine::ParseRecording(again);
    if (!back.recording || back.recording->frames.size() != read.recording->frames.size() ||
        back.recording->checkpoints.size() != read.recording->checkpoints.size() || back.recording->Encode() != again)
        std::abort();
    return 0;
}
