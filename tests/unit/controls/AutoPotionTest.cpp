// The auto potion: its thresholds, the pet that opens each side, the once-a-second checks
// drinking through the potion buttons, and the switches kept per character.
#include "SkillFixture.h"

#include "controls/AutoPotion.h"
#include "controls/Controller.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/ItemDatabase.h"
#include "player/Player_Move.h"
#include "ui/InfoText.h"

namespace {

using controls::AutoPotion;

// Settings 1, 2 and 3 stand for 70, 50 and 30 percent of the maximum, and the test is a strict
// "less than": 699 of 1000 drinks at setting 1, 700 does not. The 155 rows pin the truncation,
// since rounding 46.5 up to 47 would make 46 drink too. With a maximum of 0 the line is 0, and 0
// is not below 0.
TEST(AutoPotionRules, ThresholdsAreTheTruncatedShareOfTheMaximum) {
    struct Case {
        int setting, current, maximum;
        bool drinks;
    } cases[] = {
        {1, 699, 1000, true},  {1, 700, 1000, false}, {2, 499, 1000, true},
        {2, 500, 1000, false}, {3, 45, 155, true},    {3, 46, 155, false},  // 46.5 truncated to 46
        {0, 1, 1000, false},   {4, 1, 1000, false},                         // off, and a value that means nothing
        {1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AutoPotion::Below(c.setting, c.current, c.maximum), c.drinks)
            << c.setting << " " << c.current << "/" << c.maximum;
}

class AutoPotionTest : public SkillTest {
protected:
    AutoPotion* autoPotion = nullptr;
    player::Player* p = nullptr;

    // The base SetUp has to run first because it makes the character that Player_Move is added to.
    // AutoPotion::Instance() is read after its panel prefab is built, and two frames pass before a
    // test starts changing the record.
    void SetUp() override {
        SkillTest::SetUp();
        character->AddComponent<player::Player_Move>();
        Items().DatabaseLoad();
        BuildContentPrefab("prefabs/hud.json", nullptr);
        BuildContentPrefab("prefabs/auto_potion_panel.json", nullptr);
        autoPotion = AutoPotion::Instance();
        ASSERT_NE(autoPotion, nullptr);
        p = player::Player::Instance();
        Frames(2);
    }
    // Puts a stack in the bag through the list's scratch record: slot 0 takes the count and slot 7
    // the catalogue number. The reset comes before both writes, and DatabaseSave turns the record
    // into an item.
    void Give(std::int32_t itemNum, std::int32_t count) {
        persistence::ItemDatabase& list = Items();
        list.DataReset();
        list._data[0] = count;
        list._data[7] = itemNum;
        list.DatabaseSave();
    }
    // Returns the first stack with this number, or 0 when there is none, so a used-up potion and
    // one that was not held read the same.
    int Count(std::int32_t itemNum) {
        for (const auto& item : Items().itemList)
            if (item.itemNum == itemNum) return item.count;
        return 0;
    }
    // Lines are queued with a leading line break, so it is put before `text` here; the whole line
    // has to match.
    int NoticeLines(const std::string& text) const {
        int n = 0;
        for (const auto& line : ui::InfoText::Instance()->queue) n += line == "\n" + text ? 1 : 0;
        return n;
    }
};

// The potion is held and chosen, the switch is on and 10 HP is far below the line, so the missing
// pet is the one thing that can keep the count at 5 for two seconds.
TEST_F(AutoPotionTest, WithoutTheFirstPetTheHpSideIsCoveredAndDrinksNothing) {
    Give(200, 5);
    Record().hpPotion = 200;
    Record().autoPotionHp = 1;
    Record().SetHp(10);
    Run(2.1f);
    EXPECT_TRUE(autoPotion->panel[0]->activeSelf());
    EXPECT_FALSE(autoPotion->swHp);
    EXPECT_EQ(Count(200), 5);
    // The pet is bought: the side opens at once and the first check drinks.
    Record().pet[0] = 1;
    // One frame covers both steps: the cover goes away and the first check drinks, 5 to 4, without
    // waiting out a second.
    Frames(1);
    EXPECT_FALSE(autoPotion->panel[0]->activeSelf());
    EXPECT_TRUE(autoPotion->swHp);
    EXPECT_EQ(Count(200), 4);
    EXPECT_TRUE(autoPotion->panel[1]->activeSelf()) << "the MP side still needs the second pet";
}

TEST_F(AutoPotionTest, OnceASecondOnePotionUntilTheLineIsPassed) {
    Give(200, 9);  // 100 HP each
    Record().hpPotion = 200;
    Record().pet[0] = 1;
    Record().autoPotionHp = 2;  // 50 %
    Frames(2);
    // Dividing first drops the remainder: a maximum of 1050 gives 10 * 50 = 500, not 525. The gap
    // to the true half stays under 50, so half + 50 below is past the line in any case.
    const int half = p->hp_Max / 100 * 50;
    // Two potions of 100 are needed from here: half - 150, then half - 50, which is still below,
    // then half + 50, which is not.
    Record().SetHp(half - 150);
    Frames(1);
    EXPECT_EQ(Count(200), 9) << "not before the next check";
    Run(1.0f);
    EXPECT_EQ(Count(200), 8);
    EXPECT_EQ(Record().Hp(), half - 50);
    Run(1.0f);
    EXPECT_EQ(Count(200), 7);
    EXPECT_EQ(Record().Hp(), half + 50);
    Run(2.0f);
    EXPECT_EQ(Count(200), 7) << "above the line: no more";
}

TEST_F(AutoPotionTest, AMissingPotionIsNoticedEverySecondWhileBelowTheLine) {
    Record().mpPotion = 203;  // chosen, none held
    Record().pet[1] = 1;
    Record().autoPotionMp = 1;
    Record().SetMp(0);
    // The extra 0.05 s leaves room for frame rounding, so the check at 3 s falls inside the run.
    Run(3.05f);
    EXPECT_EQ(NoticeLines("Not enough potion"), 4) << "at once, then after 1, 2 and 3 s";
}

TEST_F(AutoPotionTest, TheSwitchesAreKeptPerCharacterAndTheChosenOneShowsGrey) {
    Record().pet[0] = 1;
    autoPotion->hpSw30->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Record().autoPotionHp, 3);
    // The chosen switch is told by its darkened red channel, while the 70 percent one keeps plain
    // white.
    EXPECT_LT(autoPotion->hpSw30->GetComponent<engine::ui::Image>()->color.r, 0.7f);
    EXPECT_EQ(autoPotion->hpSw70->GetComponent<engine::ui::Image>()->color, engine::Color::White());
    autoPotion->MpSwOff();
    // Reading back after a reopen proves the values reached the store. The default of -1 tells a
    // missing key from a stored 0, which matters for the MP switch that was turned off.
    ReopenStore();
    EXPECT_EQ(store().GetInt("0_autopotionhp", -1), 3);
    EXPECT_EQ(store().GetInt("0_autopotionmp", -1), 0);
}

TEST_F(AutoPotionTest, KeyUOpensTheWindowAndTheButtonShowsIt) {
    const engine::GameObject* hint = engine::GameObject::Find("AutoPotionButton")->FindChild("KeyHint/Text");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<engine::ui::Text>()->text, "U");
    EXPECT_FALSE(autoPotion->window->activeSelf());
    // The key is down for one whole frame and released before the next, so the window sees a
    // single press and is not toggled back.
    engine.input().InjectKey(engine::Key::U, true);
    Frames(1);
    engine.input().InjectKey(engine::Key::U, false);
    Frames(1);
    EXPECT_TRUE(autoPotion->window->activeSelf());
}

}  // namespace
