/*
 * Steps a headless engine by a known number of 1/60 s frames and checks when coroutines and
 * repeated calls run. The coroutines of a Sequencer component write markers or clock times into
 * its fields, and the tests compare these with the frames stepped so far. The scheduler's count
 * then shows whether finished or stopped sequences have left it.
 */
#include <cmath>

#include "EngineFixture.h"
#include "engine/Time.h"

using engine::GameObject;

namespace {
class Sequencer : public engine::ComponentOf<Sequencer> {
public:
    std::vector<std::string> events;
    std::uint64_t resumedFrame = 0;
    double resumedAt = -1;

    engine::Task WaitHalfSecond() {
        co_await engine::WaitForSeconds{0.5f};
        resumedFrame = engine::Time::frameCount();
        resumedAt = engine.clock().time;
    }
    engine::Task Steps() {
        events.push_back("begin");
        co_await engine::NextFrame{};
        events.push_back("frame");
        co_await engine::WaitForFixedUpdate{};
        events.push_back("fixed");
        co_await engine::WaitForEndOfFrame{};
        events.push_back("end");
        // Awaiting a child runs its first part at once, so "end" and "child" land in one frame;
        // this coroutine goes on in the frame in which the child finishes.
        co_await Child();
        events.push_back("after child");
    }
    engine::Task Child() {
        events.push_back("child");
        co_await engine::NextFrame{};
        events.push_back("child done");
    }
    engine::Task Forever() {
        // The loop never ends, so this destructor runs only when the suspended coroutine is
        // destroyed. It writes through a pointer into the component, which must still exist then.
        struct Guard {
            std::vector<std::string>* events;
            ~Guard() { events->push_back("cleaned"); }
        } guard{&events};
        for (;;) co_await engine::NextFrame{};
    }
    engine::Engine& engine = engine::Engine::Current();
};
}  // namespace

TEST_F(EngineTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    Frames(1);
    double start = engine.clock().time;
    s->StartCoroutine(s->WaitHalfSecond());
    // 29 frames make about 0.483 s, just short of the wait; the 30th reaches 0.5 s.
    Frames(29);
    EXPECT_LT(s->resumedAt, 0) << "resumed early at frame " << s->resumedFrame;
    Frames(1);
    EXPECT_NEAR(s->resumedAt - start, 0.5, 1e-9);
}

TEST_F(EngineTest, ScaledWaitsStandStillAtTimeScaleZero) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    auto* r = s->gameObject().AddComponent<Recorder>();
    r->log = &log;
    s->StartCoroutine(s->WaitHalfSecond());
    engine::Time::SetTimeScale(0);
    log.clear();
    Frames(120);
    EXPECT_LT(s->resumedAt, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.FixedUpdate"), 0) << "no fixed steps at time scale 0";
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.Update"), 120) << "frames still run";
    engine::Time::SetTimeScale(1);
    // 30 frames at scale 1 are the whole half second, so the wait ends without any help from the
    // 120 stopped frames.
    Frames(30);
    EXPECT_GE(s->resumedAt, 0);
}

TEST_F(EngineTest, SequenceWaitsForEachPointOfTheFrame) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    Frames(1);
    s->StartCoroutine(s->Steps());
    EXPECT_EQ(s->events, std::vector<std::string>{"begin"}) << "runs at once up to its first wait";
    Frames(1);
    EXPECT_EQ(s->events, (std::vector<std::string>{"begin", "frame"}));
    // Fixed steps come before the frame's updates, so the wait begun after "frame" is met only
    // here, by the step at 0.04 s within the frame ending at 0.05 s.
    Frames(1);
    EXPECT_EQ(s->events, (std::vector<std::string>{"begin", "frame", "fixed", "end", "child"}));
    Frames(1);
    EXPECT_EQ(s->events.back(), "after child");
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(EngineTest, DeactivatingOrDestroyingStopsSequencesAndCleansUp) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    GameObject* holder = &s->gameObject();
    s->StartCoroutine(s->Forever());
    Frames(2);
    EXPECT_EQ(engine.scheduler().Count(), 1u);
    holder->SetActive(false);
    Frames(1);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
    EXPECT_EQ(s->events, std::vector<std::string>{"cleaned"});
    holder->SetActive(true);
    s->StartCoroutine(s->Forever());
    GameObject::Destroy(holder);
    // The component goes with its object, so s must not be read after this; only the scheduler is
    // checked.
    Frames(2);
    EXPECT_EQ(engine.scheduler().Count(), 0u);
}

TEST_F(EngineTest, InvokeRepeatingFiresFirstAfterDelayThenEveryPeriod) {
    auto* s = GameObject::Create("S")->AddComponent<Sequencer>();
    std::vector<double> times;
    Frames(1);
    double start = engine.clock().time;
    s->InvokeRepeating([&] { times.push_back(engine.clock().time - start); }, 0.5f, 0.25f);
    // 60 frames make 1 s: the calls fall on frames 30, 45 and 60, so the third needs the very last
    // frame.
    Frames(60);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.5, 1e-6);
    EXPECT_NEAR(times[1], 0.75, 1e-6);
    EXPECT_NEAR(times[2], 1.0, 1e-6);
}
