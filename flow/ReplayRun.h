#pragma once
// `quorvale --replay FILE`: plays a record back on a fresh copy of its starting save, in a
// temporary data folder that is removed afterwards, with the record's seed, language,
// development switch and first scene, in a window (at the pace it was played), headless or
// offscreen (as fast as it goes). `--replay-to SECONDS` stops at that moment: a window
// then stays open on it, headless and offscreen runs write the state dump there (and
// offscreen a screenshot) into the working folder.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace flow {

struct ReplayRequest {
    std::string file;
    engine::EngineMode mode = engine::EngineMode::Window;
    std::optional<double> stopAt;
    /// The game's art and content, as for a play.
    std::filesystem::path assetDir;
    std::filesystem::path contentDir;
};

/// Writes the starting save of a record's `header` into a new store in `dir` (an empty
/// folder). False, with `error`, when the record's save is not one or cannot be written.
bool WriteStartingSave(const nlohmann::json& header, const std::filesystem::path& dir, std::string& error);

/// Runs the replay; returns the process exit code (0 faithful, stopped as asked or the
/// play's fault happened again; 1 the replay parted from the play or could not start; 2 a
/// record that cannot be read).
int RunReplay(const ReplayRequest& request);

}  // namespace flow
