/*
 * Checks that game time stands still while at least one named reason holds it, and that its
 * earlier speed returns when the last hold ends. The tests stop time through explicit holds, timed
 * holds and panels that hold while they are active. The clock's timeScale shows the stop, and a
 * component that counts its fixed updates shows that no step ran. Holds are counted per reason, so
 * each needs its own release.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/PauseWhileShown.h"

// Counts fixed steps, to see whether game time runs.
class StepCounter : public engine::ComponentOf<StepCounter> {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(EngineTest, TimeRunsAgainOnlyWhenTheLastReasonEnds) {
    engine::TimeStops& stops = engine.timeStops();
    engine.clock().timeScale = 0.5;  // a slowed game keeps its own speed across a stop
    stops.Hold("exitPanel");
    stops.Hold("cloudSave");
    stops.Hold("cloudSave");
    EXPECT_EQ(engine.clock().timeScale, 0.0);
    EXPECT_EQ(stops.Count("cloudSave"), 2);
    stops.Release("exitPanel");
    stops.Release("exitPanel");  // more releases than holds change nothing
    // This reason was never held, so its release must not take a hold away from another one.
    stops.Release("reviewPrompt");
    stops.Release("cloudSave");
    EXPECT_TRUE(stops.stopped()) << "one hold of the cloud save is left";
    EXPECT_EQ(engine.clock().timeScale, 0.0);
    EXPECT_EQ(stops.reasons(), std::vector<std::string>{"cloudSave"});
    stops.Release("cloudSave");
    EXPECT_FALSE(stops.stopped());
    EXPECT_EQ(engine.clock().timeScale, 0.5);
}

TEST_F(EngineTest, TimedStopEndsOnTheFirstFrameAtOrAfterItsTime) {
    engine::GameObject* o = engine::GameObject::Create("Counter");
    auto* counter = o->AddComponent<StepCounter>();
    // Three frames of 1/60 s make two fixed steps of 0.02 s and leave 0.01 s over. A single frame
    // is shorter than a fixed step, so the one running frame after the stop needs this remainder
    // to reach a step.
    Frames(3);
    engine.timeStops().HoldFor("hit", 0.05);
    const int before = counter->steps;
    Frames(3);  // frames starting 0, 1/60 and 2/60 s after the hold stand still
    EXPECT_EQ(counter->steps, before);
    EXPECT_EQ(engine.timeStops().Count("hit"), 1);
    // This frame starts 3/60 = 0.05 s after the hold, exactly the time asked for, so the stop ends
    // here.
    Frames(1);
    EXPECT_FALSE(engine.timeStops().stopped());
    EXPECT_GT(counter->steps, before);

    // A timed stop under a held one: time waits for both.
    engine.timeStops().Hold("exitPanel");
    engine.timeStops().HoldFor("hit", 0.02);
    // Five frames last about 0.083 s, so the 0.02 s stop runs out although game time itself is
    // standing still.
    Frames(5);
    EXPECT_TRUE(engine.timeStops().stopped());
    EXPECT_EQ(engine.timeStops().reasons(), std::vector<std::string>{"exitPanel"});
    engine.timeStops().Release("exitPanel");
    EXPECT_EQ(engine.clock().timeScale, 1.0);
    // A timed stop can also be ended early by name.
    engine.timeStops().HoldFor("hit", 10.0);
    engine.timeStops().Release("hit");
    EXPECT_FALSE(engine.timeStops().stopped());
}

TEST_F(EngineTest, PanelsThatPauseHoldTimeWhileShown) {
    engine::GameObject* quit = engine::GameObject::Create("exitPanel");
    engine::GameObject* options = engine::GameObject::Create("optionsPanel");
    // The panel is inactive before it gets the component, so the hold begins only at
    // SetActive(true), when the reason is already set. The other panel sets no reason and is
    // listed under its object's name.
    options->SetActive(false);
    quit->AddComponent<engine::ui::PauseWhileShown>();
    options->AddComponent<engine::ui::PauseWhileShown>()->reason = "options";
    options->SetActive(true);
    Frames(1);
    EXPECT_EQ(engine.timeStops().reasons(), (std::vector<std::string>{"exitPanel", "options"}));
    quit->SetActive(false);
    EXPECT_EQ(engine.clock().timeScale, 0.0) << "the options panel still holds";
    options->SetActive(false);
    EXPECT_EQ(engine.clock().timeScale, 1.0);
    quit->SetActive(true);
    engine::GameObject::Destroy(quit);
    Frames(1);
    EXPECT_FALSE(engine.timeStops().stopped()) << "a destroyed panel lets go";
}
