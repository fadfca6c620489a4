#pragma once
// The title scene with its start chain, on a real headless engine and a real store in a
// temporary folder, against a real services host on loopback: a host over a fresh database
// of the test's backend that the game reaches as --services names one (with a clock the test
// moves and a log it reads), or the game's own embedded host. The engine can be made anew on
// the same data folder, as a later start of the game. Frames are the engine's own; in these
// fixed-frame runs every request's completion arrives in the frame after it was asked.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "HostTestSupport.h"
#include "SaveOnDisk.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "flow/GameSetup.h"
#include "core/SceneLookup.h"
#include "online/ClockService.h"
#include "online/Services.h"
#include "online/ServicesUrl.h"
#include "online/TimeServerList.h"
#include "server/AdminCommands.h"
#include "server/Storage.h"

namespace chaintest {

using nlohmann::json;

/// The chain's game: an engine on a data folder that outlives it.
class Game {
public:
    /// Starts a game on `dir` against `url` (nothing: the embedded host), reporting
    /// `version`; `timeServers` is the clock's setting ("local" by default).
    Game(const std::filesystem::path& dir, std::optional<online::ServicesUrl> url, const std::string& version = "0.1.0",
         const std::string& timeServers = "local", engine::SystemLanguage language = engine::SystemLanguage::English) {
        engine::EngineOptions options;
        options.version = version;
        options.language = language;
        engine = std::make_unique<engine::Engine>(options);
        auto opened = platform::PreferenceStore::Open(dir, flow::SaveOpenOptions());
        EXPECT_EQ(opened.status, platform::StoreOpenStatus::Ok) << opened.message;
        persistence::Prefs::Install(std::move(opened.store));
        flow::RegisterGame(*engine);
        online::InstallServices(*engine, dir, url.value_or(online::ServicesUrl::Embedded()));
        std::string error;
        online::ClockService::Install(*engine, dir, online::TimeServerList::FromText(timeServers, error));
    }
    ~Game() { engine.reset(); }

    void Title() { ASSERT_TRUE(engine->scenes().LoadSceneNow("Title")); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Step();
    }
    /// Runs frames until `done` holds (at most `frames` of them); true when it held.
    bool RunUntil(const std::function<bool()>& done, int frames = 240) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine->Step();
        }
        return done();
    }
    json Dump() { return engine->Service<engine::StateDump>().Build(); }
    json Chain() { return Dump()["chain"]; }
    std::string Status() { return Chain().value("status", ""); }
    bool Panel(const std::string& name) { return Chain()["panels"].value(name, false); }
    bool AtStart() { return Status() == "TOUCH TO START"; }
    /// Runs the chain until the title says "TOUCH TO START".
    bool ReachStart() {
        return RunUntil([this] { return AtStart(); });
    }

    /// Types into a field of the sign-in panel and clicks one of its buttons.
    void Fill(const std::string& name, const std::string& password) {
        core::FindSceneObject("NameField")->GetComponent<engine::ui::InputField>()->SetText(name);
        core::FindSceneObject("PasswordField")->GetComponent<engine::ui::InputField>()->SetText(password);
    }
    /// Clicks the button at `path`: an object's name, then a path below it.
    bool Click(const std::string& path) {
        const std::size_t slash = path.find('/');
        engine::GameObject* object = core::FindSceneObject(path.substr(0, slash));
        if (object && slash != std::string::npos) object = object->FindChild(path.substr(slash + 1));
        auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        return button && button->Click();
    }
    /// Runs until the sign-in panel asks, then signs in (or creates the account).
    bool SignInThroughThePanel(const std::string& name, const std::string& password, bool create) {
        if (!RunUntil([this] { return Panel("signInPanel"); })) {
            ADD_FAILURE() << "no sign-in panel: " << Chain().dump();
            return false;
        }
        Fill(name, password);
        return Click(create ? "signInPanel/Window/CreateButton" : "signInPanel/Window/SignInButton");
    }

    /// From "TOUCH TO START" through the consent and the boy into the first hunting ground
    /// with a new character; true once the game screen is up.
    bool NewCharacter() {
        Frames(60);  // the start control wakes after 0.8 s
        if (!Click("StartButton")) return false;
        Frames(2);
        for (const char* consent : {"Toggle_0", "Toggle_1"})
            if (engine::GameObject* toggle = core::FindSceneObject(consent))
                toggle->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
        for (const char* control : {"AgreeButton", "Boy", "ConfirmButton"}) {
            Frames(2);
            if (!Click(control)) return false;
        }
        if (!RunUntil([this] { return Dump()["scene"] == "Map"; }, 600)) return false;
        Frames(5);
        return true;
    }

    std::unique_ptr<engine::Engine> engine;
};

/// A services host over a fresh database of the test's backend, and a data folder for games.
class ChainTest : public ::testing::TestWithParam<hosttest::Backend> {
protected:
    void SetUp() override {
        database = std::make_unique<hosttest::TestDatabase>(GetParam());
        if (database->spec().empty() && GetParam() == hosttest::Backend::Postgres && hosttest::PostgresUrl().empty())
            GTEST_SKIP() << database->error();
        ASSERT_FALSE(database->spec().empty()) << database->error();
        auto opened = server::OpenStorage(database->spec(), 4);
        ASSERT_TRUE(opened.storage) << opened.error;
        server::HostConfig config;
        config.threads = 4;
        config.clock = [this] { return now += step; };
        config.log = log.Sink();
        host = std::make_unique<server::Host>(config, std::move(opened.storage));
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        // As an operator does before players come: the versions the host takes.
        ASSERT_EQ(Admin([](server::AdminCommands& a) { return a.SetMinimumVersion({"0.1.0"}); }), 0);
        url = online::ServicesUrl::Parse(host->url(), error);
        ASSERT_TRUE(url) << error;
        dir = SaveOnDisk::MakeTempDir("quorvale-chain");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        game.reset();  // its connection closes before the host stops
        host.reset();
        database.reset();
        std::error_code ignored;
        if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
    }

    /// Starts the game (again) on the data folder, at the title.
    Game& Start(const std::string& version = "0.1.0") {
        game.reset();
        game = std::make_unique<Game>(dir, url, version);
        game->Title();
        return *game;
    }
    /// An operator's command on the host's database.
    int Admin(const std::function<int(server::AdminCommands&)>& command) {
        std::ostringstream out, err;
        server::AdminCommands admin(
            host->storage(), [this] { return now.load(); }, out, err);
        return command(admin);
    }
    /// Log lines of the host that contain `text`.
    int LogLines(const std::string& text) {
        int n = 0;
        for (const std::string& line : log.Lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    /// Creates an account through a client of its own; returns its user id.
    std::string MakeAccount(const std::string& name) {
        server::ServicesClient client(host->url());
        const auto created = client.CreateAccount(name, hosttest::kPassword);
        EXPECT_TRUE(created.ok()) << created.error;
        return created.value.uid;
    }

    std::unique_ptr<hosttest::TestDatabase> database;
    std::atomic<std::int64_t> now{1'750'000'000'000};
    /// Milliseconds the host's clock moves at every look (0: it stands).
    std::atomic<std::int64_t> step{0};
    hosttest::CapturedLog log;
    std::unique_ptr<server::Host> host;
    std::optional<online::ServicesUrl> url;
    std::filesystem::path dir;
    std::unique_ptr<Game> game;
};

}  // namespace chaintest
