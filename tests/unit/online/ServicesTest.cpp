// The services of a run against a real services host on loopback (both backends), driven by
// the real engine loop: completions reach the frame thread in the next frame, nothing that
// needs a session is sent without one, a level-up sends its analytics event and writes the
// progress log under the signed-in account, and a host that cannot be reached or started
// answers with failures. Without services a level-up still works.
#include <fstream>
#include <string>
#include <vector>

#include "../persistence/SaveFixture.h"
#include "HostTestSupport.h"
#include "online/Account.h"
#include "online/AccountIdFile.h"
#include "online/HostConnection.h"
#include "online/Services.h"
#include "platform/Analytics.h"
#include "platform/DocumentDatabase.h"
#include "player/Player.h"
#include "server/Storage.h"

namespace {

using nlohmann::json;
namespace api = server::api;

// Each test gets its own database and host, with the services installed into the engine of the
// save fixture. A test can so drive the game's side frame by frame and read the host's storage
// directly to see what arrived.
class ServicesTest : public SaveTest, public ::testing::WithParamInterface<hosttest::Backend> {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        database = std::make_unique<hosttest::TestDatabase>(GetParam());
        // Only a Postgres backend with no address configured is skipped. An empty spec in any
        // other case is a failure, caught by the assertion below.
        if (database->spec().empty() && GetParam() == hosttest::Backend::Postgres && hosttest::PostgresUrl().empty())
            GTEST_SKIP() << database->error();
        ASSERT_FALSE(database->spec().empty()) << database->error();
        auto opened = server::OpenStorage(database->spec(), 4);
        ASSERT_TRUE(opened.storage) << opened.error;
        server::HostConfig config;
        config.threads = 4;
        config.log = [](std::string_view) {};
        host = std::make_unique<server::Host>(config, std::move(opened.storage));
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        // No port is configured above, so the address has to be asked of the host once it has
        // started.
        auto url = online::ServicesUrl::Parse(host->url(), error);
        ASSERT_TRUE(url) << error;
        online::InstallServices(engine, dir, *url);
    }
    void TearDown() override {
        // The connection closes before the host stops.
        online::Services::Uninstall(engine);
        host.reset();
    }

    online::HostConnection& Connection() { return *online::Services::Connection(); }
    // Refers to the running account's own field, so it names the new account only once SignIn has
    // assigned it.
    const std::string& Uid() { return online::Services::CurrentAccount()->userId; }
    /// Runs frames until `done` holds.
    bool Until(const std::function<bool()>& done) {
        // The condition is checked before each frame, so one that already holds costs no frame,
        // and at most 50 frames run.
        for (int i = 0; i < 50 && !done(); ++i) engine.Step();
        return done();
    }
    /// Signs in through the connection as a new account and makes it the running one.
    void SignIn() {
        bool done = false;
        Connection().CreateAccount("Kit", hosttest::kPassword, "Kit", [&](const auto& r) { ASSERT_TRUE(r.ok()); });
        // Asked without waiting for the answer to CreateAccount, so this relies on the connection
        // carrying out requests in the order they were asked.
        Connection().RequestCode("Kit", hosttest::kPassword, [&](const server::ClientResult<api::AuthCode>& code) {
            // A failed assertion in a completion leaves only that completion. `done` then stays
            // false and the wait at the end of SignIn fails too.
            ASSERT_TRUE(code.ok()) << code.error;
            // Nested because the code exists only in the answer to RequestCode.
            Connection().OpenSession(code.value.code, [&](const server::ClientResult<api::Session>& s) {
                ASSERT_TRUE(s.ok()) << s.error;
                *online::Services::CurrentAccount() = online::Account{s.value.uid, s.value.displayName, true};
                // Set after the account is assigned, so Uid() is valid as soon as the wait ends.
                done = true;
            });
        });
        ASSERT_TRUE(Until([&] { return done; }));
    }
    // Turns the asynchronous Get into a plain call by running frames until its completion has
    // copied the snapshot. Without an answer in that time the default snapshot comes back, so
    // callers check `exists` first.
    platform::DocumentSnapshot Read(const std::string& path) {
        platform::DocumentSnapshot got;
        bool done = false;
        online::Services::Documents()->Get(path, [&](const platform::DocumentSnapshot& s) {
            got = s;
            done = true;
        });
        Until([&] { return done; });
        return got;
    }
    /// A level 1 character one step from level 2, with a worn Wooden Sword in its items.
    player::Player& ReadyToLevel() {
        persistence::Database& db = Record();
        db.DataLoad(0);
        Items().DatabaseLoad();
        Items().DataReset();
        // With the rest of the record reset, positions 6 and 7 become 1 and 300. The progress log
        // later shows this as "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,".
        Items()._data[6] = 1;
        Items()._data[7] = 300;
        Items().DatabaseSave();
        db.SetLv(1);
        db.SetHp(10);
        // Experience 4 is enough at level 1, so the next frame brings level 2.
        db.SetExp(4);
        // Cash, coin, dice and map get different values, so a mix-up between fields shows in the
        // progress log.
        db.SetCash(12);
        db.SetCoin(3400);
        db.SetDice(5);
        db.map = 108;
        // The player comes last, so that it finds the finished character whenever it first reads
        // the record.
        return *engine::GameObject::Create("Player")->AddComponent<player::Player>();
    }
    // Reads the host's storage right after Flush with no frame between, so the events must have
    // arrived by the time Flush returns. The newest event comes first.
    std::vector<server::EventRow> Events() {
        online::Services::Analytics()->Flush();
        return host->storage().ListEvents(Uid(), 10).value;
    }

    // Declared before the host and so destroyed after it, because the host's storage is open on
    // this database.
    std::unique_ptr<hosttest::TestDatabase> database;
    std::unique_ptr<server::Host> host;
    std::string error_;
};

TEST_P(ServicesTest, CompletionsRunOnTheFrameThreadInTheNextFrame) {
    SignIn();
    bool done = false;
    online::Services::Documents()->Set("cloud/" + Uid(), json{{"a", 1}},
                                       [&](const platform::DocumentResult& r) { done = r.ok; });
    // Even a quick answer from the host may not run the completion inside the call; it waits for a
    // frame.
    EXPECT_FALSE(done);
    engine.Step();
    EXPECT_TRUE(done) << "a fixed-frame run hands it over at the next frame";
    EXPECT_EQ(Read("cloud/" + Uid()).fields, (json{{"a", 1}}));
}

TEST_P(ServicesTest, NothingThatNeedsASessionIsSentWithoutOne) {
    server::ClientResult<platform::DocumentSnapshot> got;
    Connection().Read("version/version", [&](const auto& r) { got = r; });
    engine.Step();
    EXPECT_FALSE(got.ok());
    // The exact error tells the connection's own refusal from a host that failed or could not be
    // reached.
    EXPECT_EQ(got.error, online::HostConnection::kNotSignedIn);
    // Events wait for a session, then go out.
    online::Services::Analytics()->LogEvent("level_up", {{"level", std::int64_t{4}}});
    SignIn();
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].params, (json{{"level", 4}}));
}

TEST_P(ServicesTest, EachLevelUpSendsOneAnalyticsEvent) {
    SignIn();
    ReadyToLevel();
    engine.Step();  // level 2
    // Experience 9 is enough at level 2 for the second level-up. The frame after it adds none,
    // which shows that no event is sent twice.
    Record().SetExp(9);
    engine.Step();  // level 3
    engine.Step();  // no level-up
    auto events = Events();
    ASSERT_EQ(events.size(), 2u);
    // Reversed to oldest first, so index 0 holds level 2 and index 1 holds level 3, matching 2 + i
    // below.
    std::reverse(events.begin(), events.end());  // newest first
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].name, "level_up");
        EXPECT_EQ(events[i].params, (json{{"character", 0}, {"level", 2 + i}}));
    }
}

TEST_P(ServicesTest, ALevelUpWritesTheProgressLog) {
    SignIn();
    player::Player& p = ReadyToLevel();
    const std::int32_t attackBefore = 3;  // level 1 with the Wooden Sword
    engine.Step();
    ASSERT_EQ(Record().Lv(), 2);
    engine.Step();

    auto account = Read("userlogs/" + Uid());
    ASSERT_TRUE(account.exists);
    EXPECT_EQ(account.fields, (json{{"uid", Uid()}}));
    EXPECT_EQ(Record().log, "log");

    // The path ends in the level reached, padded to three digits: level 2 in slot 0 gives
    // slot_0/002.
    auto level = Read("userlogs/" + Uid() + "/slot_0/002");
    ASSERT_TRUE(level.exists);
    json f = level.fields;
    EXPECT_TRUE(platform::DocumentDatabase::IsTimestamp(f["date"]));
    // The date differs from run to run, so only its form is checked and the rest is compared
    // exactly.
    f.erase("date");
    EXPECT_EQ(f, (json{{"cash", 12},
                       {"coin", 3400},
                       {"dice", 5},
                       {"map", 108},
                       {"level", 2},
                       {"attack", attackBefore},
                       {"equip", {{"equip3", "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,"}}}}));
    EXPECT_GT(p.attack, attackBefore);  // the new level's attack comes after the log
    // Reopening reads the save from disk, which proves the marker was stored and not just held in
    // memory.
    ReopenStore();
    EXPECT_EQ(store().GetString("log"), "log");
}

TEST_P(ServicesTest, AHostThatCannotBeReachedAnswersWithFailuresSoon) {
    // Takes the place of the connection made in SetUp. Nothing is expected to listen on port 1, so
    // the attempt fails although the test's host is running.
    online::Services::Install(engine, dir, *online::ServicesUrl::Parse("http://127.0.0.1:1", error_));
    server::ClientResult<api::Health> health;
    Connection().CheckHealth([&](const auto& r) { health = r; });
    // One frame has to be enough: the failure must arrive within it, whatever tries the connection
    // makes.
    engine.Step();
    EXPECT_EQ(health.status, 0);
    EXPECT_EQ(health.error, "unreachable");
}

INSTANTIATE_TEST_SUITE_P(Backends, ServicesTest,
                         ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

TEST(ServicesWithoutHost, TheGamesOwnHostThatCannotStartSaysWhy) {
    engine::Engine engine{engine::EngineOptions{}};
    const std::filesystem::path dir = SaveOnDisk::MakeTempDir("quorvale-nohost");
    std::filesystem::create_directories(dir / "services.db");  // a folder where its file should be
    // Without an address the game starts a host of its own on a database in `dir`.
    online::InstallServices(engine, dir);
    server::ClientResult<api::Health> health;
    // A connection exists even though its host could not start, and the reason reaches the caller
    // through the usual completion.
    online::Services::Connection()->CheckHealth([&](const auto& r) { health = r; });
    engine.Step();
    EXPECT_FALSE(health.ok());
    EXPECT_NE(health.message.find("cannot start"), std::string::npos) << health.message;
    // The services go before the folder they work in is removed.
    online::Services::Uninstall(engine);
    std::filesystem::remove_all(dir);
}

TEST(ServicesWithoutHost, ALevelUpStillWorks) {
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-nohost"};
    save.Open();
    engine::GameObject* go = engine::GameObject::Create("Database");
    auto* db = go->AddComponent<persistence::Database>();
    go->AddComponent<persistence::ItemDatabase>();
    db->DataLoad(0);
    db->SetLv(1);
    db->SetExp(4);
    engine::GameObject::Create("Player")->AddComponent<player::Player>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(db->Lv(), 2);
    // The marker stays empty because no progress log was written.
    EXPECT_EQ(db->log, "");
    // Both are null without services, so code that uses them must check first.
    EXPECT_EQ(online::Services::Documents(), nullptr);
    EXPECT_EQ(online::Services::Analytics(), nullptr);
}

TEST(AccountIdFile, AnIdOfEarlierVersionsIsReadWhereItIsLegible) {
    SaveOnDisk save{"quorvale-id"};
    const std::string id = "local-0123456789abcdef0123456789abcdef";
    // In turn: a plain id, one wrapped in a byte order mark, spaces, a line end and a control
    // byte, one cut to 20 characters, and text that is no id. Only the first two give the id back.
    const std::pair<std::string, std::string> cases[] = {
        {id + "\n", id},
        {"\xef\xbb\xbf  " + id + "\r\n\x01", id},
        {id.substr(0, 20), ""},
        {"../../etc\n", ""},
    };
    for (const auto& [text, expected] : cases) {
        // Binary mode keeps the bytes as listed, and the temporary stream closes at the end of the
        // statement, so the text is on disk before Read opens the file.
        std::ofstream(save.dir() / online::AccountIdFile::kFileName, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(online::AccountIdFile::Read(save.dir()), expected) << text;
    }
    std::filesystem::remove(save.dir() / online::AccountIdFile::kFileName);
    // A missing file gives the same empty id as one that is not legible.
    EXPECT_EQ(online::AccountIdFile::Read(save.dir()), "");
}

}  // namespace
