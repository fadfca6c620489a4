#pragma once
// The record of every play, kept beside the save: `replays/` holds the records of the last
// few plays (play-<UTC time>-<process>.qvr, with the play's log beside it) and `reports/` the
// bug reports, one folder each. A record starts from the save as it was opened (its values
// in clear, secrets left out) and names the seed, the language, the development switch, the
// first scene and the version, so `quorvale --replay FILE` can play it again anywhere.
// Nothing is sent anywhere. Reports kept by an earlier play and not yet mentioned are named
// at the next start, on stderr and on the title screen.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
namespace platform {
class PreferenceStore;
}

namespace flow {

struct GameSettings;

class PlayRecording {
public:
    static constexpr const char* kRecords = "replays";
    static constexpr const char* kReports = "reports";
    /// Plays whose records are kept (the one in progress included), and their size together.
    static constexpr int kKeepPlays = 5;
    static constexpr std::uintmax_t kMaxPlayBytes = std::uintmax_t{64} << 20;

    /// Starts recording the play that `settings` describes, from `store` as it opened. A
    /// record that cannot be made is logged and the play goes on unrecorded.
    static void Begin(engine::Engine& engine, const GameSettings& settings, const std::filesystem::path& dataDir,
                      platform::PreferenceStore& store);
    /// Ends the record of the play (`reason`: how it ended) and the play's log file.
    static void End(engine::Engine& engine, const std::string& reason);
    /// What a record's header says about a play (the starting save aside).
    static nlohmann::json Header(engine::Engine& engine, const GameSettings& settings);

    /// Reports kept by earlier plays that were never mentioned: each folder with what
    /// happened. Mentioning them (Announce) clears their mark.
    struct Unannounced {
        std::filesystem::path folder;
        std::string what;
    };
    static std::vector<Unannounced> FindUnannounced(const std::filesystem::path& dataDir);
    /// Says on stderr where each report is, clears their marks, and keeps them for the
    /// title screen's notice (FaultNotice).
    static void Announce(engine::Engine& engine, const std::filesystem::path& dataDir);
};

/// Engine service: reports of earlier plays the title screen mentions.
struct EarlierReports {
    std::vector<PlayRecording::Unannounced> reports;
};

}  // namespace flow
