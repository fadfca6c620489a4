// The animator: normalized time counted in fixed steps (so hit windows land on the right
// steps), looping and held states, transitions on bools, floats, triggers and exit times,
// Play with a start time, speed, frames pushed to the sprite, enable and copy rules.
#include "AnimFixture.h"
#include "engine/Log.h"

using engine::Animator;
using engine::GameObject;

namespace {
// No transition leads out of either state, so only Play changes the state and normalized time can
// be watched beyond 1.
const char* kSwingSet = R"({ "name": "swing",
  "states": [ { "name": "Swing", "length": 0.5, "loop": false, "frames": ["s0", "s1"] },
              { "name": "Slow", "length": 0.5, "loop": true, "speed": 0.5, "frames": ["w0"] } ] })";

struct PassCase {
    float threshold;
    int firstStep;  // first fixed step after Play at which normalized time >= threshold
};

class NormalizedTimeTest : public AnimTest, public ::testing::WithParamInterface<PassCase> {};
}  // namespace

// At 0.04 a step, 0.5 lies between step 12 (0.48) and step 13 (0.52), so 13 is the first to pass.
// The thresholds 0.4, 0.6 and 1.0 fall exactly on a step, where a time rounded slightly low would
// pass one step late.
TEST_P(NormalizedTimeTest, PassesThresholdsAtTheRightFixedSteps) {
    AddSet(kSwingSet);
    Animator* a = Animated("swing");
    a->Play("Swing");
    int first = 0;
    // The loop ends at the first pass. If the threshold is never reached within 40 steps, first
    // stays 0 and matches no row.
    for (int step = 1; step <= 40 && !first; ++step) {
        Steps(1);
        if (a->normalizedTime() >= GetParam().threshold) first = step;
    }
    EXPECT_EQ(first, GetParam().firstStep);
}

// A 0.5 s state gains 0.04 per step of 0.02 s.
INSTANTIATE_TEST_SUITE_P(Thresholds, NormalizedTimeTest,
                         ::testing::Values(PassCase{0.4f, 10}, PassCase{0.5f, 13}, PassCase{0.6f, 15},
                                           PassCase{0.7f, 18}, PassCase{1.0f, 25}),
                         [](const auto& info) { return "Reaches" + std::to_string(info.param.firstStep); });

TEST_F(AnimTest, HitWindowSpansExactlyItsFixedSteps) {
    AddSet(kSwingSet);
    Animator* a = Animated("swing");
    a->Play("Swing");
    std::vector<int> open;
    // Steps 15, 16 and 17 give 0.60, 0.64 and 0.68, and step 18 gives 0.72, outside the half-open
    // window. Running on to 30 shows that it does not open again.
    for (int step = 1; step <= 30; ++step) {
        Steps(1);
        float t = a->normalizedTime();
        if (0.6f <= t && t < 0.7f) open.push_back(step);
    }
    EXPECT_EQ(open, (std::vector<int>{15, 16, 17}));
}

TEST_F(AnimTest, TimeMovesOnlyInFixedSteps) {
    AddSet(kSwingSet);
    Animator* a = Animated("swing");
    a->Play("Swing");
    std::uint64_t start = engine.clock().fixedStepCount;
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step();  // 1/60 s: some frames hold a fixed step, some none
        // The expected time comes from the steps the clock really made since Play, not from the
        // frame number. In a frame without a step the value must therefore stay as it was.
        auto steps = static_cast<float>(engine.clock().fixedStepCount - start);
        EXPECT_FLOAT_EQ(a->normalizedTime(), steps * 0.04f) << "frame " << frame;
    }
}

TEST_F(AnimTest, LoopingStatesCountPassesAndHeldStatesKeepCounting) {
    AddSet(kHeroSet);
    AddSet(kSwingSet);
    Animator* idle = Animated("hero", "Idler", true);
    auto* idleSprite = &Sprite(idle);
    Animator* swing = Animated("swing", "Swinger", true);
    auto* swingSprite = &Sprite(swing);
    swing->Play("Swing");
    // Fifty steps are one second, exactly one pass of "Idle". The whole part of normalized time
    // counts passes and the fraction picks the frame: 1.5 leaves 0.5, and 0.5 x 4 is frame 2.
    Steps(50);
    EXPECT_FLOAT_EQ(idle->normalizedTime(), 1.0f);
    EXPECT_EQ(idleSprite->sprite(), "idle_0") << "a new pass starts on the first frame";
    Steps(25);
    EXPECT_FLOAT_EQ(idle->normalizedTime(), 1.5f) << "halfway through the second pass";
    EXPECT_EQ(idleSprite->sprite(), "idle_2");
    EXPECT_FLOAT_EQ(swing->normalizedTime(), 3.0f) << "a state that does not loop keeps counting";
    EXPECT_EQ(swingSprite->sprite(), "s1") << "and holds its last frame";
    EXPECT_TRUE(swing->IsName("Swing"));
}

TEST_F(AnimTest, FramesFollowTheSliceOfThePass) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero", "Anim", true);
    auto* sprite = &Sprite(a);
    EXPECT_EQ(sprite->sprite(), "idle_0") << "the default state shows at once";
    a->Play("Attack");
    EXPECT_EQ(sprite->sprite(), "atk_0");
    // 5 frames over 0.5 s: frame = floor(normalized time x 5), a new frame every 5 steps.
    const std::pair<int, const char*> expected[] = {{4, "atk_0"},  {5, "atk_1"},  {10, "atk_2"}, {14, "atk_2"},
                                                    {15, "atk_3"}, {20, "atk_4"}, {24, "atk_4"}};
    int done = 0;
    for (const auto& [step, frame] : expected) {
        // The table counts steps from Play, so only the difference to the last row is run and the
        // rows must stay in ascending order. At step 14 the time is 0.56 and 0.56 x 5 = 2.8 still
        // shows frame 2, while step 15 gives 3.
        Steps(step - done);
        done = step;
        EXPECT_EQ(sprite->sprite(), frame) << "step " << step;
    }
}

TEST_F(AnimTest, ExitTimeReturnsAPlayedThroughStateToIdle) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    a->Play("Attack");
    Steps(24);
    EXPECT_TRUE(a->IsName("Attack"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.96f);
    // Step 25 brings the time to 1.0, which meets the exit time, and the change happens within
    // that same step. "Idle" begins at 0 because this transition has no offset.
    Steps(1);
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
}

TEST_F(AnimTest, TransitionsFollowBoolsFloatsAndTriggers) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    a->SetBool("run", true);
    EXPECT_TRUE(a->IsName("Idle")) << "transitions are taken in the step";
    Steps(1);
    EXPECT_TRUE(a->IsName("Run"));
    a->SetFloat("speed", 3.0f);
    Steps(1);
    EXPECT_TRUE(a->IsName("Fast"));
    a->SetFloat("speed", 1.5f);
    // Entering "Fast" needs a speed above 2 and leaving it one below 1. At 1.5 neither condition
    // holds, so the state cannot flicker between the two.
    Steps(3);
    EXPECT_TRUE(a->IsName("Fast")) << "between the thresholds nothing changes";
    a->SetFloat("speed", 0.5f);
    Steps(1);
    EXPECT_TRUE(a->IsName("Run"));
    a->SetBool("run", false);
    Steps(1);
    EXPECT_TRUE(a->IsName("Idle"));

    a->Play("Attack");
    // "Attack" has no transition on this trigger, so it stays set. Step 25 only returns to "Idle",
    // and the jump follows one step later, as a step does not run through both transitions.
    a->SetTrigger("jump");
    Steps(25);
    EXPECT_TRUE(a->IsName("Idle")) << "the attack played through";
    Steps(1);
    EXPECT_TRUE(a->IsName("Jump")) << "the trigger waited for a transition that uses it";
    Steps(20);
    EXPECT_TRUE(a->IsName("Idle"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f) << "entered at the transition's offset";
    // A trigger still set would start "Jump" at step 1, return at step 21 and start it again at
    // step 22, so step 30 would find "Jump" and not "Idle".
    Steps(30);
    EXPECT_TRUE(a->IsName("Idle")) << "a trigger is used once";
}

TEST_F(AnimTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    a->SetBool("hurt", true);
    Steps(1);
    ASSERT_TRUE(a->IsName("Hurt"));
    // The condition stays true during all these steps. If the transition were taken again each
    // time, the time would stay near 0 instead of reaching 0.5.
    Steps(10);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 10 * 0.02f / 0.4f);
    a->SetBool("hurt", false);
    Steps(1);
    EXPECT_TRUE(a->IsName("Idle"));
}

TEST_F(AnimTest, PlayStartsAtTheGivenNormalizedTime) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero", "Anim", true);
    auto* sprite = &Sprite(a);
    // The start time also selects the frame, and the sprite changes without waiting for a step:
    // 0.4 x 5 is frame 2. Likewise, 0.25 of the four-frame "Idle" below is frame 1.
    a->Play("Attack", -1, 0.4f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.4f);
    EXPECT_EQ(sprite->sprite(), "atk_2");
    Steps(5);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.6f);
    a->Play("Attack");
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f) << "playing the current state again restarts it";
    a->Play("Idle", 0, 0.25f);
    EXPECT_TRUE(a->IsName("Idle"));
    EXPECT_EQ(sprite->sprite(), "idle_1");

    // The log's counter is not reset here, so the test compares it with its value before the
    // calls.
    int warnings = engine::Log::WarningCount();
    a->Play("Dance");
    a->Play("Dance");
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 1) << "an unknown state is reported once";
    EXPECT_TRUE(a->IsName("Idle"));
}

TEST_F(AnimTest, SpeedScalesTheClock) {
    AddSet(kHeroSet);
    AddSet(kSwingSet);
    Animator* a = Animated("hero");
    a->speed = 2.0f;
    a->Play("Attack");
    // Five steps at double speed add 5 x 0.04 x 2 = 0.4, and speed 0 then freezes the time without
    // leaving the state.
    Steps(5);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.4f);
    a->speed = 0.0f;
    Steps(5);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.4f);
    Animator* slow = Animated("swing");
    slow->Play("Slow");
    // The animator's speed is 1 and the state's is 0.5, so ten steps add 10 x 0.04 x 0.5 = 0.2.
    Steps(10);
    EXPECT_FLOAT_EQ(slow->normalizedTime(), 0.2f) << "the state's own speed multiplies";
}

TEST_F(AnimTest, DisabledAnimatorHoldsAndStartsOverWhenEnabled) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    a->Play("Attack");
    Steps(5);
    a->SetEnabled(false);
    Steps(5);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.2f);
    // This value is set while the animator is disabled after having run, and enabling resets it.
    // Before the first enable, values are kept, as the next test shows.
    a->SetBool("run", true);
    a->SetEnabled(true);
    EXPECT_TRUE(a->IsName("Idle")) << "back in the default state";
    EXPECT_FALSE(a->GetBool("run")) << "with default parameters";
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->IsName("Idle"));
}

TEST_F(AnimTest, ParametersSetBeforeTheFirstEnableAreKept) {
    AddSet(kHeroSet);
    GameObject* o = GameObject::Create("Late");
    // The object must be inactive before the animator is added, or adding it would already be the
    // first enable and the bool would not be set early.
    o->SetActive(false);
    auto* a = o->AddComponent<Animator>();
    a->SetController("hero");
    a->SetBool("run", true);
    o->SetActive(true);
    Steps(1);
    EXPECT_TRUE(a->IsName("Run"));
}

TEST_F(AnimTest, CopyStartsFreshAndRunsOnItsOwn) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    a->speed = 0.5f;
    a->Play("Attack");
    Steps(10);
    // The copy takes over the controller and the speed, but not the state or its time. Five more
    // steps at speed 0.5 add 0.1 to the 0.5 s "Attack" and 0.05 to the copy's one-second "Idle".
    GameObject* copy = GameObject::Instantiate(a->gameObject());
    Animator* b = copy->GetComponent<Animator>();
    EXPECT_EQ(b->controller(), "hero");
    EXPECT_FLOAT_EQ(b->speed, 0.5f);
    EXPECT_TRUE(b->IsName("Idle"));
    EXPECT_FLOAT_EQ(b->normalizedTime(), 0.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3f);
    EXPECT_FLOAT_EQ(b->normalizedTime(), 0.05f);
}

TEST_F(AnimTest, BlendedStateShowsTheNearestMotion) {
    AddSet(R"({ "name": "blend",
      "parameters": [ { "name": "DirectionX", "type": "float" }, { "name": "DirectionY", "type": "float" } ],
      "states": [ { "name": "Move", "length": 0.5, "loop": true,
        "blend": { "x": "DirectionX", "y": "DirectionY",
                   "motions": [ { "at": [0, 0], "frames": ["stand"] },
                                { "at": [0, 1], "frames": ["jump_a", "jump_b"] },
                                { "at": [1, 1], "frames": ["fallen"] } ] } } ] })");
    Animator* a = Animated("blend", "Anim", true);
    auto* sprite = &Sprite(a);
    EXPECT_EQ(sprite->sprite(), "stand");
    a->SetFloat("DirectionX", 1.0f);
    a->SetFloat("DirectionY", 1.0f);
    a->Play("Move");
    EXPECT_EQ(sprite->sprite(), "fallen");
    a->SetFloat("DirectionX", 0.2f);
    // The point (0.2, 1) is 0.2 from the motion at (0, 1) and 0.8 from the one at (1, 1). Thirteen
    // steps give 0.52, and 0.52 x 2 is frame 1, where twelve steps would still show frame 0.
    Steps(13);
    EXPECT_EQ(sprite->sprite(), "jump_b") << "the nearest motion, at its own frame";
}

TEST_F(AnimTest, UnknownParametersAreReportedOnceAndReadAsZero) {
    AddSet(kHeroSet);
    Animator* a = Animated("hero");
    int warnings = engine::Log::WarningCount();
    a->SetFloat("nope", 2.0f);
    a->SetFloat("nope", 3.0f);
    EXPECT_FLOAT_EQ(a->GetFloat("nope"), 0.0f);
    a->SetFloat("run", 1.0f);  // a bool, not a float
    EXPECT_FALSE(a->GetBool("run"));
    // The unknown name counts once for all its calls, and the float written to a bool counts as
    // the second warning. The rejected write leaves the bool false.
    EXPECT_EQ(engine::Log::WarningCount(), warnings + 2);
}
