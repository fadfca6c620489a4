// Travelling through portals: the stick and standing conditions, the level gate with its
// notice and quiet time, the saved map, the arrival point and facing, and the way home from
// an event map; after a journey, the Up still held takes no portal until released or
// walked out of the arrival portal.
#include "HuntFixture.h"
#include "engine/input/Input.h"
#include "flow/FadeInOut.h"
#include "persistence/Prefs.h"
#include "ui/PanelManager.h"
#include "world/Portal.h"

namespace {

class PortalTest : public HuntTest {
protected:
    world::Portal& PortalNamed(const std::string& name) {
        return *Shown().gameObject().FindChild(name)->GetComponent<world::Portal>();
    }
    /// Stands the character in portal `name` with the stick `up` or not.
    void StandIn(const std::string& name, bool up) {
        const engine::Vec2 at = PortalNamed(name).transform().position();
        PlaceCharacter(at);
        Run(0.3);
        Mover().up = up;
    }
    flow::FadeInOut& Fade() { return *flow::FadeInOut::Instance(); }
    bool Travelling() { return Fade().fading() == flow::FadeInOut::Fade::Out || Scene() == "Loading"; }
    std::string Notice() { return ui::PanelManager::Instance()->CurrentNotice(); }
};

TEST_F(PortalTest, NeedsTheStickUpAndAStandingCharacter) {
    EnterMap(108);
    Fade().fadeAway = true;
    StandIn("Portal_1", false);
    ASSERT_TRUE(Mover().stand);
    Run(0.5);
    EXPECT_FALSE(Travelling()) << "walking through without holding up";

    Mover().up = true;
    Mover().stand = false;
    Frames(3);
    EXPECT_FALSE(Travelling()) << "in the air";

    Mover().stand = true;
    Frames(2);
    EXPECT_TRUE(Travelling());
    EXPECT_EQ(Record().map, 100);
    // Saved and committed: the store has it after reopening.
    save.Reopen();
    EXPECT_EQ(persistence::Prefs::GetInt("0_map", 0), 100);
}

TEST_F(PortalTest, RefusedBelowTheLevelWithTheNoticeAndQuietForThreeSeconds) {
    EnterMap(107, 5);
    Fade().fadeAway = true;
    StandIn("Portal_2", true);  // to the desert village, entry level 15
    Frames(2);
    world::Portal& gate = PortalNamed("Portal_2");
    EXPECT_FALSE(Travelling());
    EXPECT_TRUE(gate.sw);
    EXPECT_EQ(Game().mapNumTemp, 200);
    EXPECT_EQ(Notice(), "level requirement 15");
    EXPECT_EQ(Record().map, 107);
    // Still standing in it with the stick up: the notice has gone and does not come back
    // until the 3 s are over.
    Run(2.7);
    EXPECT_TRUE(gate.sw);
    EXPECT_EQ(Notice(), "");
    Run(0.4);
    EXPECT_EQ(Notice(), "level requirement 15");
    EXPECT_FALSE(Travelling());
}

TEST_F(PortalTest, ArrivalFacesIntoTheMap) {
    struct Case {
        float x;
        float direction;
    };
    for (const Case c : {Case{12.0f, -1.0f}, Case{-12.0f, 1.0f}, Case{0.0f, -1.0f}}) {
        EnterMap(108);
        // Move the arrival portal of the village (its Portal_1) to the case's place.
        engine::GameObject* arrival = Manager().Ground(100)->PortalObject(1);
        arrival->transform().SetPosition({c.x, -2.845f});
        ASSERT_TRUE(Shown().Portal("Portal_1"));
        EXPECT_FLOAT_EQ(Fade().x, c.x);
        EXPECT_FLOAT_EQ(Fade().y, -2.845f);
        EXPECT_FLOAT_EQ(Fade().direction, c.direction) << c.x;
        Run(2.5);
        ASSERT_EQ(Scene(), "Map");
        EXPECT_EQ(Manager().huntNum, 100);
        EXPECT_FLOAT_EQ(Mover().transform().localScale().x, c.direction);
    }
}

TEST_F(PortalTest, ArrivesAtTheLinkedPortalOfTheNextMap) {
    EnterMap(101, 3);
    ASSERT_TRUE(Shown().Portal("Portal_2"));  // 102, its Portal_1 at the left end
    Run(2.5);
    ASSERT_EQ(Scene(), "Map");
    EXPECT_EQ(Manager().huntNum, 102);
    const engine::Vec2 at = Manager().Ground(102)->PortalObject(1)->transform().position();
    EXPECT_NEAR(Mover().transform().position().x, at.x, 0.05f);
    EXPECT_LT(at.x, 0.0f);
    EXPECT_FLOAT_EQ(Mover().transform().localScale().x, 1.0f);
}

TEST_F(PortalTest, EveryPortalOfAnEventMapLeadsHome) {
    EnterMap(305, 60);
    Game().eventMap = 907;
    Reload();
    ASSERT_EQ(Manager().huntNum, 907);
    Fade().fadeAway = true;
    StandIn("Portal_2", true);
    Frames(2);
    EXPECT_TRUE(Travelling());
    EXPECT_EQ(Game().eventMap, 0);
    EXPECT_FLOAT_EQ(Fade().x, 0.0f);
    EXPECT_FLOAT_EQ(Fade().y, 0.0f);
    EXPECT_FLOAT_EQ(Fade().direction, 1.0f);
    Run(2.5);
    EXPECT_EQ(Manager().huntNum, 305);
}

}  // namespace

TEST_F(PortalTest, AfterAJourneyTheHeldUpTakesNoPortalUntilReleasedOrWalkedOut) {
    EnterMap(108);
    Fade().fadeAway = true;
    const engine::Vec2 portal = PortalNamed("Portal_1").transform().position();
    PlaceCharacter(portal);
    Run(0.3);
    // Arrived through a portal with Up still held from the journey.
    Mover().portalHeld = true;
    engine.input().InjectKey(engine::Key::Up, true);
    Run(1.0);
    ASSERT_TRUE(Mover().up);
    EXPECT_FALSE(Travelling()) << "standing in the destination portal with Up held";
    EXPECT_TRUE(Mover().portalHeld);
    // Out of the portal with Up still held: free again; back in, it travels.
    PlaceCharacter({portal.x - 4.0f, portal.y});
    Run(0.2);
    EXPECT_FALSE(Mover().portalHeld);
    PlaceCharacter(portal);
    Frames(3);
    EXPECT_TRUE(Travelling());
    EXPECT_TRUE(Mover().portalHeld) << "the new journey holds it again";
    // The fade switches the body off and the contact ends: that is not walking out.
    Run(0.4);
    EXPECT_TRUE(Mover().portalHeld);
    engine.input().InjectKey(engine::Key::Up, false);
}
