// Bodies: falling and resting, gravity scale, mass and impulses, teleports by code,
// kinematic motion, the rotation lock, and copies made by Instantiate.
#include <cmath>

#include "PhysicsFixture.h"

using engine::GameObject;
using engine::Rigidbody2D;
using engine::Vec2;

// With 0.02 s steps, the 4.5 units from y 5 down to 0.5 take just under a second, about 48 steps,
// so 150 steps leave two more seconds for the landing to settle before anything is measured.
TEST_F(PhysicsTest, BodyFallsOntoPlatformAndRests) {
    Ground();
    GameObject* box = BoxBody("Box", {0, 5});
    std::vector<std::string> log;
    Listen(box, log, "box");
    Steps(150);
    Rigidbody2D& rb = Body(box);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f) << "the box rests on the platform's top";
    EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-3f);
    EXPECT_EQ(box->transform().position(), rb.position()) << "the transform follows the body";
    // The second check compares with the measured height rather than 0.5, so it can be far
    // tighter: 1e-4 against slow creep, where the resting height itself is only held to 0.02.
    float rested = box->transform().position().y;
    Steps(100);
    EXPECT_NEAR(box->transform().position().y, rested, 1e-4f) << "it stays put";
    // The listener was attached before the first step, so these counts span all 250 steps. A
    // bounce, or a contact that flickers while the box rests, would show up as an Exit or a second
    // Enter.
    EXPECT_EQ(Count(log, "CollisionEnter Ground"), 1);
    EXPECT_EQ(Count(log, "CollisionExit"), 0);
}

struct FallCase {
    float gravityScale;
};

class GravityScaleTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

// There is no ground here, so nothing interrupts the fall. 25 steps of 0.02 s make the half second
// that the velocity check uses.
TEST_P(GravityScaleTest, FreeFallFollowsGravityTimesScale) {
    GameObject* box = BoxBody("Box", {0, 10});
    Body(box).SetGravityScale(GetParam().gravityScale);
    Steps(25);
    // Box2D integrates velocity then position: after n steps the drop is g dt^2 n (n + 1) / 2.
    float expected = 9.81f * 0.02f * 0.02f * 25 * 26 / 2 * GetParam().gravityScale;
    // At scale 1 the expected drop is 9.81 * 0.0004 * 325 = 1.2753. The textbook g t^2 / 2 gives
    // 1.2263, which misses by far more than the tolerance, so the step-wise sum is needed. At
    // scale 0 the box must not move.
    EXPECT_NEAR(10.0f - box->transform().position().y, expected, 1e-3f);
    EXPECT_NEAR(Body(box).velocity().y, -9.81f * 0.5f * GetParam().gravityScale, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScaleTest, ::testing::Values(FallCase{1.0f}, FallCase{2.0f}, FallCase{0.0f}));

// Each case has a mass and a size. In the second and third the box's area (2 and 1.5) differs from
// the mass (2.5 and 0.5), so a mass taken from the shape would give a wrong velocity.
struct ImpulseCase {
    float mass;
    Vec2 size;
    Vec2 impulse;
};

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

TEST_P(ImpulseTest, ImpulseChangesVelocityByImpulseOverMass) {
    const ImpulseCase& c = GetParam();
    // Without this, the step taken below would add a downward velocity of its own and spoil the
    // check on y.
    physics().SetGravity({0, 0});
    GameObject* box = BoxBody("Box", {0, 0}, c.size);
    Rigidbody2D& rb = Body(box);
    rb.SetMass(c.mass);
    Steps(1);  // the collider is in place: the mass must not come from its area
    // Starting from a velocity of 1 shows that the impulse adds to the motion instead of replacing
    // it. In the third case x becomes 1 - 2 / 0.5 = -3 and y becomes 7 / 0.5 = 14. No step
    // follows, so the impulse must act at once.
    rb.SetVelocity({1, 0});
    rb.AddForce(c.impulse, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(rb.velocity().x, 1.0f + c.impulse.x / c.mass, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, c.impulse.y / c.mass, 1e-5f);
    EXPECT_FLOAT_EQ(rb.mass(), c.mass);
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{1.0f, {1, 1}, {3, 0}}, ImpulseCase{2.5f, {2, 1}, {0, 5}},
                                           ImpulseCase{0.5f, {0.5f, 3}, {-2, 7}}));

// The box covers 12 square units. If mass followed area at a density of 1, the same impulse would
// give only 7 / 12, about 0.58, instead of 7.
TEST_F(PhysicsTest, DefaultMassIsOneWhateverTheColliderSize) {
    physics().SetGravity({0, 0});
    GameObject* box = BoxBody("Big", {0, 0}, {4, 3});
    Steps(1);
    Body(box).AddForce({0, 7}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(Body(box).velocity().y, 7.0f, 1e-5f) << "a jump impulse of 7 gives 7 units per second";
}

TEST_F(PhysicsTest, ForceActsOverOneStep) {
    physics().SetGravity({0, 0});
    GameObject* box = BoxBody("Box", {0, 0});
    Body(box).SetMass(2.0f);
    Body(box).AddForce({10, 0});
    EXPECT_FLOAT_EQ(Body(box).velocity().x, 0.0f) << "a force waits for the step";
    Steps(1);
    EXPECT_NEAR(Body(box).velocity().x, 10.0f / 2.0f * 0.02f, 1e-5f);
    // No new force is given before this step. A force that stayed on would bring the velocity to
    // 0.2; one that is used up leaves it at 10 / 2 * 0.02 = 0.1.
    Steps(1);
    EXPECT_NEAR(Body(box).velocity().x, 0.1f, 1e-5f) << "and is used up by it";
}

TEST_F(PhysicsTest, PushesGivenBeforeTheBodyExistsAreKept) {
    physics().SetGravity({0, 0});
    GameObject* box = GameObject::Create("Box");
    // The object is switched off before its components are added, so the mass and the impulse are
    // given while it is inactive and have to be held until it is activated.
    box->SetActive(false);
    auto* rb = box->AddComponent<Rigidbody2D>();
    box->AddComponent<engine::BoxCollider2D>();
    rb->SetMass(2.0f);
    rb->AddForce({4, 0}, engine::ForceMode2D::Impulse);
    box->SetActive(true);
    // Read straight after activation, with no step between: 4 / 2 = 2. The stored mass has to
    // count as well, since the default mass of 1 would give 4.
    EXPECT_NEAR(rb->velocity().x, 2.0f, 1e-5f);
    Steps(10);
    EXPECT_NEAR(box->transform().position().x, 2.0f * 0.2f, 1e-4f);
}

TEST_F(PhysicsTest, TransformMovedByCodeTeleportsTheBodyAndKeepsItsVelocity) {
    physics().SetGravity({0, 0});
    GameObject* box = BoxBody("Box", {0, 0});
    Body(box).SetVelocity({2, 0});
    Steps(5);
    // Five steps have carried the box to x 0.2. The next step has to start from the new place and
    // end at 10.04; if the body's old position won over the transform, the box would end at 0.24.
    box->transform().SetPosition({10, 3});
    Steps(1);
    EXPECT_NEAR(box->transform().position().x, 10.0f + 2.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(Body(box).velocity().x, 2.0f, 1e-5f);
}

// Only the holder's transform is written. The child's local position never changes after it is
// parented, so the body has to notice a move made higher up in the hierarchy.
TEST_F(PhysicsTest, MovingTheParentCarriesAChildBody) {
    physics().SetGravity({0, 0});
    GameObject* holder = GameObject::Create("Holder");
    GameObject* child = BoxBody("Child", {0, 0});
    child->SetParent(holder);
    // This step runs with the holder still at the origin, so the later move is a change to a body
    // that has already been stepped.
    Steps(1);
    holder->transform().SetPosition({5, 1});
    Steps(1);
    EXPECT_NEAR(Body(child).position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(Body(child).position().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicBodyMovesByItsVelocityOnlyAndMovePositionArrivesInOneStep) {
    GameObject* mover = BoxBody("Mover", {0, 5});
    Rigidbody2D& rb = Body(mover);
    rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
    rb.SetVelocity({1, 0});
    // 50 steps make one second, so a velocity of 1 covers 1 unit. With gravity the mover would
    // have dropped about 5 units in that time.
    Steps(50);
    EXPECT_NEAR(mover->transform().position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, 5.0f, 1e-5f) << "no gravity on a kinematic body";
    // The move from (1, 5) to (3, 4) must finish within a single step. It takes the place of the
    // ordinary motion for that step: adding the velocity of 1 on top would end at 3.02, outside
    // the tolerance.
    rb.MovePosition({3, 4});
    Steps(1);
    EXPECT_NEAR(mover->transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-5f) << "MovePosition leaves the velocity alone";
}

TEST_F(PhysicsTest, KinematicBodyPushesADynamicOne) {
    physics().SetGravity({0, 0});
    GameObject* pusher = BoxBody("Pusher", {0, 0});
    Body(pusher).SetBodyType(engine::RigidbodyType2D::Kinematic);
    Body(pusher).SetVelocity({3, 0});
    // The facing sides are 1 unit apart (0.5 and 1.5), so at speed 3 they meet after a third of a
    // second. The pusher ends at x 3 with its front at 3.5, and the crate must have been driven
    // well past its start at 2.
    GameObject* crate = BoxBody("Crate", {2, 0});
    Steps(50);
    EXPECT_GT(crate->transform().position().x, 2.5f);
    EXPECT_NEAR(pusher->transform().position().x, 3.0f, 1e-3f) << "the kinematic body is not slowed";
}

struct RotationCase {
    bool freeze;
};

class FreezeRotationTest : public PhysicsTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(FreezeRotationTest, FrozenBodiesStayUpright) {
    Ground();
    GameObject* box = BoxBody("Box", {0, 2});
    box->transform().SetRotation(30.0f);
    Body(box).SetFreezeRotation(GetParam().freeze);
    // The spin is set after the lock, so the frozen case also checks that a locked body does not
    // turn when given an angular velocity.
    Body(box).SetAngularVelocity(90.0f);
    Steps(100);
    // The unbraced if and else are sound around these macros, because googletest opens its
    // assertions with a guard that keeps the else tied to this if.
    if (GetParam().freeze) EXPECT_NEAR(box->transform().rotation(), 30.0f, 1e-3f);
    else EXPECT_GT(std::fabs(box->transform().rotation() - 30.0f), 5.0f) << "landing on a corner tips it";
}

INSTANTIATE_TEST_SUITE_P(Locks, FreezeRotationTest, ::testing::Values(RotationCase{true}, RotationCase{false}));

TEST_F(PhysicsTest, SimulationSwitchStopsTheBody) {
    GameObject* box = BoxBody("Box", {0, 5});
    Body(box).SetSimulated(false);
    Steps(20);
    // The position is compared without a wide tolerance, as a body that is not simulated should
    // not move at all. Once switched on again, 20 steps drop it by about 0.82.
    EXPECT_FLOAT_EQ(box->transform().position().y, 5.0f);
    Body(box).SetSimulated(true);
    Steps(20);
    EXPECT_LT(box->transform().position().y, 5.0f);
}

TEST_F(PhysicsTest, CloneOfABodySimulatesIndependently) {
    Ground();
    GameObject* original = BoxBody("Crate", {0, 5});
    std::vector<std::string> log;
    Listen(original, log, "crate");
    // One step gives the original a downward velocity of about 0.2. Without it the check that the
    // copy starts at rest could not tell a fresh velocity from a copied one.
    Steps(1);
    GameObject* clone = GameObject::Instantiate(*original, Vec2{4, 8});
    ASSERT_EQ(clone->name(), "Crate(Clone)");
    Rigidbody2D& a = Body(original);
    Rigidbody2D& b = Body(clone);
    EXPECT_NE(&a, &b);
    EXPECT_FLOAT_EQ(b.velocity().y, 0.0f) << "a copy starts at rest";
    // The copy is sent upward while the original falls, so a body shared between the two would
    // show in the next check.
    b.SetVelocity({0, 3});
    EXPECT_LT(a.velocity().y, 0.0f) << "the original keeps falling";
    // The copy is moved before its first step, to a column 4 units from the original, so the two
    // never meet. Rising at 3 from y 6 it lands after about 1.4 s, well inside the 4 s that
    // follow.
    clone->transform().SetPosition({-4, 6});
    Steps(200);
    EXPECT_NEAR(original->transform().position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(clone->transform().position().x, -4.0f, 1e-3f);
    EXPECT_NEAR(clone->transform().position().y, 0.5f, 0.02f);
    // The listener was copied along with the crate and writes to the same log under the same
    // label, which is why both landings are counted together.
    EXPECT_EQ(Count(log, "crate.CollisionEnter Ground"), 2) << "each crate lands once, with its own collider";
    GameObject::Destroy(original);
    // Destruction completes during this step. The copy is lifted again only afterwards, so its
    // second fall runs without the original's body and collider.
    Steps(1);
    clone->transform().SetPosition({-4, 3});
    Steps(100);
    EXPECT_NEAR(clone->transform().position().y, 0.5f, 0.02f) << "the copy lives on alone";
}

TEST_F(PhysicsTest, ReparentedColliderJoinsAndLeavesItsNewBody) {
    physics().SetGravity({0, 0});
    GameObject* player = BoxBody("Player", {0, 0});
    GameObject* post = StaticBox("Post", {5, 0}, {0.5f, 0.5f});
    // The sword is a trigger that overlaps the post from the start, so whether the two touch
    // depends on what the sword is attached to and not on its place.
    GameObject* sword = StaticBox("Sword", {5, 0}, {1, 1}, 0, true);
    auto* sensor = sword->GetComponent<engine::Collider2D>();
    Steps(2);
    EXPECT_FALSE(sensor->IsTouching(*post->GetComponent<engine::Collider2D>())) << "two static colliders never touch";
    // Reparenting keeps the sword's world position, so it still overlaps the post at x 5 although
    // the player stands at the origin.
    sword->SetParent(player);
    Steps(2);
    EXPECT_EQ(sensor->attachedRigidbody(), &Body(player));
    EXPECT_TRUE(sensor->IsTouching(*post->GetComponent<engine::Collider2D>())) << "now part of a moving body";
    Body(player).SetVelocity({2, 0});
    Steps(10);
    // Ten steps at speed 2 move the sword by 0.4, to span 4.9 to 5.9. The point 5.4 is its new
    // centre and lies beyond the post's edge at 5.25, so the sword is the only collider there.
    // Triggers have to be included for the query to find it.
    EXPECT_EQ(physics().OverlapPoint({5.4f, 0}, engine::kAllLayers, engine::QueryTriggerInteraction::Collide), sensor);
    sword->SetParent(nullptr);
    Steps(10);
    EXPECT_EQ(sensor->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics().OverlapPoint({5.4f, 0}, engine::kAllLayers, engine::QueryTriggerInteraction::Collide), sensor)
        << "static again, where it was left";
    // The sword still overlaps the post here (from 4.9 to 5.25), so the contact ends because both
    // are static again, not because they moved apart.
    EXPECT_FALSE(sensor->IsTouching(*post->GetComponent<engine::Collider2D>()));
}

TEST_F(PhysicsTest, AChildColliderKeepsItsPlaceOnAMovingBodyAndFollowsChangesBelowIt) {
    // The body walks by code (as monsters do); its child's shape is placed again only when
    // something between them changes, or the body turns round by its scale.
    physics().SetGravity({0, 0});
    GameObject* walker = BoxBody("Walker", {0, 0});
    GameObject* hand = GameObject::Create("Hand", walker);
    hand->transform().SetLocalPosition({1.0f, 0.0f});
    auto* box = hand->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.2f, 0.2f});
    box->SetIsTrigger(true);
    // True when the query at `p` finds the hand's own collider. The points used below stay clear
    // of the walker's 1 by 1 box, so the body cannot be the one that is found.
    auto at = [&](engine::Vec2 p) {
        return physics().OverlapPoint(p, engine::kAllLayers, engine::QueryTriggerInteraction::Collide) == box;
    };
    Steps(1);
    EXPECT_TRUE(at({1.0f, 0.0f}));
    for (int i = 1; i <= 5; ++i) {
        // The walker ends at x 2.5, which puts the hand at 3.5 though its local position stays (1,
        // 0).
        walker->transform().SetPosition({0.5f * static_cast<float>(i), 0.0f});
        Steps(1);
    }
    EXPECT_TRUE(at({3.5f, 0.0f})) << "carried along by the body";
    hand->transform().SetLocalPosition({0.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(at({2.5f, 1.0f})) << "moved on the body";
    EXPECT_FALSE(at({3.5f, 0.0f}));
    // Both changes are made before one step and must combine: the local offset of 1 is mirrored to
    // -1, so the hand goes to 2.5 - 1 = 1.5.
    hand->transform().SetLocalPosition({1.0f, 0.0f});
    walker->transform().SetLocalScale({-1.0f, 1.0f});
    Steps(1);
    EXPECT_TRUE(at({1.5f, 0.0f})) << "the body turned round: the hand is on its other side";
}
