// Timed waits end on the first frame at or after their time, whatever the frame rate: a
// wait asked for in float seconds must not lose a frame to the float's rounding. Every kind
// of wait, and the clock's fixed steps, at 60 and at 50 frames a second.
#include <cmath>
#include <ostream>
#include <vector>

#include "EngineFixture.h"
#include "engine/Time.h"

namespace {

struct WaitCase {
    float seconds;
    int fps;
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.seconds << " s at " << c.fps << " frames a second"; }

class Waiter : public engine::ComponentOf<Waiter> {
public:
    // Frame numbers at which each kind of wait ended.
    std::uint64_t scaled = 0, realtime = 0, invoked = 0;
    std::vector<std::uint64_t> repeats;
    // The ten-blink pattern: ten waits one after another.
    std::uint64_t chained = 0;

    engine::Task Scaled(float s) {
        co_await engine::WaitForSeconds{s};
        scaled = engine::Time::frameCount();
    }
    engine::Task Realtime(float s) {
        co_await engine::WaitForSecondsRealtime{s};
        realtime = engine::Time::frameCount();
    }
    engine::Task Chained(float s) {
        for (int i = 0; i < 10; ++i) co_await engine::WaitForSeconds{s};
        chained = engine::Time::frameCount();
    }
};

class WaitTiming : public EngineTest, public ::testing::WithParamInterface<WaitCase> {
protected:
    void FramesAt(int fps, int n) {
        for (int i = 0; i < n; ++i) engine.StepFor(1.0 / fps);
    }
};

TEST_P(WaitTiming, EveryKindOfWaitEndsOnTheFirstFrameAtOrAfterItsTime) {
    const WaitCase c = GetParam();
    // The frames a wait of exactly this length covers (every case is a whole number of them).
    const int frames = static_cast<int>(std::lround(static_cast<double>(c.seconds) * c.fps));
    auto* w = engine::GameObject::Create("W")->AddComponent<Waiter>();
    FramesAt(c.fps, 3);  // some time on the clock already, as in play
    const std::uint64_t start = engine.clock().frameCount;
    w->StartCoroutine(w->Scaled(c.seconds));
    w->StartCoroutine(w->Realtime(c.seconds));
    w->StartCoroutine(w->Chained(c.seconds));
    w->Invoke([w] { w->invoked = engine::Time::frameCount(); }, c.seconds);
    w->InvokeRepeating([w] { w->repeats.push_back(engine::Time::frameCount()); }, c.seconds, c.seconds);

    FramesAt(c.fps, frames - 1);
    EXPECT_EQ(w->scaled, 0u) << "a scaled wait ended early";
    EXPECT_EQ(w->realtime, 0u) << "a real-time wait ended early";
    EXPECT_EQ(w->invoked, 0u) << "an invoke came early";
    FramesAt(c.fps, 1);
    EXPECT_EQ(w->scaled, start + frames);
    EXPECT_EQ(w->realtime, start + frames);
    EXPECT_EQ(w->invoked, start + frames);
    FramesAt(c.fps, 9 * frames);
    EXPECT_EQ(w->chained, start + 10 * frames) << "ten waits in a row last ten times one";
    ASSERT_EQ(w->repeats.size(), 10u);
    for (std::size_t i = 0; i < w->repeats.size(); ++i)
        EXPECT_EQ(w->repeats[i], start + (i + 1) * frames) << "call " << i;
}

TEST_P(WaitTiming, FixedStepsKeepPaceWithTheFrames) {
    const WaitCase c = GetParam();
    const int frames = static_cast<int>(std::lround(static_cast<double>(c.seconds) * c.fps));
    const auto steps = static_cast<std::uint64_t>(std::lround(c.seconds / engine::Clock::kFixedStep));
    FramesAt(c.fps, frames);
    EXPECT_EQ(engine.clock().fixedStepCount, steps) << "after " << frames << " frames";
    // Over a long run the fixed time neither drifts ahead nor falls behind the frames' time.
    FramesAt(c.fps, 50 * frames);
    EXPECT_EQ(engine.clock().fixedStepCount, 51 * steps);
    EXPECT_NEAR(engine.clock().fixedTime, engine.clock().time, engine::Clock::kFixedStep);
}

INSTANTIATE_TEST_SUITE_P(Table, WaitTiming,
                         ::testing::Values(WaitCase{0.1f, 60}, WaitCase{0.2f, 60}, WaitCase{0.5f, 60},
                                           WaitCase{0.7f, 60}, WaitCase{1.0f, 60}, WaitCase{1.2f, 60},
                                           WaitCase{0.1f, 50}, WaitCase{0.2f, 50}, WaitCase{0.5f, 50},
                                           WaitCase{0.7f, 50}, WaitCase{1.0f, 50}, WaitCase{1.2f, 50}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) {
                             return std::to_string(static_cast<int>(std::lround(info.param.seconds * 1000))) +
                                    "ms_at_" + std::to_string(info.param.fps) + "fps";
                         });

}  // namespace
