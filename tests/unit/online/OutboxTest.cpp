// The game's connection while its host is away, against a real host on loopback (both
// backends) that is stopped and started again on the same port: analytics events and the
// progress log that could not be sent wait in a private file beside the save, a newer write
// of a document replaces the waiting one, a write whose caller waits for the answer is that
// caller's, and everything goes out once the host answers again under the same account (not
// under another one), even from the next run of the game.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "HostTestSupport.h"
#include "online/HostConnection.h"
#include "online/Outbox.h"
#include "server/OpenStorage.h"

namespace {

using nlohmann::json;
namespace api = server::api;
namespace fs = std::filesystem;

class OutboxTest : public hosttest::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir = fs::temp_directory_path() / ("quorvale_outbox_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        port = host->port();
    }
    void TearDown() override {
        connection.reset();
        HostTest::TearDown();
        if (!dir.empty()) fs::remove_all(dir);
    }

    void Connect() {
        connection.reset();
        std::string error;
        online::ConnectionOptions options;
        options.url = *online::ServicesUrl::Parse("http://127.0.0.1:" + std::to_string(port), error);
        options.dataDir = dir;
        options.attempts = 2;
        options.backoff = std::chrono::milliseconds(1);
        options.log = [](std::string_view) {};
        connection = std::make_unique<online::HostConnection>(std::move(options));
    }
    /// Waits for everything asked, then runs the completions (the frame thread's part).
    void Finish() {
        connection->WaitIdle();
        connection->RunCompletions();
    }
    /// Makes the account `name` and signs the connection in as it.
    api::Session SignIn(const std::string& name) {
        api::Session session;
        connection->CreateAccount(name, hosttest::kPassword, name, [](const auto& r) { EXPECT_TRUE(r.ok()) << r.error; });
        connection->RequestCode(name, hosttest::kPassword, [&](const server::ClientResult<api::AuthCode>& code) {
            ASSERT_TRUE(code.ok()) << code.error;
            connection->OpenSession(code.value.code, [&](const auto& s) { session = s.value; });
        });
        Finish();
        Finish();
        EXPECT_FALSE(session.uid.empty());
        return session;
    }
    /// Stops the host; the connection's open socket is dropped first, as a host that goes
    /// away does.
    void StopHost() {
        connection->Run([](server::ServicesClient& c) { c.Cancel(); });
        Finish();
        host.reset();
    }
    void StartHost() {
        auto opened = server::OpenStorage(database->spec(), 4);
        ASSERT_TRUE(opened.storage) << opened.error;
        server::HostConfig config;
        config.threads = 4;
        config.port = port;
        config.clock = [this] { return now.load(); };
        config.log = log.Sink();
        host = std::make_unique<server::Host>(config, std::move(opened.storage));
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
    }
    std::size_t EventsOf(const std::string& uid) { return host->storage().ListEvents(uid, 10).value.size(); }
    json Fields(const std::string& path) {
        json fields;
        connection->Read(path, [&](const auto& r) { fields = r.value.exists ? r.value.fields : json(); });
        Finish();
        return fields;
    }
    fs::path File() const { return dir / online::Outbox::kFileName; }

    fs::path dir;
    int port = 0;
    std::unique_ptr<online::HostConnection> connection;
};

TEST_P(OutboxTest, WhatTheHostCouldNotTakeWaitsBesideTheSaveUntilItAnswersTheSameAccount) {
    Connect();
    // An event made before any sign-in waits, also in the file, and goes with the first session.
    connection->AddEvent("level_up", json{{"level", 2}});
    Finish();
    EXPECT_EQ(connection->Waiting(), 1u);
    EXPECT_TRUE(fs::exists(File()));
    const api::Session kit = SignIn("Kit");
    EXPECT_EQ(EventsOf(kit.uid), 1u);
    EXPECT_EQ(connection->Waiting(), 0u);
    EXPECT_FALSE(fs::exists(File())) << "nothing waits, so nothing is kept";

    StopHost();
    const std::string log = "userlogs/" + kit.uid + "/slot_0/003";
    connection->AddEvent("level_up", json{{"level", 3}});
    connection->Set(log, json{{"level", 3}});
    connection->Set(log, json{{"level", 33}});  // the newer write takes the older one's place
    platform::DocumentResult watched{true, {}};
    connection->Set("cloud/" + kit.uid, json{{"a", 1}}, [&](const platform::DocumentResult& r) { watched = r; });
    Finish();
    EXPECT_FALSE(watched.ok) << "a caller that waits for the answer hears of the failure";
    EXPECT_EQ(connection->Waiting(), 2u);
    ASSERT_TRUE(fs::exists(File()));
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // The game ends while the host is away; the next run finds the host back.
    connection.reset();
    StartHost();
    Connect();
    const api::Session bea = SignIn("Bea");
    EXPECT_EQ(EventsOf(bea.uid), 0u) << "another account's events stay where they are";
    EXPECT_EQ(connection->Waiting(), 2u);
    connection->CloseSession([](const auto&) {});
    connection->ResumeSession(kit.token, [](const auto& r) { EXPECT_TRUE(r.ok()) << r.error; });
    Finish();
    EXPECT_EQ(connection->Waiting(), 0u);
    EXPECT_EQ(EventsOf(kit.uid), 2u);
    EXPECT_EQ(Fields(log), (json{{"level", 33}}));
    EXPECT_TRUE(Fields("cloud/" + kit.uid).is_null()) << "the watched write was not made behind its caller's back";
    EXPECT_FALSE(fs::exists(File()));
}

TEST_P(OutboxTest, AWriteAskedForLaterIsNotOverwrittenByTheOneThatWaited) {
    Connect();
    const api::Session kit = SignIn("Kit");
    const std::string path = "userlogs/" + kit.uid + "/slot_0/004";
    StopHost();
    connection->Set(path, json{{"level", 4}});
    Finish();
    ASSERT_EQ(connection->Waiting(), 1u);
    StartHost();
    // The host is back and the game writes the same document anew: the new value stands.
    connection->Set(path, json{{"level", 44}}, [](const platform::DocumentResult& r) { EXPECT_TRUE(r.ok) << r.error; });
    Finish();
    EXPECT_EQ(connection->Waiting(), 0u);
    EXPECT_EQ(Fields(path), (json{{"level", 44}}));
}

TEST_P(OutboxTest, AFileThatDoesNotReadIsSetAsideAndTheGameGoesOn) {
    std::ofstream(File()) << "{ not json";
    Connect();
    const api::Session kit = SignIn("Kit");
    EXPECT_EQ(connection->Waiting(), 0u);
    EXPECT_EQ(EventsOf(kit.uid), 0u);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        kept += entry.path().filename().string().starts_with("services.damaged-");
    EXPECT_EQ(kept, 1) << "what it held is kept for a look, not thrown away";
}

INSTANTIATE_TEST_SUITE_P(Backends, OutboxTest, ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

}  // namespace
