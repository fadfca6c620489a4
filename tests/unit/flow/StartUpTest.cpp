// The start-up path on the real title scene and store: what a new character commits, the
// back control's saved map, odd stored slot flags, and the loading picture per map. These
// runs have no services host, so the start control is used as development mode uses it,
// without the sign-in gate (the chain itself is tested in tests/unit/online/).
#include "FlowFixture.h"

#include "engine/ui/Toggle.h"
#include "flow/Back.h"
#include "flow/Loading.h"
#include "online/FireDatabase.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace {

using persistence::Prefs;

class StartUpTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        persistence::DevelopmentMode::Set(true);
    }
};

TEST_F(StartUpTest, ANewCharacterIsCommittedWithTheLastChoiceAndAWornSword) {
    Load("Title");
    Run(1.0);
    ASSERT_TRUE(Click("StartButton"));
    Frames(1);
    core::FindSceneObject("Toggle_0")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    core::FindSceneObject("Toggle_1")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    Frames(1);
    ASSERT_TRUE(Click("AgreeButton"));
    ASSERT_TRUE(Click("Girl"));
    ASSERT_TRUE(Click("CancelButton"));
    ASSERT_TRUE(Click("Boy"));
    ASSERT_TRUE(Click("Girl"));
    ASSERT_TRUE(Click("ConfirmButton"));
    Frames(1);
    EXPECT_EQ(Scene(), "Loading");

    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("characterslot_0"), 1);
    EXPECT_EQ(Prefs::GetInt("0_playerimage", -1), 1);
    EXPECT_EQ(Prefs::GetInt("0_lv"), 1);
    EXPECT_EQ(Prefs::GetInt("0_hp"), 200);
    EXPECT_EQ(Prefs::GetInt("0_mp"), 140);
    EXPECT_EQ(Prefs::GetInt("0_map"), 108);
    EXPECT_EQ(Prefs::GetInt("0_slotcount_0"), 20);
    EXPECT_EQ(Prefs::GetInt("0_slotcount_3"), 300);
    EXPECT_EQ(Prefs::GetInt("0_listcount"), 2);
    EXPECT_EQ(Prefs::GetString("0_item_1"), "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
}

TEST_F(StartUpTest, BackClickCommitsTheFirstMapOfTheRegion) {
    Prefs::SetInt("characterslot_0", 1);
    Prefs::SetInt("0_map", 305);
    Prefs::SetInt("0_hp", 100);
    Prefs::Save();
    Load("Title");
    Run(1.0);
    ASSERT_TRUE(Click("StartButton"));
    Run(2.0);
    ASSERT_EQ(Scene(), "Map");
    ASSERT_EQ(persistence::Database::Instance()->map, 305);
    engine::GameObject::FindObjectOfType<flow::Back>()->BackClick();
    EXPECT_EQ(persistence::Database::Instance()->map, 300);
    ReopenStore();
    EXPECT_EQ(Prefs::GetInt("0_map"), 300);
}

struct SlotCase {
    int slot0, slot1;
    bool consent;  // the consent panel opens
    bool loading;  // the touch goes straight to "Loading"
};

TEST_F(StartUpTest, TheStartTouchFollowsTheStoredSlotFlags) {
    const SlotCase cases[] = {
        {0, 0, true, false},
        {1, 0, false, true},
        // A character only in slot 1 still plays slot 0, which is new: the choice opens.
        {0, 1, false, false},
        // No flag is 1 and the last is not 0: the touch is consumed and nothing follows.
        {2, 5, false, false},
    };
    for (const SlotCase& c : cases) {
        Prefs::DeleteAll();
        Prefs::SetInt("characterslot_0", c.slot0);
        Prefs::SetInt("characterslot_1", c.slot1);
        Prefs::Save();
        Load("Title");
        Run(1.0);
        ASSERT_TRUE(Click("StartButton")) << c.slot0 << c.slot1;
        EXPECT_FALSE(online::FireDatabase::Instance()->gameStart);
        EXPECT_EQ(core::FindSceneObject("legalPanel")->activeSelf(), c.consent) << c.slot0 << c.slot1;
        const bool choice = c.slot0 == 0 && c.slot1 == 1;
        EXPECT_EQ(core::FindSceneObject("characterPanel")->activeSelf(), choice) << c.slot0 << c.slot1;
        Frames(1);
        EXPECT_EQ(Scene(), c.loading ? "Loading" : "Title") << c.slot0 << c.slot1;
        // A second touch is ignored: the gate is closed and the control disabled.
        EXPECT_FALSE(Click("StartButton"));
    }
}

TEST(Loading, BackgroundOfTheRegion) {
    const std::pair<int, int> cases[] = {{108, 0}, {100, 0}, {305, 2}, {907, 8}, {1003, 9}, {0, 0}, {1100, 9}, {-5, 0}};
    for (auto [map, picture] : cases) EXPECT_EQ(flow::Loading::BackgroundIndex(map), picture) << map;
}

}  // namespace
