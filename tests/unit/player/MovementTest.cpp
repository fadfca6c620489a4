// The character's movement on the real engine loop and physics: landing on the floor,
// walking, the fall-out rescue and the teleport onto the bottom floor.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/PlatformDetect.h"
#include "player/Player_Foot.h"
#include "player/Player_Move.h"

namespace {

// Runs a character built by hand through real frames and physics, and checks where it ends up. The
// fixture owns the engine; Floor and Character put objects into it, Run steps it in whole frames,
// and X and Y read the world position back. Tests add floors before the character, let it land
// where standing matters, then set the public inputs of Player_Move and step again. Teleports go
// through the shared PlatformDetect instance, which the character's own child object brings with
// it.
class MovementTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};

    // The position is the floor's centre. The box is 0.64 high, so the surface is 0.32 above it: a
    // floor at -3.5 is stood on at -3.18. The tests put the bottom floor on layer 8 and the others
    // on layer 9.
    engine::GameObject* Floor(const char* name, engine::Vec2 at, int layer) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->SetTag("Platform");
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({12.8f, 0.64f});
        return go;
    }
    // Builds the body first, then the foot and the detector as children, and adds Player_Move
    // last, when the rest is in place. Rotation is frozen so that contacts cannot tip the box
    // over.
    player::Player_Move& Character(engine::Vec2 at) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetLayer(10);
        go->transform().SetPosition(at);
        auto* body = go->AddComponent<engine::Rigidbody2D>();
        body->SetFreezeRotation(true);
        body->SetGravityScale(1.5f);
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.67f});
        engine::GameObject* foot = engine::GameObject::Create("Foot");
        foot->SetParent(go, false);
        foot->SetLayer(10);
        // Set in world space after parenting: 0.335 is half the body's height of 0.67, so the
        // foot's box is centred on the lower edge of the body and reaches 0.05 below it.
        foot->transform().SetPosition({at.x, at.y - 0.335f});
        foot->AddComponent<player::Player_Foot>();
        auto* footBox = foot->AddComponent<engine::BoxCollider2D>();
        footBox->SetSize({0.3f, 0.1f});
        // As a trigger the foot reports contact without holding the character up; the body's own
        // box rests on the floor.
        footBox->SetIsTrigger(true);
        engine::GameObject* detector = engine::GameObject::Create("PlatformDetect");
        detector->SetParent(go, false);
        detector->AddComponent<player::PlatformDetect>();
        return *go->AddComponent<player::Player_Move>();
    }
    /// Whole 1/60 s frames for `seconds`.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number does not lose one. Run(0.1) is 6 frames and Run(0.5) is 30.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) engine.Step();
    }
    float Y(const player::Player_Move& m) const { return m.gameObject().transform().position().y; }
    float X(const player::Player_Move& m) const { return m.gameObject().transform().position().x; }
};

TEST_F(MovementTest, LandsThenWalksRightAtSixUnitsPerSecond) {
    Floor("BottomGround", {0.0f, -3.5f}, 8);
    player::Player_Move& m = Character({0.0f, -2.0f});
    // The body falls from -2.0 to its standing height of -2.845, which is the surface at -3.18
    // plus half its height, 0.335. One second leaves time to settle before the walk is measured.
    Run(1.0);
    ASSERT_TRUE(m.stand);
    EXPECT_EQ(m.jumpCount, 2);
    const float x0 = X(m);
    m.leftRight = 1;
    Run(0.5);
    // Six units a second for half a second is 3. The tolerance of 0.3 equals three frames of
    // walking at 0.1 each.
    EXPECT_NEAR(X(m) - x0, 3.0f, 0.3f);
    // The sign of the horizontal scale is the facing: positive to the right, negative to the left.
    EXPECT_GT(m.gameObject().transform().localScale().x, 0.0f);
    m.leftRight = -1;
    Run(0.1);
    EXPECT_LT(m.gameObject().transform().localScale().x, 0.0f);
}

TEST_F(MovementTest, GroundSwingStopsTheWalkShowsTheHitBoxOnceAndEnds) {
    Floor("BottomGround", {0.0f, -3.5f}, 8);
    player::Player_Move& m = Character({0.0f, -2.0f});
    engine::GameObject* weapon = engine::GameObject::Create("Weapon");
    weapon->SetParent(&m.gameObject(), false);
    // The hit box starts hidden, so each frame counted below is one in which the swing itself
    // showed it.
    weapon->SetActive(false);
    m.weapon = weapon;
    Run(1.0);
    ASSERT_TRUE(m.stand);
    // The walk input stays at 1 through the whole test. Standing still during the swing, and
    // moving after it, therefore comes from the attack and not from a change of input.
    m.leftRight = 1;
    m.attack = true;
    const float x0 = X(m);
    int activeFrames = 0;
    for (int i = 0; i < 30; ++i) {  // 0.5 s
        engine.Step();
        if (weapon->activeSelf()) ++activeFrames;
    }
    EXPECT_FLOAT_EQ(X(m), x0) << "no walking during the swing";
    EXPECT_GT(activeFrames, 0);
    EXPECT_LE(activeFrames, 4) << "only in the hit window";
    // With the 30 frames above this makes 36, by which time the swing must have cleared attack and
    // set attackSw again.
    Run(0.1);
    EXPECT_FALSE(m.attack);
    EXPECT_TRUE(m.attackSw);
    Run(0.2);
    EXPECT_GT(X(m), x0) << "walks again";
}

TEST_F(MovementTest, FallingBelowMinusTenComesBackAtZeroHeight) {
    // No floor is made, so the character falls freely from the start.
    player::Player_Move& m = Character({2.5f, 0.0f});
    float lowest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        engine.Step();
        lowest = std::min(lowest, Y(m));
        // The start height is 0 as well, so the second condition is what keeps the loop from
        // ending before the fall. The exact comparison works because the rescue sets the height
        // instead of approaching it. 400 frames, about 6.7 seconds, bound the wait.
        if (Y(m) == 0.0f && lowest < -9.0f) break;
    }
    // Heights are read after each frame, so the one that passes -10 may already show the rescued
    // position; -9 is the depth sure to be seen.
    EXPECT_LT(lowest, -9.0f);
    EXPECT_FLOAT_EQ(Y(m), 0.0f);
    EXPECT_FLOAT_EQ(X(m), 2.5f);
}

TEST_F(MovementTest, TeleportsGoStraightUpAndDownOntoTheFloorsFound) {
    // The upper floors are centred on -2 and 3 but 12.8 wide, covering -8.4 to 4.4 and -3.4 to
    // 9.4. The character's x of 1 is over both, so it can go straight up and down.
    Floor("BottomGround", {0.0f, -3.5f}, 8);
    Floor("Floor_1", {-2.0f, 0.0f}, 9);
    Floor("Floor_2", {3.0f, 2.6f}, 9);
    player::Player_Move& m = Character({1.0f, 1.3f});
    engine.Step();
    player::PlatformDetect::Instance()->TeleportUp();
    // An upper floor puts the character 1.3 above the floor's centre: 2.6 + 1.3 = 3.9, and later 0
    // + 1.3. The position is checked before another frame, so gravity has not acted on it yet.
    EXPECT_FLOAT_EQ(Y(m), 3.9f) << "on the floor above";
    EXPECT_FLOAT_EQ(X(m), 1.0f) << "straight up: the character's own x, not the floor's middle";
    engine.Step();
    player::PlatformDetect::Instance()->TeleportDown();
    EXPECT_FLOAT_EQ(Y(m), 1.3f) << "on the floor below";
    EXPECT_FLOAT_EQ(X(m), 1.0f);
    engine.Step();
    player::PlatformDetect::Instance()->TeleportDown();
    // The bottom floor follows another rule than the 1.3 above: -3.5 + 0.32 + 0.335 = -2.845,
    // exactly at rest on the surface.
    EXPECT_FLOAT_EQ(Y(m), -2.845f) << "the bottom floor's standing height";
    EXPECT_FLOAT_EQ(X(m), 1.0f);
}

}  // namespace
