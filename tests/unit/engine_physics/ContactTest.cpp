// Contact callbacks: enter, stay and exit once each and in order, per collider (however
// many fixtures it has), with the solid contact's details, and colliders that leave the
// world at once when their object is deactivated, their component disabled or their body
// switched off. Callbacks may deactivate and destroy what they touch.
#include <algorithm>

#include "PhysicsFixture.h"

using engine::Collider2D;
using engine::GameObject;
using engine::Vec2;

namespace {
// The entries of `log` that start with `prefix`, with the prefix cut off.
std::vector<std::string> Side(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. With the prefix "mover.", the entry "mover.TriggerEnter Zone" comes out as
    // "TriggerEnter Zone".
    for (const auto& l : log)
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

// Collapses runs of equal entries into "entry xN".
std::vector<std::string> Runs(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    // The loop has no increment of its own: `i` jumps to the end of each run. `j` always passes at
    // least the entry at `i`, so the loop ends.
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i;
        while (j < entries.size() && entries[j] == entries[i]) ++j;
        // A single entry gets no suffix, so A, B, B becomes "A", "B x2". The tests rely on this to
        // tell one event from several.
        out.push_back(entries[i] + (j - i > 1 ? " x" + std::to_string(j - i) : ""));
        i = j;
    }
    return out;
}

enum class Shape { Box, Circle, VerticalCapsule, HorizontalCapsule };

struct PassCase {
    Shape shape;
    bool triggerOnMover;  // else the zone is the trigger
};

class TriggerPassTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};
}  // namespace

TEST_P(TriggerPassTest, EnterStayExitArriveOnceEachAndInOrder) {
    const PassCase& c = GetParam();
    physics().SetGravity({0, 0});
    std::vector<std::string> log;
    // Exactly one of the two colliders is a trigger, so each case checks that both sides get
    // Trigger callbacks whichever of them carries the flag.
    GameObject* zone = StaticBox("Zone", {0, 0}, {2, 2}, 0, !c.triggerOnMover);
    Listen(zone, log, "zone");
    GameObject* mover = GameObject::Create("Mover");
    // At speed 5 the mover goes from x -4 to 6 in the 100 steps below, right across the zone's
    // span of -1 to 1. A box 1 unit wide overlaps it between x -1.5 and 1.5, about 30 steps, so
    // there is room for many Stays and a clear Exit.
    mover->transform().SetPosition({-4, 0});
    mover->AddComponent<engine::Rigidbody2D>()->SetVelocity({5, 0});
    Collider2D* shape = nullptr;
    switch (c.shape) {
        case Shape::Box: shape = mover->AddComponent<engine::BoxCollider2D>(); break;
        case Shape::Circle: shape = mover->AddComponent<engine::CircleCollider2D>(); break;
        case Shape::VerticalCapsule: shape = mover->AddComponent<engine::CapsuleCollider2D>(); break;
        case Shape::HorizontalCapsule: {
            auto* capsule = mover->AddComponent<engine::CapsuleCollider2D>();
            capsule->SetSize({1.5f, 0.5f});
            capsule->SetDirection(engine::CapsuleDirection2D::Horizontal);
            shape = capsule;
            break;
        }
    }
    shape->SetIsTrigger(c.triggerOnMover);
    Listen(mover, log, "mover");

    // Steps are counted from 1, so 0 can stand for "not entered yet".
    std::size_t enteredAt = 0;
    for (std::size_t step = 1; step <= 100; ++step) {
        std::size_t before = log.size();
        Steps(1);
        // Only the first step that logs anything is examined. The whole log is then that step's
        // output, so it must hold no Stay yet.
        if (!enteredAt && log.size() > before) {
            enteredAt = step;
            EXPECT_EQ(Count(log, "Stay"), 0) << "no Stay in the step of the Enter";
        }
    }
    ASSERT_NE(enteredAt, 0u);
    // Three runs check order and count together. A repeated Enter would read "TriggerEnter Zone
    // x2", and leaving and coming back would add more runs.
    std::vector<std::string> runs = Runs(Side(log, "mover."));
    ASSERT_EQ(runs.size(), 3u) << ::testing::PrintToString(log);
    EXPECT_EQ(runs[0], "TriggerEnter Zone");
    // The " x" is there only when a run has at least two entries, so this also demands more than
    // one Stay.
    EXPECT_EQ(runs[1].rfind("TriggerStay Zone x", 0), 0u) << runs[1];
    EXPECT_EQ(runs[2], "TriggerExit Zone");
    std::vector<std::string> zoneRuns = Runs(Side(log, "zone."));
    ASSERT_EQ(zoneRuns.size(), 3u);
    EXPECT_EQ(zoneRuns[0], "TriggerEnter Mover");
    EXPECT_EQ(zoneRuns[2], "TriggerExit Mover");
    // Both sides must hear the same number of Stays; a callback repeated for one side only would
    // show here.
    EXPECT_EQ(Count(log, "zone.TriggerStay"), Count(log, "mover.TriggerStay"));
    EXPECT_GT(Count(log, "zone.TriggerStay"), 2);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerPassTest,
                         ::testing::Values(PassCase{Shape::Box, false}, PassCase{Shape::Circle, false},
                                           PassCase{Shape::VerticalCapsule, false},
                                           PassCase{Shape::HorizontalCapsule, false}, PassCase{Shape::Box, true},
                                           PassCase{Shape::VerticalCapsule, true}));

TEST_F(PhysicsTest, CapsuleRestingOnTheGroundIsOneCollisionPair) {
    Ground();
    GameObject* pill = GameObject::Create("Pill");
    pill->transform().SetPosition({0, 2});
    pill->AddComponent<engine::Rigidbody2D>()->SetFreezeRotation(true);
    pill->AddComponent<engine::CapsuleCollider2D>()->SetSize({2, 1});  // vertical but wide: a sliver of box
    std::vector<std::string> log;
    Listen(pill, log, "pill");
    Steps(100);
    EXPECT_EQ(Count(log, "CollisionEnter"), 1);
    EXPECT_EQ(Count(log, "CollisionExit"), 0);
    // All the entries apart from the single Enter must be Stays, so the pair never parts and
    // nothing else is reported.
    EXPECT_EQ(Count(log, "CollisionStay"), static_cast<int>(log.size()) - 1);
}

TEST_F(PhysicsTest, AListenerAddedToATouchingObjectHearsTheNextStay) {
    // Pairs remember which sides have anyone listening; a listener added or switched off
    // mid-contact must be noticed at once.
    Ground();
    // The box starts with its underside on the ground's top, and the pair forms while nobody
    // listens. The listener added after 30 steps therefore joins a contact that already exists.
    GameObject* box = BoxBody("Box", {0, 0.5f});
    Steps(30);
    std::vector<std::string> log;
    ContactLog* late = Listen(box, log, "box");
    Steps(1);
    EXPECT_EQ(Count(log, "box.CollisionStay Ground"), 1) << "already touching: no Enter, a Stay";
    late->SetEnabled(false);
    // Two more steps with a listener still counted as active would raise the count from 1 to 3.
    Steps(2);
    EXPECT_EQ(Count(log, "box.CollisionStay Ground"), 1) << "switched off: nothing more";
}

TEST_F(PhysicsTest, CollisionTellsEachSideAboutTheOther) {
    GameObject* ground = Ground();
    GameObject* box = BoxBody("Box", {0, 3});
    std::vector<std::string> log;
    ContactLog* boxLog = Listen(box, log, "box");
    ContactLog* groundLog = Listen(ground, log, "ground");
    float impact = 0.0f;
    // The speed has to be caught during the Enter, because each later Stay overwrites
    // `lastCollision`. By the end of the run the box is at rest and the landing speed is gone.
    boxLog->react = [&](const std::string& kind, Collider2D&) {
        if (kind == "CollisionEnter") impact = boxLog->lastCollision.relativeVelocity.y;
    };
    // Falling 2.5 units takes about 0.7 s, or 36 steps, and ends at about 7 units per second. That
    // clears the bound of 5, and the remaining steps give the Stays examined below.
    Steps(60);
    ASSERT_EQ(Count(log, "box.CollisionEnter Ground"), 1);
    EXPECT_GT(impact, 5.0f) << "seen from the falling box, the ground comes up at it";
    const engine::Collision2D& mine = boxLog->lastCollision;  // a Stay by now
    // In the record a side receives, `collider` and `rigidbody` belong to the object it met, while
    // `otherCollider` and `otherRigidbody` are its own.
    EXPECT_EQ(mine.collider, ground->GetComponent<Collider2D>());
    EXPECT_EQ(mine.otherCollider, box->GetComponent<Collider2D>());
    EXPECT_EQ(mine.rigidbody, nullptr) << "the ground has no body";
    EXPECT_EQ(mine.otherRigidbody, &Body(box));
    EXPECT_EQ(&mine.gameObject(), ground);
    // Stops the test before `contacts[0]` is read from a collision that carries no points.
    ASSERT_GE(mine.contactCount, 1);
    EXPECT_NEAR(mine.contacts[0].normal.y, 1.0f, 1e-3f) << "the normal pushes the receiver";
    EXPECT_NEAR(mine.contacts[0].point.y, 0.0f, 0.02f);
    const engine::Collision2D& theirs = groundLog->lastCollision;
    EXPECT_EQ(theirs.collider, box->GetComponent<Collider2D>());
    EXPECT_EQ(theirs.rigidbody, &Body(box));
    ASSERT_GE(theirs.contactCount, 1);
    // The same contact seen from the ground: the normal is turned round, as it now points from the
    // box into the ground.
    EXPECT_NEAR(theirs.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, DeactivatedChildColliderStopsTouchingAtOnce) {
    physics().SetGravity({0, 0});
    std::vector<std::string> log;
    GameObject* zone = StaticBox("Zone", {0, 0}, {4, 4}, 0, true);
    Listen(zone, log, "zone");
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<engine::Rigidbody2D>();
    // The collider and the listener sit on a child while the Rigidbody2D is on the parent, so
    // switching off the child removes a shape from a body that stays active.
    GameObject* body = GameObject::Create("Body", player);
    body->AddComponent<engine::BoxCollider2D>();
    Listen(body, log, "body");
    Steps(3);
    ASSERT_EQ(Count(log, "zone.TriggerEnter Body"), 1);
    ASSERT_EQ(Count(log, "body.TriggerEnter Zone"), 1);
    log.clear();

    // No step runs between this call and the check, so the Exit must be sent from within
    // SetActive. Comparing the whole log also proves that the body's own listener stays silent.
    body->SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"zone.TriggerExit Body"})
        << "the other side hears the Exit at once; the deactivated side hears nothing";
    log.clear();
    Steps(5);
    EXPECT_TRUE(log.empty()) << "no more stays: " << ::testing::PrintToString(log);
    // The zone still covers this point, but as a trigger it is left out of the query. A null
    // result therefore shows that the child's solid collider has gone from the world.
    EXPECT_EQ(physics().OverlapPoint({0, 0}, engine::kAllLayers, engine::QueryTriggerInteraction::Ignore), nullptr);

    body->SetActive(true);
    Steps(1);
    EXPECT_EQ(Count(log, "zone.TriggerEnter Body"), 1) << "it touches anew";
    EXPECT_EQ(Count(log, "body.TriggerEnter Zone"), 1);
}

TEST_F(PhysicsTest, DeactivatingTheBodysObjectTellsOnlyTheOtherSide) {
    Ground();
    GameObject* player = BoxBody("Player", {0, 0.5f});
    std::vector<std::string> log;
    Listen(player, log, "player");
    GameObject* ground = GameObject::Find("Ground");
    Listen(ground, log, "ground");
    Steps(10);
    // Drops the Enter and Stay entries so far, so the comparison below sees only what the
    // deactivation itself sends.
    log.clear();
    player->SetActive(false);
    EXPECT_EQ(log, std::vector<std::string>{"ground.CollisionExit Player"});
    log.clear();
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// One way to take a collider out of the world and the matching way to bring it back. Both leave
// the GameObject active, so its listener can still hear the Exit, unlike in the tests that
// deactivate the object.
struct SwitchCase {
    const char* name;
    std::function<void(GameObject*)> off;
    std::function<void(GameObject*)> on;
};

class SwitchOffTest : public PhysicsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchOffTest, BothSidesHearTheExitAndTouchAnewLater) {
    physics().SetGravity({0, 0});
    std::vector<std::string> log;
    GameObject* zone = StaticBox("Zone", {0, 0}, {4, 4}, 0, true);
    Listen(zone, log, "zone");
    GameObject* mover = BoxBody("Mover", {0, 0});
    Listen(mover, log, "mover");
    Steps(3);
    log.clear();
    GetParam().off(mover);
    // The order in which the two sides are told is not part of the rule being tested. Sorting puts
    // "mover" before "zone" whichever came first.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"mover.TriggerExit Zone", "zone.TriggerExit Mover"}));
    log.clear();
    Steps(3);
    EXPECT_TRUE(log.empty());
    GetParam().on(mover);
    Steps(1);
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"mover.TriggerEnter Zone", "zone.TriggerEnter Mover"}));
}

// The last argument names each test after its case. Googletest needs these names to be unique and
// made of letters, digits and underscores, so a new case must have a `name` that fits.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchOffTest,
    ::testing::Values(SwitchCase{"ColliderDisabled",
                                 [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(false); },
                                 [](GameObject* o) { o->GetComponent<Collider2D>()->SetEnabled(true); }},
                      SwitchCase{"NotSimulated",
                                 [](GameObject* o) { o->GetComponent<engine::Rigidbody2D>()->SetSimulated(false); },
                                 [](GameObject* o) { o->GetComponent<engine::Rigidbody2D>()->SetSimulated(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CallbacksMayDeactivateAndDestroyWhatTheyTouch) {
    physics().SetGravity({0, 0});
    std::vector<std::string> log;
    GameObject* zone = StaticBox("Zone", {0, 0}, {6, 6}, 0, true);
    ContactLog* zoneLog = Listen(zone, log, "zone");
    std::vector<GameObject*> movers;
    for (int i = 0; i < 4; ++i) {
        // The centres are -2.1, -0.7, 0.7 and 2.1. Neighbours stay 0.4 apart and all lie inside
        // the zone's span of -3 to 3, so the boxes touch the zone but not each other.
        GameObject* m = BoxBody("M" + std::to_string(i), {1.4f * static_cast<float>(i) - 2.1f, 0});
        Listen(m, log, "m" + std::to_string(i));
        movers.push_back(m);
    }
    // All four meet the zone in the same step. The zone deactivates the first it hears of,
    // destroys the second, and at the third deactivates the one whose Enter is still to come.
    std::vector<std::string> met;
    std::string destroyed;
    // The object is gone by the time it is checked. This reference turns false when that happens,
    // where a plain pointer would be left dangling.
    engine::Ref<GameObject> destroyedRef;
    zoneLog->react = [&](const std::string& kind, Collider2D& other) {
        // Deactivating a mover sends an Exit to this same listener while it is still inside the
        // callback. Without this return, that nested call would be taken for another meeting and
        // upset the count.
        if (kind != "TriggerEnter") return;
        GameObject& o = other.gameObject();
        met.push_back(o.name());
        if (met.size() == 1) o.SetActive(false);
        if (met.size() == 2) {
            destroyed = o.name();
            destroyedRef = &o;
            GameObject::Destroy(&o);
        }
        // With three of the four names in `met`, the loop finds just the one mover that has not
        // been announced yet. No fixed order of callbacks is assumed.
        if (met.size() == 3)
            for (GameObject* m : movers)
                if (std::find(met.begin(), met.end(), m->name()) == met.end()) m->SetActive(false);
    };
    Steps(1);
    ASSERT_EQ(met.size(), 3u) << "the last one left before its Enter: " << ::testing::PrintToString(log);
    // The two Exits belong to the deactivated and the destroyed mover. The fourth never had its
    // Enter delivered, so it must not produce an Exit either.
    EXPECT_EQ(Count(log, "zone.TriggerExit"), 2) << ::testing::PrintToString(log);
    EXPECT_EQ(Count(log, "zone.TriggerExit " + met[0]), 1) << "deactivated: it left at once";
    EXPECT_FALSE(destroyedRef) << "destroyed at the end of the frame";
    EXPECT_EQ(Count(log, "zone.TriggerExit " + destroyed), 1) << "and left the zone when it went";
    log.clear();
    Steps(3);
    // Only the third mover is left, with one Stay for each of the three steps. Any entry from the
    // others would add another run.
    EXPECT_EQ(Runs(Side(log, "zone.")), std::vector<std::string>{"TriggerStay " + met[2] + " x3"});
}

TEST_F(PhysicsTest, FacingFlipMirrorsChildCollidersWithoutPartingTouchingPairs) {
    Ground();
    GameObject* player = BoxBody("Player", {0, 0.5f});
    Body(player).SetFreezeRotation(true);
    GameObject* weapon = GameObject::Create("Weapon", player);
    // Places the hit box at x 1 to 2, clear of the player's own box, so that the point queries can
    // tell which side it is on.
    weapon->transform().SetLocalPosition({1.5f, 0});
    weapon->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    std::vector<std::string> log;
    Listen(player, log, "player");
    Steps(20);
    auto hitsWeapon = [&](Vec2 p) {
        return physics().OverlapPoint(p, engine::kAllLayers, engine::QueryTriggerInteraction::Collide) ==
               weapon->GetComponent<Collider2D>();
    };
    EXPECT_TRUE(hitsWeapon({1.5f, 0.5f}));
    for (int i = 0; i < 10; ++i) {
        // Even passes face left and odd ones right, so the loop ends facing right and the flip
        // after it is a real change to the left.
        player->transform().SetLocalScale({i % 2 ? 1.0f : -1.0f, 1.0f});
        Steps(1);
    }
    player->transform().SetLocalScale({-1, 1});
    Steps(1);
    EXPECT_TRUE(hitsWeapon({-1.5f, 0.5f})) << "facing left puts the hit box on the left";
    EXPECT_FALSE(hitsWeapon({1.5f, 0.5f}));
    // Eleven flips must leave the player's contact with the ground in place. Removing and adding
    // its collider again on each flip would log an Exit and a new Enter.
    EXPECT_EQ(Count(log, "CollisionEnter Ground"), 1) << ::testing::PrintToString(Runs(log));
    EXPECT_EQ(Count(log, "CollisionExit"), 0);
}

TEST_F(PhysicsTest, StaticColliderMovedOntoASleepingBodyTouchesIt) {
    Ground();
    GameObject* crate = BoxBody("Crate", {0, 0.5f});
    Steps(100);
    // The test means nothing with an awake crate, so it stops here unless two seconds of rest have
    // put the body to sleep.
    ASSERT_FALSE(Body(crate).IsAwake()) << "the crate has gone to sleep";
    std::vector<std::string> log;
    GameObject* zone = StaticBox("Zone", {10, 0.5f}, {1, 1}, 0, true);
    Listen(zone, log, "zone");
    Steps(2);
    // The sleeping crate does nothing by itself. The Enter has to come from moving the zone, and
    // within a single step.
    zone->transform().SetPosition({0, 0.5f});
    Steps(1);
    EXPECT_EQ(Count(log, "zone.TriggerEnter Crate"), 1);
}

TEST_F(PhysicsTest, CollisionMatrixStopsContacts) {
    Ground(8);
    GameObject* box = BoxBody("Box", {0, 0.6f}, {1, 1}, 9);
    std::vector<std::string> log;
    Listen(box, log, "box");
    Steps(20);
    ASSERT_EQ(Count(log, "CollisionEnter"), 1);
    // The layers are given here as 9, 8 and asked for below as 8, 9, so the setting has to be
    // stored for both orders.
    physics().IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 9)) << "the matrix is symmetric";
    EXPECT_EQ(physics().GetLayerCollisionMask(8) & engine::LayerBit(9), 0u);
    Steps(1);
    EXPECT_EQ(Count(log, "CollisionExit Ground"), 1) << "touching pairs part";
    Steps(50);
    EXPECT_LT(box->transform().position().y, -1.0f) << "and the box falls through";

    // Triggers obey the matrix too.
    physics().SetGravity({0, 0});
    // The box is falling fast by now. With gravity off as well, stopping it keeps it inside the
    // zone created around it, so a missing Enter is due to the matrix alone.
    Body(box).SetVelocity({0, 0});
    GameObject* zone = StaticBox("Zone", box->transform().position(), {3, 3}, 8, true);
    Listen(zone, log, "zone");
    Steps(3);
    EXPECT_EQ(Count(log, "zone."), 0);
    // Passing false allows the pair again. The box and the zone already overlap, so the contact
    // must appear although neither has moved.
    physics().IgnoreLayerCollision(9, 8, false);
    Steps(1);
    EXPECT_EQ(Count(log, "zone.TriggerEnter Box"), 1);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsColliders) {
    Ground(8);
    // Layer 3 is cut off from the ground before the box is on it. The box first lands as usual,
    // and the later layer change must then end a contact that already exists.
    physics().IgnoreLayerCollision(3, 8);
    GameObject* box = BoxBody("Box", {0, 2});
    Steps(60);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.02f);
    box->SetLayer(3);
    Steps(60);
    EXPECT_LT(box->transform().position().y, -1.0f);
}
