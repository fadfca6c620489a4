// The network clock against real daytime servers on loopback: the game's own listener and
// servers that refuse, stay silent, answer too late, send a short, garbled, empty or endless
// reply. Attempts are made either by the worker thread or, to follow the rotation attempt
// by attempt, one at a time on the test's thread; time-outs are short settings, never sleeps.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "core/DateTime.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "online/TimeServer.h"
#include "platform/StopSignal.h"
#include "platform/TcpListener.h"
#include "platform/TcpStream.h"
#include "server/DaytimeListener.h"

namespace {

using namespace std::chrono_literals;
using online::TimeServer;
using online::TimeServerAddress;
using Mode = LoopbackServer::Mode;

const core::DateTime kServerTime = *core::DateTime::FromParts(2025, 2, 28, 23, 59, 59);

/// The game's own daytime listener, answering a fixed time.
std::unique_ptr<server::DaytimeListener> GoodServer(core::DateTime answer = kServerTime) {
    server::DaytimeListener::Options options;
    const auto at = std::chrono::system_clock::time_point{} +
                    std::chrono::seconds(answer.SecondsSince(*core::DateTime::FromParts(1970, 1, 1)));
    options.clock = [at] { return at; };
    std::string error;
    auto listener = server::DaytimeListener::Start(options, error);
    EXPECT_TRUE(listener) << error;
    return listener;
}

TimeServerAddress AddressOf(const server::DaytimeListener& listener) { return {"127.0.0.1", listener.port()}; }

/// Whether the system shows a connection to loopback `port` still waiting for its answer
/// (state SYN_SENT in /proc/net/tcp).
bool ConnectingTo(std::uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, ":%04X 02", port);
    for (std::string line; std::getline(table, line);)
        if (line.find(wanted) != std::string::npos) return true;
    return false;
}

class TimeServerTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
        });
    }
    void TearDown() override { engine::Log::SetSink({}); }

    /// A clock on an inactive object (no worker until Activate), asking `servers`, with
    /// time-outs short enough for a test and a wait longer than any test.
    TimeServer& Clock(std::vector<TimeServerAddress> servers) {
        object_ = engine::GameObject::Create("Always");
        object_->SetActive(false);
        TimeServer* clock = object_->AddComponent<TimeServer>();
        clock->serverUrl = std::move(servers);
        clock->timings.interval = 1h;
        clock->timings.connectTimeout = 2s;
        clock->timings.readTimeout = 2s;
        return *clock;
    }
    void Activate(bool active) { object_->SetActive(active); }
    /// How long deactivating the clock's object takes.
    std::chrono::steady_clock::duration TimeToDeactivate() {
        const auto start = std::chrono::steady_clock::now();
        Activate(false);
        return std::chrono::steady_clock::now() - start;
    }
    std::vector<std::string> Log() {
        std::lock_guard lock(logMutex_);
        return log_;
    }

private:
    engine::GameObject* object_ = nullptr;
    std::mutex logMutex_;
    std::vector<std::string> log_;
};

TEST_F(TimeServerTest, BeforeAnyAnswerTheTimeIsTheFirstDayOfYearOne) {
    TimeServer& clock = Clock({});
    EXPECT_EQ(clock.ServerTime(), core::DateTime::MinValue());
    EXPECT_EQ(clock.ServerTime().ToString(), "0001-01-01 00:00:00");
    EXPECT_FALSE(clock.verified());
    EXPECT_EQ(clock.networkCount(), 0);
    // With no server to ask there is no worker.
    Activate(true);
    EXPECT_FALSE(clock.workerRunning());
}

TEST_F(TimeServerTest, AFrameSeesTheReadingsAsTheyStoodWhenTheyWereTakenIn) {
    // The worker's answer lands whenever it lands; the game sees it from the next taking-in
    // (the start of a frame) on, so no frame sees the time change halfway.
    auto server = GoodServer();
    TimeServer& clock = Clock({AddressOf(*server)});
    Activate(true);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (clock.attempts() < 1 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_EQ(clock.attempts(), 1u);
    EXPECT_EQ(clock.ServerTime(), core::DateTime::MinValue()) << "not before it is taken in";
    EXPECT_FALSE(clock.verified());
    clock.TakeReadings();
    EXPECT_EQ(clock.ServerTime(), kServerTime);
    EXPECT_TRUE(clock.verified());
}

TEST_F(TimeServerTest, TheWorkerAsksAtOnceAndTellsTheListenerOnItsOwnThread) {
    auto server = GoodServer();
    TimeServer& clock = Clock({AddressOf(*server)});
    std::mutex mutex;
    std::vector<core::DateTime> heard;
    std::thread::id heardOn;
    clock.SetOnTimeUpdated([&](core::DateTime t) {
        std::lock_guard lock(mutex);
        heard.push_back(t);
        heardOn = std::this_thread::get_id();
    });
    Activate(true);
    ASSERT_TRUE(clock.WaitForAttempts(1, 10s));
    EXPECT_EQ(clock.ServerTime(), kServerTime);
    EXPECT_TRUE(clock.verified());
    EXPECT_EQ(clock.networkCount(), 0);
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(heard, std::vector<core::DateTime>{kServerTime});
        EXPECT_NE(heardOn, std::this_thread::get_id());
    }
    // Now in its hour-long wait: deactivating ends it at once.
    EXPECT_LT(TimeToDeactivate(), 5s);
    EXPECT_FALSE(clock.workerRunning());
    EXPECT_EQ(clock.attempts(), 1u);
}

TEST_F(TimeServerTest, DeactivatingInTheMiddleOfAReadReturnsAtOnceAndCountsNothing) {
    LoopbackServer silent(Mode::Silent);
    TimeServer& clock = Clock({silent.address()});
    clock.timings.readTimeout = 1h;
    Activate(true);
    ASSERT_TRUE(silent.WaitForAccepted(1));
    EXPECT_LT(TimeToDeactivate(), 5s);
    EXPECT_EQ(clock.attempts(), 0u);
    EXPECT_EQ(clock.networkCount(), 0);
    EXPECT_EQ(clock.lastError(), "");
}

TEST_F(TimeServerTest, DeactivatingInTheMiddleOfAConnectReturnsAtOnce) {
    // A listener that accepts nothing and holds one connection in its queue: the system
    // ignores every further one, so connecting hangs as with an unreachable server.
    platform::TcpListener full;
    ASSERT_TRUE(platform::TcpListener::Open("127.0.0.1", 0, full, 0).ok());
    platform::StopSignal never;
    platform::TcpStream queued;
    ASSERT_TRUE(platform::TcpStream::Connect("127.0.0.1", full.port(), 2s, never, queued).ok());

    TimeServer& clock = Clock({{"127.0.0.1", full.port()}});
    clock.timings.connectTimeout = 100ms;
    clock.RunAttempts(1);
    EXPECT_EQ(clock.networkCount(), 1);
    EXPECT_NE(clock.lastError().find("no answer within 100 ms"), std::string::npos) << clock.lastError();

    clock.timings.connectTimeout = 1h;
    Activate(true);
    // Nothing on the server's side shows the attempt; the system's table of connections does.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (!ConnectingTo(full.port()) && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    ASSERT_TRUE(ConnectingTo(full.port()));
    EXPECT_LT(TimeToDeactivate(), 5s);
    EXPECT_EQ(clock.networkCount(), 1);
}

TEST_F(TimeServerTest, ANewActivationGoesOnFromTheCounts) {
    TimeServer& clock = Clock({LoopbackServer::Refusing()});
    Activate(true);
    ASSERT_TRUE(clock.WaitForAttempts(1, 10s));
    EXPECT_EQ(clock.networkCount(), 1);
    Activate(false);
    Activate(true);
    ASSERT_TRUE(clock.WaitForAttempts(2, 10s));
    EXPECT_EQ(clock.networkCount(), 2);
}

struct Misbehaviour {
    const char* what;
    Mode mode;
    std::string reply;
    const char* error;    ///< part of lastError
    const char* logLine;  ///< the whole log line, or its start when it ends in ": "
};

TEST_F(TimeServerTest, EveryMisbehaviourCountsOneFailureAndKeepsTheTime) {
    const Misbehaviour cases[] = {
        {"closes at once", Mode::Reply, "", "empty reply", "TCP 서버 재접속중"},
        {"short line", Mode::Reply, "60734 25-02-28 23:5", "too short", "TCP 서버 재접속중: "},
        {"closes mid-line", Mode::Reply, "6073", "too short", "TCP 서버 재접속중: "},
        {"garbled", Mode::Reply, "60734 25/02/28 23:59:59 00 0 0 0.0 UTC(NIST) *\n", "not a date and time",
         "TCP 서버 재접속중: "},
        {"impossible date", Mode::Reply, "60736 25-02-30 00:00:00 00 0 0 0.0 UTC(NIST) *\n", "not a valid",
         "TCP 서버 재접속중: "},
        {"binary noise", Mode::Reply, std::string("\x01\xff\x00 \x1b[2J\x7f no time in here at all", 31),
         "not a date and time", "TCP 서버 재접속중: "},
        {"endless reply", Mode::Reply, std::string(5000, '7'), "longer than 512 bytes", "TCP 서버 재접속중: "},
        {"never answers", Mode::Silent, "", "no reply within 100 ms", "TCP 서버 재접속중: "},
        {"answers too late", Mode::AfterHangUp, "60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *\n",
         "no reply within 100 ms", "TCP 서버 재접속중: "},
    };
    auto good = GoodServer();
    for (const Misbehaviour& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackServer bad(c.mode, c.reply);
        TimeServer& clock = Clock({AddressOf(*good)});
        clock.timings.readTimeout = 100ms;
        clock.RunAttempts(1);
        ASSERT_EQ(clock.ServerTime(), kServerTime);
        clock.serverUrl = {bad.address()};
        clock.RunAttempts(1);
        EXPECT_EQ(clock.networkCount(), 1);
        EXPECT_EQ(clock.ServerTime(), kServerTime);
        EXPECT_NE(clock.lastError().find(c.error), std::string::npos) << clock.lastError();
        const std::string line = Log().back();
        if (std::string(c.logLine).ends_with(": ")) {
            EXPECT_TRUE(line.starts_with(c.logLine)) << line;
            EXPECT_GT(line.size(), std::string(c.logLine).size());
        } else {
            EXPECT_EQ(line, c.logLine);
        }
        // The reply's text reaches the log only as printable characters.
        for (unsigned char ch : line.substr(std::string(c.logLine).size())) EXPECT_GE(ch, 0x20);
    }
}

TEST_F(TimeServerTest, ARefusedConnectionCountsAsAFailure) {
    TimeServer& clock = Clock({LoopbackServer::Refusing()});
    clock.RunAttempts(1);
    EXPECT_EQ(clock.networkCount(), 1);
    EXPECT_NE(clock.lastError().find("Connection refused"), std::string::npos) << clock.lastError();
    EXPECT_FALSE(clock.verified());
}

TEST_F(TimeServerTest, AfterThreeFailuresEachFailureMovesOnAndTheLastServerWrapsToTheFirst) {
    // Fifteen servers that each close at once without a word, counting who was asked.
    std::vector<std::unique_ptr<LoopbackServer>> servers;
    std::vector<TimeServerAddress> list;
    for (int i = 0; i < 15; ++i) {
        servers.push_back(std::make_unique<LoopbackServer>(Mode::Reply));
        list.push_back(servers.back()->address());
    }
    TimeServer& clock = Clock(list);
    std::vector<int> asked;
    for (int attempt = 1; attempt <= 19; ++attempt) {
        clock.RunAttempts(1);
        asked.push_back(clock.networklistCount());
    }
    const std::vector<int> expected = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 1};
    EXPECT_EQ(asked, expected);
    EXPECT_EQ(clock.networkCount(), 19);
    for (int i = 0; i < 15; ++i) {
        ASSERT_TRUE(servers[i]->WaitForAccepted(i == 0 ? 4 : i == 1 ? 2 : 1));
        EXPECT_EQ(servers[i]->accepted(), i == 0 ? 4 : i == 1 ? 2 : 1) << "server " << i;
    }
}

TEST_F(TimeServerTest, SixFailuresInARowThenOneSuccessResetsTheCountAndKeepsThatServer) {
    auto good = GoodServer();
    const TimeServerAddress refusing = LoopbackServer::Refusing();
    TimeServer& clock = Clock({refusing, refusing, refusing, refusing, AddressOf(*good)});
    clock.RunAttempts(6);
    EXPECT_EQ(clock.networkCount(), 6);
    EXPECT_EQ(clock.networklistCount(), 3);
    EXPECT_FALSE(clock.verified());
    clock.RunAttempts(1);
    EXPECT_EQ(clock.networkCount(), 0);
    EXPECT_EQ(clock.networklistCount(), 4);
    EXPECT_EQ(clock.ServerTime(), kServerTime);
    clock.RunAttempts(1);
    EXPECT_EQ(clock.networklistCount(), 4);
    EXPECT_EQ(clock.lastError(), "");
}

TEST_F(TimeServerTest, AFixedTimeAsksNothingUntilReleased) {
    auto server = GoodServer();
    TimeServer& clock = Clock({LoopbackServer::Refusing()});
    clock.RunAttempts(2);
    const core::DateTime midnight = *core::DateTime::FromParts(2025, 3, 1, 0, 0, 1);
    clock.SetFixedTime(midnight);
    Activate(true);
    EXPECT_FALSE(clock.workerRunning());
    EXPECT_EQ(clock.ServerTime(), midnight);
    EXPECT_EQ(clock.networkCount(), 0);
    // Released, it asks its servers again at once, and its worker goes on after its wait.
    clock.serverUrl = {AddressOf(*server)};
    clock.SetFixedTime(std::nullopt);
    EXPECT_EQ(clock.attempts(), 3u);
    EXPECT_EQ(clock.ServerTime(), kServerTime);
    EXPECT_TRUE(clock.workerRunning());
}

}  // namespace
