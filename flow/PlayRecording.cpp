/*
 * Starts and ends the record of a play and brings up bug reports left by earlier ones. Begin
 * prepares the folders, picks a file name, gathers the header that a replay needs, opens the log
 * and hands everything to the Recorder service; End finishes that recorder and closes the log.
 * Separately, Announce collects the marked reports through FindUnannounced, prints them and stores
 * them in the EarlierReports service.
 */
#include "flow/PlayRecording.h"

#include <unistd.h>

#include <fstream>
#include <iostream>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/replay/CrashGuard.h"
#include "engine/replay/RecordRotation.h"
#include "engine/replay/RecordText.h"
#include "engine/replay/Recorder.h"
#include "engine/replay/Recording.h"
#include "flow/GameSetup.h"
#include "flow/StateCheck.h"
#include "persistence/SaveSnapshot.h"
#include "persistence/Settings.h"
#include "platform/PreferenceStore.h"

namespace flow {
namespace fs = std::filesystem;

namespace {

// These words go into the record's header as plain text.
const char* ModeName(engine::EngineMode mode) {
    switch (mode) {
        case engine::EngineMode::Window: return "window";
        case engine::EngineMode::Headless: return "headless";
        case engine::EngineMode::Offscreen: return "offscreen";
    }
    return "?";
}

// The private folder `name` of the data folder (made 0700 when missing).
fs::path Folder(const fs::path& dataDir, const char* name, std::string& error) {
    // Errors from making the folder or setting its permissions are not examined one by one. The
    // result depends on whether a directory stands there at the end; if not, `error` is filled and
    // an empty path is returned.
    const fs::path folder = dataDir / name;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    if (!fs::is_directory(folder)) {
        error = "cannot make " + folder.string();
        return {};
    }
    return folder;
}

}  // namespace

nlohmann::json PlayRecording::Header(engine::Engine& e, const GameSettings& settings) {
    // RunReplay looks up version, seed, language, development and scene under these same keys, so
    // a key renamed here must be renamed there too. An empty first scene is written as
    // kFirstScene, so the record names the scene that was meant.
    return {{"game", "Quorvale"},
            {"version", e.options().version},
            {"seed", settings.seed},
            {"language", e.options().language == engine::SystemLanguage::Korean ? "ko" : "en"},
            {"development", settings.development},
            {"scene", settings.firstScene.empty() ? kFirstScene : settings.firstScene},
            {"mode", ModeName(e.options().mode)},
            {"started", engine::RecordText::UtcNow()}};
}

void PlayRecording::Begin(engine::Engine& e, const GameSettings& settings, const fs::path& dataDir,
                          platform::PreferenceStore& store) {
    std::string error;
    const fs::path records = Folder(dataDir, kRecords, error);
    // The reports folder is tried only after the records folder succeeded, so the one check below
    // covers both and `error` still tells of the first failure.
    const fs::path reports = records.empty() ? fs::path() : Folder(dataDir, kReports, error);
    if (reports.empty()) {
        engine::Log::Warning("this play is not recorded: " + error);
        return;
    }
    // One play a process, so the name is new; a number is added should it not be.
    const std::string base = "play-" + engine::RecordRotation::Stamp() + "-" + std::to_string(::getpid());
    std::string name = base;
    std::error_code ec;
    // The second candidate ends in "-2", the next in "-3", and the search gives up after "-99". A
    // failing existence test counts as "not there" and ends the loop.
    for (int n = 2; fs::exists(records / (name + engine::Recording::kExtension), ec) && n < 100; ++n)
        name = base + "-" + std::to_string(n);
    engine::RecorderSettings r;
    r.file = records / (name + engine::Recording::kExtension);
    r.log = records / (name + ".log");
    r.reports = reports;
    r.header = Header(e, settings);
    // The save is taken before recording starts, because a replay has to begin from the values
    // this play began with.
    r.header["save"] = persistence::SaveSnapshot::Take(store);
    // The player's settings change what keys and controls do, so a replay takes them too.
    r.header["settings"] = e.Service<persistence::Settings>().ForRecord();
    r.stateCheck = [](const nlohmann::json& state) { return StateCheck::Problems(state); };
    r.onReport = [](const fs::path& folder, const std::string& what) {
        std::cerr << "quorvale: a bug report was kept in " << folder.string() << " (" << what << ")\n";
    };
    // A log that cannot be opened does not stop the record: its path is cleared and the recorder
    // starts without one. This has to come before `r` is moved away below.
    if (!engine::Log::SetFile(r.log)) r.log.clear();
    if (!e.Service<engine::Recorder>().Start(e, std::move(r), error)) {
        engine::Log::Warning("this play is not recorded: " + error);
        // The log was already switched to this play's file, so it is detached again when the
        // recorder fails to start.
        engine::Log::SetFile({});
        return;
    }
    // Pruning waits until the recorder runs, so that the current file can be passed along with the
    // limits of 5 plays and 64 MiB. The path comes from the recorder because `r` has been moved
    // from.
    engine::RecordRotation::PruneRecords(records, {kKeepPlays, kMaxPlayBytes}, e.Service<engine::Recorder>().file());
}

void PlayRecording::End(engine::Engine& e, const std::string& reason) {
    // The recorder finishes while the log file is still set, so anything logged during that step
    // can still reach it.
    e.Service<engine::Recorder>().Finish(reason);
    engine::Log::SetFile({});
}

std::vector<PlayRecording::Unannounced> PlayRecording::FindUnannounced(const fs::path& dataDir) {
    std::vector<Unannounced> out;
    for (const fs::path& folder : engine::RecordRotation::Unannounced(dataDir / kReports)) {
        // "a fault" stays as the description when report.txt cannot be opened or has no "what
        // happened: " line.
        Unannounced u{folder, "a fault"};
        std::ifstream text(folder / "report.txt");
        std::string line;
        while (std::getline(text, line))
            if (line.rfind("what happened: ", 0) == 0) {
                // Keeps only the text after the prefix; the first matching line wins.
                u.what = line.substr(std::string("what happened: ").size());
                break;
            }
        out.push_back(std::move(u));
    }
    return out;
}

void PlayRecording::Announce(engine::Engine& e, const fs::path& dataDir) {
    std::vector<Unannounced> found = FindUnannounced(dataDir);
    for (const Unannounced& u : found) {
        std::cerr << "quorvale: an earlier play kept a bug report in " << u.folder.string() << " (" << u.what
                  << "); nothing was sent anywhere\n";
        std::error_code ec;
        // The mark goes only after the report has been printed, so a start that dies earlier
        // mentions it again next time. A failed removal is ignored and has the same effect.
        fs::remove(u.folder / engine::CrashGuard::kNewMark, ec);
    }
    // Moved last, since the loop above still reads the list; it replaces whatever the service
    // held.
    e.Service<EarlierReports>().reports = std::move(found);
}

}  // namespace flow
