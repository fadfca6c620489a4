/*
 * Takes the program from its command line to an exit code. RunGame parses the options into a
 * LaunchOptions and checks them; a content check or a replay then leaves through its own function
 * before the save folder is locked. A normal play goes on to lock that folder, create the engine,
 * let InstallGame fill it, attach the script if there is one and run the main loop. A stage that
 * cannot go on returns its code at once, so later stages can rely on what earlier ones checked.
 * After the loop the record is ended, then the save is closed, and the exit code is picked last.
 */
#include "flow/GameLauncher.h"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>

#include <CLI/CLI.hpp>

#include "core/PlayerLanguage.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/automation/Script.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/render/Renderer.h"
#include "engine/replay/Recorder.h"
#include "flow/ContentCheck.h"
#include "flow/GameSetup.h"
#include "flow/PlayRecording.h"
#include "flow/ReplayRun.h"
#include "flow/StoreProblem.h"
#include "online/ServicesUrl.h"
#include "online/TimeServerList.h"
#include "persistence/Settings.h"
#include "platform/DataDirLock.h"
#include "platform/PreferenceStore.h"
#include "ui/DisplaySettings.h"
#include "ui/DeviceWatch.h"

namespace flow {
namespace {

// The options as typed, before they are checked. An optional marks a field where "not given" must
// differ from a given value, so an empty --data-dir can be refused and an empty --lang is still
// passed on. The plain strings treat empty as not given.
struct LaunchOptions {
    bool headless = false;
    bool checkContent = false;
    bool offscreen = false;
    bool dev = false;
    bool verbose = false;
    bool fullscreen = false;
    std::optional<std::string> dataDir;
    std::string script;
    std::optional<std::string> lang;
    std::optional<std::string> seed;
    std::string scene;
    std::optional<std::string> timeServers;
    std::string contentDir;
    std::optional<std::string> services;
    std::optional<std::string> size;
    std::string replay;
    // Optional because 0 is a valid second to stop at.
    std::optional<double> replayTo;
};

/// Reads "2560x1440" (each side 16 to 7680 pixels).
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    // The first x splits the text: "2560x1440" gives "2560" and "1440". A second x stays in the
    // right part, where from_chars stops at it, so "640x480x2" is refused by the end check below.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    const std::string_view ws = text.substr(0, x), hs = text.substr(x + 1);
    const auto [we, wErr] = std::from_chars(ws.data(), ws.data() + ws.size(), w);
    const auto [he, hErr] = std::from_chars(hs.data(), hs.data() + hs.size(), h);
    // Both ends must be reached, so trailing characters as in "800x600px" are refused. An empty
    // side or a number too large for int comes back as an error code.
    if (wErr != std::errc() || hErr != std::errc() || we != ws.data() + ws.size() || he != hs.data() + hs.size())
        return std::nullopt;
    // A leading minus passes from_chars for int, so this range is also what turns negative sizes
    // away. The limits are 16 to 7680 across and 9 to 4320 down.
    if (w < 16 || h < 9 || w > 7680 || h > 4320) return std::nullopt;
    return std::make_pair(w, h);
}

/// Where the game's files are: share/quorvale beside an installed executable
/// (<prefix>/bin/quorvale reads <prefix>/share/quorvale/content), else the source tree the
/// game was built from.
std::filesystem::path GameFiles() {
    std::error_code error;
    // canonical follows links, so a link to the executable from another folder still leads to the
    // share folder of the real one. A failure sets error instead of throwing, and the source tree
    // is used.
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = exe.parent_path() / QUORVALE_SHARE_FROM_BIN;
        if (std::filesystem::is_directory(installed / "content", error)) return installed.lexically_normal();
    }
    return QUORVALE_SOURCE_DIR;
}

engine::EngineMode ModeOf(const LaunchOptions& o) {
    if (o.offscreen) return engine::EngineMode::Offscreen;
    if (o.headless) return engine::EngineMode::Headless;
    return engine::EngineMode::Window;
}

}  // namespace

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
    // from_chars alone would take a leading '-' for a signed type only, but checking the
    // characters first keeps "+1", " 1" and "1e3" out as well.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    std::uint64_t value = 0;
    // With digits only, overflow is the failure left: 18446744073709551615 is read,
    // 18446744073709551616 gives result_out_of_range and no seed. Leading zeros are accepted, so
    // "007" is 7.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int RunGame(int argc, char** argv) {
    // A file-size limit turns into a failed write, which the save reports and retries,
    // instead of a signal that ends the game with everything since the last save.
    std::signal(SIGXFSZ, SIG_IGN);
    // The parser holds references to these fields and writes them during parse, so this object has
    // to be declared before it and outlive it.
    LaunchOptions o;
    CLI::App cli{"Quorvale, a side-scrolling action role-playing game"};
    cli.add_flag("--headless", o.headless, "no window and no sound; frames of exactly 1/60 s");
    cli.add_flag("--offscreen", o.offscreen, "like --headless, but frames are drawn in memory (for screenshots)");
    cli.add_option("--data-dir", o.dataDir, "folder of the save (default $XDG_DATA_HOME/quorvale)");
    cli.add_option("--seed", o.seed, "seed of every random draw");
    cli.add_option("--script", o.script, "automation script to play; the exit code tells whether it held");
    cli.add_option("--lang", o.lang, "language of the texts: ko or en (default: the desktop's)");
    cli.add_option("--scene", o.scene, "scene to start in (development)");
    cli.add_option("--content-dir", o.contentDir,
                   "folder of the game's content (default: share/quorvale/content of the installed game)");
    cli.add_flag("--dev", o.dev, "development mode (script 'set', development switches)");
    cli.add_flag("--verbose", o.verbose, "diagnostic log on stderr");
    cli.add_flag("--fullscreen", o.fullscreen, "start in fullscreen (F11 toggles)");
    cli.add_option("--size", o.size, "size of the window, or of the frame with --offscreen, in pixels (WIDTHxHEIGHT)")
        ->type_name("WxH");
    cli.add_option("--time-servers", o.timeServers,
                   "daytime servers of the clock, in order: host[:port],... ('local' is the game's own)")
        ->type_name("LIST");
    cli.add_option("--services", o.services,
                   "the services host to sign in to, http://HOST:PORT or https://HOST[:PORT] (default: the game's own)")
        ->type_name("URL");
    cli.add_option("--replay", o.replay,
                   "play a record of a play (replays/*.qvr beside the save, or a bug report's record.qvr) "
                   "back and check it against its checkpoints; exit 0 when it is faithful")
        ->type_name("FILE");
    cli.add_option("--replay-to", o.replayTo,
                   "with --replay: stop at this second of the play and keep the window open on it "
                   "(or write the state dump there, headless)")
        ->type_name("SECONDS")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--check-content", o.checkContent,
                 "build every scene, map and table without running them, print every problem, exit 1 on any");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here as an exception, with exit code 0. CLI11's own codes for the
        // errors are folded into 2, the code for a malformed command line.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (o.headless && o.offscreen) {
        std::cerr << "quorvale: choose one of --headless and --offscreen\n";
        return 2;
    }
    // An empty name is refused here because InstallGame takes an empty path to mean the default
    // folder, which is not what was asked for.
    if (o.dataDir && o.dataDir->empty()) {
        std::cerr << "quorvale: --data-dir needs a folder (it was given an empty name)\n";
        return 2;
    }
    std::optional<std::pair<int, int>> size;
    if (o.size) {
        size = ParseSize(*o.size);
        if (!size) {
            std::cerr << "quorvale: --size needs WIDTHxHEIGHT in pixels, such as 2560x1440 (16x9 to 7680x4320), not \""
                      << engine::EscapeControls(*o.size) << "\"\n";
            return 2;
        }
    }
    std::optional<std::uint64_t> seed;
    if (o.seed) {
        seed = ParseSeed(*o.seed);
        if (!seed) {
            std::cerr << "quorvale: --seed needs a whole number from 0 to 18446744073709551615, not \""
                      << engine::EscapeControls(*o.seed) << "\"\n";
            return 2;
        }
    }
    engine::Log::SetVerbose(o.verbose);
    // Kept apart from contentDir because the assets also come from here: --content-dir moves the
    // content only.
    const std::filesystem::path files = GameFiles();
    const std::filesystem::path contentDir =
        o.contentDir.empty() ? files / "content" : std::filesystem::path(o.contentDir);
    if (!std::filesystem::is_directory(contentDir)) {
        std::cerr << "quorvale: there is no content folder " << contentDir.string() << "\n";
        return 1;
    }
    engine::Log::Info("content from " + contentDir.string());
    if (o.checkContent) return RunContentCheck(std::cout, contentDir);
    if (o.replayTo && o.replay.empty()) {
        std::cerr << "quorvale: --replay-to needs --replay FILE\n";
        return 2;
    }
    if (!o.replay.empty()) {
        // These options would compete with what the record supplies, so the combination is refused
        // rather than one side being ignored.
        if (!o.script.empty() || o.dataDir || o.seed || o.lang || !o.scene.empty()) {
            std::cerr << "quorvale: a replay takes its save, seed, language and scene from the record; "
                         "--replay goes with --headless, --offscreen, --replay-to and --content-dir only\n";
            return 2;
        }
        return RunReplay({o.replay, ModeOf(o), o.replayTo, files / "assets", contentDir});
    }

    core::LanguageChoice language = core::ChooseLanguage(o.lang, [](const char* n) { return std::getenv(n); });
    if (!language.ok()) {
        std::cerr << "quorvale: " << language.error << "\n";
        return 2;
    }

    std::optional<online::TimeServerList> timeServers;
    if (o.timeServers) {
        std::string error;
        timeServers = online::TimeServerList::FromText(*o.timeServers, error);
        if (!timeServers) {
            std::cerr << "quorvale: --time-servers: " << error << "\n";
            return 2;
        }
    }

    online::ServicesUrl services = online::ServicesUrl::Embedded();
    if (o.services) {
        std::string error;
        const auto url = online::ServicesUrl::Parse(*o.services, error);
        if (!url) {
            std::cerr << "quorvale: --services: " << error << "\n";
            return 2;
        }
        services = *url;
    }

    // A malformed script stops the run before anything happens.
    std::optional<engine::Script> script;
    if (!o.script.empty()) {
        engine::ScriptParse parsed = engine::LoadScript(o.script, o.dev);
        if (!parsed.script) {
            for (const auto& e : parsed.errors) std::cerr << e << "\n";
            return 2;
        }
        script = std::move(parsed.script);
    }

    // One game per save: a second copy on the same folder stops here, before any window.
    // Absolute, so that every message names the folder whatever the working directory was.
    std::error_code ec;
    const std::filesystem::path given =
        o.dataDir ? std::filesystem::path(*o.dataDir) : platform::PreferenceStore::DefaultDataDir();
    // absolute can fail, for instance when the working directory no longer exists. The path is
    // then used as given, so the lock and the messages still have one.
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    const std::filesystem::path dataDir = ec ? given : absolute.lexically_normal();
    // The lock object lives until RunGame returns. It is declared before the engine, so the engine
    // is destroyed first, while the lock object still exists.
    auto lock = platform::DataDirLock::Acquire(dataDir, true);
    if (lock.outcome == platform::DataDirLock::Outcome::HeldByOther) {
        std::cerr << "quorvale: another copy of the game"
                  << (lock.holder ? " (process " + std::to_string(lock.holder) + ")" : std::string())
                  << " is already using the save in " << dataDir.string()
                  << "; close it first, or start this one with another --data-dir\n";
        return 4;
    }
    // Only a lock held by another copy ends the run. When locking is not possible at all, the play
    // goes on and the log names the cause.
    if (lock.outcome == platform::DataDirLock::Outcome::Unavailable)
        engine::Log::Info("the save folder is not locked: " + lock.error);

    engine::EngineMode mode = ModeOf(o);
    if (mode == engine::EngineMode::Window && !engine::Renderer::DisplayAvailable()) {
        std::cerr << "quorvale: no display found; run with --headless (no window) or --offscreen "
                     "(draws in memory, for screenshots)\n";
        return 1;
    }

    // The window opens as the player left it; the command line has the last word.
    persistence::Settings playerSettings = persistence::Settings::Load(dataDir);
    engine::EngineOptions options;
    // Saved display settings go in first and the lines below overwrite them. With 1280x720 saved
    // and --size 1920x1080 given, the window size becomes 1920x1080.
    ui::DisplaySettings::FromJson(playerSettings.Section("display")).ApplyTo(options);
    options.mode = mode;
    options.language = language.language;
    // The flag can only turn fullscreen on; without it the saved choice stands.
    if (o.fullscreen) options.fullscreen = true;
    if (size) {
        options.window.width = options.offscreenWidth = size->first;
        options.window.height = options.offscreenHeight = size->second;
    }
    options.assetDir = files / "assets";
    options.contentDir = contentDir;
    std::unique_ptr<engine::Engine> started;
    try {
        started = std::make_unique<engine::Engine>(options);
    } catch (const std::exception& e) {
        std::cerr << "quorvale: " << e.what() << "\n";
        return 1;
    }
    engine::Engine& engine = *started;

    GameSettings settings;
    settings.dataDir = dataDir;
    settings.development = o.dev;
    // random_device gives an unsigned int, so a drawn seed is usually 32 bits wide while --seed
    // accepts 64. InstallGame logs the value, so the same seed can be given again with --seed.
    settings.seed = seed ? *seed : std::random_device{}();
    settings.firstScene = o.scene;
    settings.timeServers = std::move(timeServers);
    settings.services = services;
    settings.playerSettings = std::move(playerSettings);
    settings.record = true;
    // InstallGame has already explained its failure on stderr, and its code becomes the exit code.
    // The main loop never ran, so the closing steps are skipped.
    if (int failure = InstallGame(engine, settings); failure != 0) return failure;

    std::unique_ptr<engine::ScriptRunner> runner;
    if (script) {
        // The runner takes the script over and is attached after the first scene is loaded and
        // before the main loop starts.
        runner = std::make_unique<engine::ScriptRunner>(engine, std::move(*script), std::cerr);
        runner->Attach();
    }
    try {
        engine.Run();
    } catch (const std::exception& e) {
        // The frame cannot finish and the state may be half changed: nothing more is saved
        // (the last commit stands), the record ends here and a report keeps what happened.
        const std::string what = std::string("an exception ended a frame: ") + e.what();
        // Returning from here bypasses CloseSave, which keeps the half-changed state from being
        // written by a last retry or backup.
        const auto report = engine.Service<engine::Recorder>().KeepCrashReport(what);
        std::cerr << "quorvale: the game stopped on an error it did not expect (" << e.what() << ")"
                  << (report ? "; a bug report was kept in " + report->string() : std::string()) << "\n";
        return 6;
    }
    ui::DeviceWatch::Close(engine);
    PlayRecording::End(engine, runner ? "the script ended" : "quit");
    const bool saved = CloseSave(engine);
    // CloseSave has run by now whatever the script's result. A failed script outranks an unusable
    // save (3), which outranks lost progress (5): a script ending with 1 while the last save also
    // failed returns 1.
    if (runner && runner->exitCode() != 0) return runner->exitCode();
    // The player left without a usable save: say so to whoever started the game.
    if (StoreProblem::Unresolved()) return 3;
    return saved ? 0 : 5;
}

}  // namespace flow
