/*
 * Plays a record back from its file to an exit code. RunReplay reads the record, rebuilds engine
 * options and game settings from its header, restores the starting save into a temporary folder,
 * installs the game there and lets a Replayer drive it. Header values are checked for type before
 * use, with fallbacks for missing ones. The temporary folder must outlive the engine that works in
 * it, which the nesting of scopes ensures.
 */
#include "flow/ReplayRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/Log.h"
#include "engine/automation/StateDump.h"
#include "engine/render/Renderer.h"
#include "engine/replay/Recording.h"
#include "engine/replay/Replayer.h"
#include "flow/GameSetup.h"
#include "persistence/SaveSnapshot.h"
#include "persistence/Settings.h"
#include "platform/PreferenceStore.h"

namespace flow {
namespace fs = std::filesystem;

namespace {

// A fresh folder for the replay's save, removed when the replay ends.
class ReplayFolder {
public:
    ReplayFolder() {
        // mkdtemp replaces the six X's inside this string with a unique ending and creates the
        // folder. On failure `path_` stays empty, which RunReplay tests before going on.
        std::string pattern = (fs::temp_directory_path() / "quorvale-replay-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ReplayFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    // Two copies would both remove the same folder, the first while the other still used it.
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A header's member, when it has the expected type (a record is a file from outside).
std::string TextOf(const nlohmann::json& header, const char* key, const std::string& fallback) {
    auto it = header.find(key);
    return it != header.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// A missing member, or one that is not a boolean, reads as false.
bool FlagOf(const nlohmann::json& header, const char* key) {
    auto it = header.find(key);
    return it != header.end() && it->is_boolean() && it->get<bool>();
}

std::string TimeText(double seconds) {
    char text[32];
    // Two decimals, so 12.5 becomes "12.50".
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

// What a replay stopped at a moment leaves for a developer to look at, headless or offscreen.
void WriteMoment(engine::Engine& e, const ReplayRequest& request) {
    // A record "play-a.qvr" stopped at 12.5 seconds gives the stem "replay-play-a-at-12.50s",
    // shared by the dump and the picture.
    const std::string stem =
        "replay-" + fs::path(request.file).stem().string() + "-at-" + TimeText(e.clock().unscaledTime) + "s";
    const fs::path dump = fs::absolute(stem + ".json");
    std::ofstream out(dump);
    // Bytes that are not valid UTF-8 are replaced in the output; the default handler would throw
    // and lose the dump.
    out << e.Service<engine::StateDump>().Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    std::cerr << (out ? "replay: the state at that moment is in " + dump.string()
                      : "replay: cannot write " + dump.string())
              << "\n";
    if (request.mode == engine::EngineMode::Offscreen) {
        const fs::path shot = fs::absolute(stem + ".png");
        if (e.renderer().Screenshot(shot.string())) std::cerr << "replay: the picture is in " << shot.string() << "\n";
    }
}

}  // namespace

bool WriteStartingSave(const nlohmann::json& header, const fs::path& dir, std::string& error) {
    // The store is open only within this function, so the game opens the folder anew afterwards.
    platform::PreferenceStore::OpenResult opened = platform::PreferenceStore::Open(dir, SaveOpenOptions());
    if (!opened.store) {
        error = "cannot make the replay's save: " + opened.message;
        return false;
    }
    auto save = header.find("save");
    // A header without a "save" member is restored as an empty array, meaning no entries; whether
    // a present one is acceptable is left to Restore, whose result is returned.
    return persistence::SaveSnapshot::Restore(save != header.end() ? *save : nlohmann::json::array(), *opened.store,
                                              error);
}

int RunReplay(const ReplayRequest& request) {
    engine::RecordingRead read = engine::ReadRecording(request.file);
    if (!read.recording) {
        std::cerr << "quorvale: " << read.error << "\n";
        return 2;
    }
    engine::Recording& recording = *read.recording;
    const nlohmann::json& header = recording.header;
    // A cut-off record is still played as far as its frames go.
    if (read.cutOff) std::cerr << "replay: the record is cut off after frame " << recording.frames.size() << "\n";

    engine::EngineOptions options;
    options.mode = request.mode;
    const std::string language = TextOf(header, "language", "en");
    // Any language other than "ko" is played in English.
    options.language = language == "ko" ? engine::SystemLanguage::Korean : engine::SystemLanguage::English;
    options.assetDir = request.assetDir;
    options.contentDir = request.contentDir;
    const std::string version = TextOf(header, "version", "?");
    // A different version only brings a warning, and the replay goes on.
    if (version != options.version)
        std::cerr << "replay: the play was recorded by version " << version << ", this is " << options.version
                  << "; it may part from the play where the two differ\n";
    // Checked before the temporary folder and the engine are made, so nothing has to be undone.
    if (request.mode == engine::EngineMode::Window && !engine::Renderer::DisplayAvailable()) {
        std::cerr << "quorvale: no display found; replay with --headless or --offscreen\n";
        return 1;
    }

    // Declared outside the block below: the engine is destroyed at the end of that block, and the
    // folder is removed only when the function returns.
    ReplayFolder folder;
    std::string error;
    if (folder.path().empty() || !WriteStartingSave(header, folder.path(), error)) {
        std::cerr << "quorvale: " << (folder.path().empty() ? "no temporary folder for the replay" : error) << "\n";
        return 1;
    }

    int code = 1;
    {
        std::unique_ptr<engine::Engine> started;
        try {
            started = std::make_unique<engine::Engine>(options);
        } catch (const std::exception& e) {
            std::cerr << "quorvale: " << e.what() << "\n";
            return 1;
        }
        engine::Engine& e = *started;
        GameSettings settings;
        settings.dataDir = folder.path();
        settings.development = FlagOf(header, "development");
        auto seed = header.find("seed");
        // A seed that is missing, negative or not an integer becomes 0.
        settings.seed = seed != header.end() && seed->is_number_unsigned() ? seed->get<std::uint64_t>() : 0;
        settings.firstScene = TextOf(header, "scene", kFirstScene);
        auto kept = header.find("settings");
        // A record without settings passes a null value, so FromRecord has to cope with that case.
        settings.playerSettings = persistence::Settings::FromRecord(kept != header.end() ? *kept : nlohmann::json());
        // InstallGame's nonzero result is returned as the process exit code; the engine and the
        // folder are still cleaned up on the way out.
        if (int failure = InstallGame(e, settings); failure != 0) return failure;

        // `header` refers into `recording`, which is given away here, so everything needed from
        // the header must be read above this line.
        engine::Replayer replayer(e, std::move(recording), std::cerr);
        replayer.Attach();
        std::cerr << "replay: " << request.file << ": " << replayer.Summary() << "\n" << std::flush;
        engine::Replayer::Options play;
        play.stopAt = request.stopAt;
        // Only a window keeps the pace of the play; the other modes run unpaced.
        play.paced = request.mode == engine::EngineMode::Window;
        const engine::Replayer::Outcome outcome = replayer.Run(play);
        if (outcome == engine::Replayer::Outcome::Stopped) {
            if (request.mode == engine::EngineMode::Window) replayer.HoldWindow();
            else WriteMoment(e, request);
        }
        // Stored rather than returned at once, so the value is handed back after the engine is
        // gone.
        code = engine::Replayer::ExitCode(outcome);
    }
    return code;
}

}  // namespace flow
