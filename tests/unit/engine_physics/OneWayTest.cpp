// One-way layer pairs: a floor that holds a layer from above only. A body walked along the
// ground (its transform moved each step, as monsters walk), short or tall, passes under and
// through a low floor instead of stopping at its end; a body that falls onto it, slowly or
// fast, or is put a little into it from above, stands on it; switched back off, the floor is
// solid from the side again.
#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr int kWalker = 3;
constexpr int kFloor = 9;

class OneWayTest : public PhysicsTest {
protected:
    void SetUp() override {
        Ground(8);
        // A low floor, top at 0.9: a body one unit tall standing on the ground meets its side.
        StaticBox("Floor", {0.0f, 0.75f}, {4.0f, 0.3f}, kFloor);
        physics().SetOneWayCollision(kWalker, kFloor);
    }

    /// Moves `o` right by `speed` units a second for `seconds`, one step at a time.
    void WalkRight(GameObject* o, float speed, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) {
            o->transform().SetPosition(o->transform().position() + Vec2{speed * 0.02f, 0.0f});
            Steps(1);
        }
    }
};
}  // namespace

TEST_F(OneWayTest, AWalkerPassesUnderTheFloorAndThroughItsEnds) {
    EXPECT_TRUE(physics().GetOneWayCollision(kWalker, kFloor));
    EXPECT_FALSE(physics().GetOneWayCollision(kFloor, kWalker)) << "the floor does not stand on the walker";
    GameObject* walker = BoxBody("Walker", {-5.0f, 0.5f}, {1, 1}, kWalker);
    // Tall enough that the floor is nearer its feet than its head.
    GameObject* giant = BoxBody("Giant", {-7.0f, 1.35f}, {1, 2.7f}, kWalker);
    Steps(10);
    WalkRight(walker, 3.0f, 3.5f);
    WalkRight(giant, 3.0f, 3.5f);
    EXPECT_GT(walker->transform().position().x, 5.0f) << "walked past the floor";
    EXPECT_NEAR(walker->transform().position().y, 0.5f, 0.02f) << "on the ground all the way";
    EXPECT_GT(giant->transform().position().x, 3.0f) << "walked past the floor, behind the first";
    EXPECT_NEAR(giant->transform().position().y, 1.35f, 0.02f);

    // The same walk on a layer that meets the floor from every side stops at its end.
    GameObject* blocked = BoxBody("Blocked", {-5.0f, 0.5f}, {1, 1}, kWalker + 1);
    Steps(10);
    WalkRight(blocked, 3.0f, 3.5f);
    EXPECT_LT(blocked->transform().position().x, -2.4f);

    physics().SetOneWayCollision(kWalker, kFloor, false);
    WalkRight(walker, -3.0f, 3.5f);
    EXPECT_GT(walker->transform().position().x, 2.4f) << "solid from the side again";
}

TEST_F(OneWayTest, BodiesThatFallOntoTheFloorStandOnIt) {
    // A short drop, one from high up that comes down fast (half a unit a step), and one put
    // with its feet a fifth of a unit into the floor (a spawn point a little too low).
    GameObject* low = BoxBody("Low", {-1.0f, 2.0f}, {1, 1}, kWalker);
    GameObject* high = BoxBody("High", {1.0f, 40.0f}, {1, 1}, kWalker);
    GameObject* sunk = BoxBody("Sunk", {0.0f, 1.2f}, {0.5f, 1}, kWalker);
    Steps(200);
    EXPECT_NEAR(low->transform().position().y, 1.4f, 0.02f);
    EXPECT_NEAR(high->transform().position().y, 1.4f, 0.02f);
    EXPECT_NEAR(sunk->transform().position().y, 1.4f, 0.02f);
    // Walked off the floor's end, a standing body drops to the ground.
    WalkRight(high, 3.0f, 1.0f);
    Steps(60);
    EXPECT_NEAR(high->transform().position().y, 0.5f, 0.02f);
}
