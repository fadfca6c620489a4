// The fade overlay around a change of map: its two end states, its length, and the facing
// a caller that leaves the direction at 0 arrives with.
#include "FlowFixture.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Image.h"
#include "flow/FadeInOut.h"
#include "player/JoyStick.h"
#include "player/Player.h"
#include "run/MapChange.h"

namespace {

// Starts from the map scene after one frame, with the overlay still black: `fadeAway` is false
// until the screen has cleared. Tests that need a clear screen set that state by hand or run the
// fade in first.
class FadeTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Map");
        Frames(1);
        fade = flow::FadeInOut::Instance();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the overlay
        // and the player without checking them again.
        ASSERT_NE(fade, nullptr);
        ASSERT_NE(player::Player::Instance(), nullptr);
    }
    float Alpha() const { return fade->img()->color.a; }
    engine::Rigidbody2D& Body() { return *player::Player::Instance()->GetComponent<engine::Rigidbody2D>(); }

    flow::FadeInOut* fade = nullptr;
};

TEST_F(FadeTest, FadeOutWhileTheScreenIsNotClearGoesToActiveAtOnce) {
    ASSERT_FALSE(fade->fadeAway);
    // The arrival place and facing must be written before the call, which puts the player there at
    // once when there is nothing left to fade.
    fade->x = 2.0f;
    fade->y = -1.0f;
    fade->direction = -1.0f;
    fade->FadeOutPlay();
    // Active has run within the call: placed, black, "Loading" on its way.
    EXPECT_EQ(fade->fading(), flow::FadeInOut::Fade::None);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(player::Player::Instance()->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(player::Player::Instance()->transform().localScale().x, -1.0f);
    EXPECT_FALSE(Body().simulated());
    EXPECT_TRUE(fade->img()->raycastTarget);
    // The scene change is only requested within the call; it takes effect in the next frame.
    Frames(1);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(FadeTest, FadeInWhileTheScreenIsClearOnlyRestartsPlay) {
    // Sets up a clear screen with play still halted: the overlay catches pointers, the body is not
    // simulated and the stick is off. FadeInPlay has to undo these three although no fade runs.
    fade->fadeAway = true;
    fade->img()->color.a = 0.0f;
    fade->img()->raycastTarget = true;
    Body().SetSimulated(false);
    auto* stick = player::JoyStick::Instance();
    ASSERT_NE(stick, nullptr);
    stick->SetEnabled(false);

    fade->FadeInPlay();
    EXPECT_EQ(fade->fading(), flow::FadeInOut::Fade::None);
    EXPECT_TRUE(fade->fadeAway);
    EXPECT_TRUE(Body().simulated());
    EXPECT_TRUE(stick->enabled());
    EXPECT_FALSE(fade->img()->raycastTarget);
    // A few frames more show that no fade or scene change was left waiting.
    Frames(5);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Scene(), "Map");
}

TEST_F(FadeTest, EachFadeLastsHalfASecond) {
    // The first step falls in the frame of the call, as it does for a caller in Update.
    fade->FadeInPlay();
    // Half a second is 30 frames of 1/60 s. Checking at 28 and again at 30 leaves room for the
    // step taken in the frame of the call.
    Frames(28);
    EXPECT_FALSE(fade->fadeAway);
    EXPECT_GT(Alpha(), 0.0f);
    Frames(2);
    EXPECT_TRUE(fade->fadeAway);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    fade->FadeOutPlay();
    Frames(28);
    EXPECT_EQ(Scene(), "Map");
    EXPECT_LT(Alpha(), 1.0f);
    // One frame more than the fade in gets, because "Loading" opens in the frame after the fade
    // has finished.
    Frames(3);
    EXPECT_FALSE(fade->fadeAway);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Scene(), "Loading");
}

TEST_F(FadeTest, ASecondFadeOutRequestDoesNotRestartTheFirst) {
    fade->fadeAway = true;
    fade->FadeOutPlay();
    // About half of the 30 frames, so the fade is well under way when the second request comes.
    Frames(15);
    const float halfway = Alpha();
    fade->FadeOutPlay();
    EXPECT_FLOAT_EQ(Alpha(), halfway);
    EXPECT_EQ(fade->fading(), flow::FadeInOut::Fade::Out);
}

TEST_F(FadeTest, DirectionLeftAtZeroArrivesFacingRight) {
    // Turned left beforehand, so that facing right at the end must come from the call.
    // ReturnScroll carries no direction, which leaves the 0 for Go to turn into 1.
    player::Player::Instance()->transform().SetLocalScale({-1.0f, 1.0f});
    fade->direction = 0.0f;
    run::MapChange::Go(run::MapChange::ReturnScroll());
    EXPECT_FLOAT_EQ(fade->direction, 1.0f);
    EXPECT_FLOAT_EQ(player::Player::Instance()->transform().localScale().x, 1.0f);
}

TEST_F(FadeTest, TheCharacterSurvivesTheMapAndItsCopyDoesNot) {
    player::Player* first = player::Player::Instance();
    fade->FadeOutPlay();
    // Long enough to pass through "Loading", come back to "Map" and finish fading in.
    Run(2.0);
    ASSERT_EQ(Scene(), "Map");
    EXPECT_EQ(player::Player::Instance(), first);
    int characters = 0;
    engine::GameObject::ForEachObject([&](engine::GameObject& o) {
        // An object marked for destruction can still be listed, so the map's own copy of the
        // character is not counted once it is marked.
        if (!o.destroyPending() && o.GetComponent<player::Player>()) ++characters;
    });
    EXPECT_EQ(characters, 1);
    EXPECT_TRUE(fade->fadeAway);
}

// An empty `direction` means the arrival names no facing, which is different from naming 0.
struct ArrivalCase {
    const char* caller;
    run::Arrival arrival;
    float x, y;
    std::optional<float> direction;
};

// A portal's facing follows from its x: below 0 the character faces right (1), from 0 on it faces
// left (-1), so off centre it looks towards the middle of the map.
TEST(MapChange, ArrivalTable) {
    const ArrivalCase cases[] = {
        {"back", run::MapChange::Back(), 0.0f, -2.845f, -1.0f},
        {"special stage return", run::MapChange::ReturnFromSpecialStage(), 0.0f, 0.0f, 1.0f},
        {"portal right of centre", run::MapChange::Portal(4.5f, 1.0f), 4.5f, 1.0f, -1.0f},
        {"portal at centre", run::MapChange::Portal(0.0f, -2.0f), 0.0f, -2.0f, -1.0f},
        {"portal left of centre", run::MapChange::Portal(-3.0f, 0.5f), -3.0f, 0.5f, 1.0f},
        {"return scroll", run::MapChange::ReturnScroll(), 0.0f, 0.0f, std::nullopt},
        {"boss raid, golden temple", run::MapChange::SpecialStage(), -5.0f, 0.0f, 1.0f},
    };
    for (const ArrivalCase& c : cases) {
        EXPECT_FLOAT_EQ(c.arrival.x, c.x) << c.caller;
        EXPECT_FLOAT_EQ(c.arrival.y, c.y) << c.caller;
        EXPECT_EQ(c.arrival.direction, c.direction) << c.caller;
    }
}

}  // namespace
