// Ray casts and point and area queries: nearest hits, layer masks, triggers only when
// asked, one hit per collider, rays that start inside, and transforms moved by code.
#include "PhysicsFixture.h"

using engine::Collider2D;
using engine::GameObject;
using engine::LayerBit;
using engine::QueryTriggerInteraction;
using engine::Vec2;

namespace {
// Fires rays and overlap queries at three static boxes stacked at x = 0 and compares the colliders
// that come back. SetUp rebuilds the stack for each test, and RayMaskTest sends one downward ray
// through it with a table of masks and lengths. The expected numbers are worked out from the
// boxes' edges, so moving or resizing a box in SetUp changes them. No test here runs a step: a
// query has to find the colliders as they stand when it is called.
class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        physics().SetGravity({0, 0});
        // Going down from y = 10, a ray at x = 0 meets the zone at 6.5, the crate at 3.5 and the
        // ground at 0.
        ground = Ground(8);
        crate = StaticBox("Crate", {0, 3}, {1, 1}, 9);
        zone = StaticBox("Zone", {0, 6}, {2, 1}, 17, true);
    }
    Collider2D* Of(GameObject* o) { return o->GetComponent<Collider2D>(); }

    GameObject* ground = nullptr;
    GameObject* crate = nullptr;
    GameObject* zone = nullptr;
};

struct RayCase {
    const char* name;
    engine::LayerMask mask;
    float distance;
    const char* expected;  // object name, or "" for no hit
    // Height of the struck top face; the ray starts at y = 10, so the crate at 3.5 gives a
    // distance of 6.5. Not read when no hit is expected.
    float hitY;
};

class RayMaskTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};
}  // namespace

TEST_P(RayMaskTest, RaycastHitsTheNearestColliderOfTheMask) {
    const RayCase& c = GetParam();
    engine::RaycastHit2D hit = physics().Raycast({0, 10}, {0, -1}, c.distance, c.mask);
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject().name();
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.point.y, c.hitY, 1e-4f);
    EXPECT_NEAR(hit.distance, 10.0f - c.hitY, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    // The fraction is a share of the ray's full length, 6.5 / 20 = 0.325 for GroundOrCrate, so the
    // infinite rays are left out.
    if (c.distance < 100.0f) {
        EXPECT_NEAR(hit.fraction, hit.distance / c.distance, 1e-5f);
    }
}

// TooShort ends at y = 4, half a unit above the crate, and TriggerLayerOnly has just the zone in
// its mask. Both cross the zone and still expect no hit, because triggers are skipped by default.
INSTANTIATE_TEST_SUITE_P(
    Masks, RayMaskTest,
    ::testing::Values(RayCase{"AllLayers", engine::kAllLayers, engine::Physics2D::kInfinity, "Crate", 3.5f},
                      RayCase{"GroundOnly", LayerBit(8), engine::Physics2D::kInfinity, "Ground", 0.0f},
                      RayCase{"GroundOrCrate", LayerBit(8) | LayerBit(9), 20.0f, "Crate", 3.5f},
                      RayCase{"OtherLayer", LayerBit(5), engine::Physics2D::kInfinity, "", 0.0f},
                      RayCase{"TooShort", engine::kAllLayers, 6.0f, "", 0.0f},
                      RayCase{"TriggerLayerOnly", LayerBit(17), 20.0f, "", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The argument of a single call wins over the world's setting in both directions: Collide finds
// the zone while the setting is off, Ignore passes through it while the setting is on.
TEST_F(QueryTest, TriggersAreSeenOnlyWhenAsked) {
    EXPECT_EQ(physics().Raycast({0, 10}, {0, -1}).collider, Of(crate));
    EXPECT_EQ(physics().Raycast({0, 10}, {0, -1}, 20, engine::kAllLayers, QueryTriggerInteraction::Collide).collider,
              Of(zone));
    physics().SetQueriesHitTriggers(true);
    EXPECT_EQ(physics().Raycast({0, 10}, {0, -1}).collider, Of(zone));
    EXPECT_EQ(physics().Raycast({0, 10}, {0, -1}, 20, engine::kAllLayers, QueryTriggerInteraction::Ignore).collider,
              Of(crate));
    EXPECT_EQ(physics().OverlapPoint({0, 6}), Of(zone));
}

TEST_F(QueryTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    GameObject* pill = StaticBox("PillHolder", {5, 0}, {0.1f, 0.1f}, 4);
    // The helper's own box would lie on the ray too and add a second hit under the same object
    // name.
    pill->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    auto* capsule = pill->AddComponent<engine::CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    // The capsule now spans y = 6.5 to 9.5, so the ray from y = 12 enters it first, at 9.5.
    pill->transform().SetPosition({0, 8});
    std::vector<engine::RaycastHit2D> hits =
        physics().RaycastAll({0, 12}, {0, -1}, 20, engine::kAllLayers, QueryTriggerInteraction::Collide);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"PillHolder", "Zone", "Crate", "Ground"}))
        << "the capsule's three parts make one hit";
    EXPECT_NEAR(hits[0].point.y, 9.5f, 1e-4f);
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtItsOrigin) {
    engine::RaycastHit2D hit = physics().Raycast({0, 3.2f}, {0, -1});
    ASSERT_EQ(hit.collider, Of(crate));
    EXPECT_FLOAT_EQ(hit.fraction, 0.0f);
    EXPECT_EQ(hit.point, (Vec2{0, 3.2f}));
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f) << "facing back along the ray";
    // With this off, the collider around the origin is passed over and the ray goes on to the next
    // one below.
    physics().SetQueriesStartInColliders(false);
    EXPECT_EQ(physics().Raycast({0, 3.2f}, {0, -1}).collider, Of(ground));
}

TEST_F(QueryTest, PointCircleAndBoxQueriesHonourMasks) {
    EXPECT_EQ(physics().OverlapPoint({0, 3}), Of(crate));
    EXPECT_EQ(physics().OverlapPoint({0, 3}, LayerBit(8)), nullptr);
    EXPECT_EQ(physics().OverlapPoint({0, -0.25f}, LayerBit(8)), Of(ground));
    EXPECT_EQ(physics().OverlapPoint({3, 3}), nullptr);
    // The crate's right side is at x = 0.5. This circle reaches left to 0.4 and touches it; the
    // next one stops at 0.7.
    EXPECT_EQ(physics().OverlapCircle({0.9f, 3}, 0.5f), Of(crate));
    EXPECT_EQ(physics().OverlapCircle({1.2f, 3}, 0.5f), nullptr);
    EXPECT_EQ(physics().OverlapBox({3, 3}, {1, 1}), nullptr);
    // Half the diagonal of a unit box is about 0.707, so the corner reaches x = 0.493. Unturned,
    // the side would stop at 0.7 and miss.
    EXPECT_EQ(physics().OverlapBox({1.2f, 3}, {1, 1}, 45.0f), Of(crate)) << "turned, its corner reaches the crate";
    std::vector<Collider2D*> all = physics().OverlapBoxAll({0, 1.5f}, {1, 4});
    EXPECT_EQ(all.size(), 2u) << "crate and ground";
    // The circle also covers the ground, which the mask leaves out; the zone counts only because
    // Collide is passed.
    EXPECT_EQ(
        physics().OverlapCircleAll({0, 3}, 10, LayerBit(9) | LayerBit(17), QueryTriggerInteraction::Collide).size(), 2u);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedByCode) {
    crate->transform().SetPosition({4, 3});
    EXPECT_EQ(physics().OverlapPoint({4, 3}), Of(crate));
    EXPECT_EQ(physics().Raycast({0, 10}, {0, -1}).collider, Of(ground));
    GameObject* fresh = StaticBox("Fresh", {-4, 3}, {1, 1});
    EXPECT_EQ(physics().OverlapPoint({-4, 3}), Of(fresh)) << "a collider added this frame is found";
}
