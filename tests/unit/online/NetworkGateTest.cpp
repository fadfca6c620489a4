// The network gate on the real engine loop against the real network clock: a daytime
// listener on loopback that the test pulls and starts again. Six failed reads in a row
// close the gate (the panel shows, game time stops while the interface goes on); one
// answer opens it and time runs again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "online/SystemCheck.h"
#include "online/TimeServer.h"
#include "server/DaytimeListener.h"

namespace {

using namespace std::chrono_literals;

// Runs the clock and the gate in a real engine without waiting for real time. The test asks for
// each read through RunAttempts, and the frame after it lets the gate act on the new count of
// failures. Pull and PutBack take the listener away and bring it back on the same port, which
// turns reads into failures and back. The outcome shows in the gate's flag, its panel and the
// engine's time scale.
class NetworkGateTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    void SetUp() override {
        std::string error;
        listener_ = server::DaytimeListener::Start({}, error);
        ASSERT_TRUE(listener_) << error;
        port_ = listener_->port();
        engine::GameObject* always = engine::GameObject::Create("Always");
        // Kept inactive while it is built, so that the clock and the gate first become active with
        // their server, timings and panel already set.
        always->SetActive(false);
        clock = always->AddComponent<online::TimeServer>();
        clock->serverUrl = {{"127.0.0.1", port_}};
        clock->timings.interval = 1h;  // attempts come from the test, one at a time
        clock->timings.connectTimeout = 2s;
        clock->timings.readTimeout = 2s;
        engine::GameObject* gate = engine::GameObject::Create("NetworkGate", always);
        panel = engine::GameObject::Create("networkPanel", gate);
        // Hidden by its own flag, so activating the parent below does not show it.
        panel->SetActive(false);
        check = gate->AddComponent<online::SystemCheck>();
        check->networkPanel = panel;
        always->SetActive(true);
    }
    void Pull() { listener_.reset(); }
    void PutBack() {
        server::DaytimeListener::Options options;
        // The clock still asks the port it was given in SetUp, so a listener on a newly chosen
        // port would never be reached.
        options.port = port_;
        std::string error;
        listener_ = server::DaytimeListener::Start(options, error);
        ASSERT_TRUE(listener_) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step();
    }

    online::TimeServer* clock = nullptr;
    online::SystemCheck* check = nullptr;
    engine::GameObject* panel = nullptr;

private:
    std::unique_ptr<server::DaytimeListener> listener_;
    std::uint16_t port_ = 0;
};

TEST_F(NetworkGateTest, SixFailuresFreezeTheGameAndOneAnswerResumesIt) {
    clock->RunAttempts(1);
    Frames(1);
    // A successful read comes first, so the failures below are counted from zero.
    ASSERT_TRUE(clock->verified());
    EXPECT_TRUE(check->network);

    Pull();
    clock->RunAttempts(5);
    Frames(1);
    EXPECT_EQ(clock->networkCount(), 5);
    EXPECT_TRUE(check->network) << "five failures leave the game running";
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    clock->RunAttempts(1);
    Frames(1);
    EXPECT_FALSE(check->network);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    const double before = engine.clock().time;
    const double real = engine.clock().unscaledTime;
    Frames(30);
    // Exact equality is right here: at time scale zero a frame adds nothing.
    EXPECT_EQ(engine.clock().time, before) << "game time stands still";
    EXPECT_GT(engine.clock().unscaledTime, real) << "the frames go on";
    EXPECT_NE(online::SystemCheck::DetailText().find("6 attempts"), std::string::npos);

    clock->RunAttempts(2);
    Frames(1);
    // The count goes on past the limit while the gate is closed: 6 + 2 = 8.
    EXPECT_EQ(clock->networkCount(), 8);
    EXPECT_FALSE(check->network) << "still closed";

    PutBack();
    clock->RunAttempts(1);
    Frames(1);
    // One answer clears the whole count, from 8 to 0, rather than taking one off.
    EXPECT_EQ(clock->networkCount(), 0);
    EXPECT_TRUE(check->network);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    Frames(2);
    EXPECT_GT(engine.clock().time, before);
}

TEST_F(NetworkGateTest, AGateThatStopsWorkingLetsTimeRunAgain) {
    Pull();
    clock->RunAttempts(6);
    Frames(1);
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // No frame is stepped after this, so deactivating the gate must itself restore the time scale;
    // otherwise the game would stay frozen with nothing left to release it.
    check->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
