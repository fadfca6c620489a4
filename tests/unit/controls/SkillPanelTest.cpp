// The skill panel on its own prefab: the texts of each entry in both languages, learning by
// level (locks), the two-tap placing of a skill on an action button, and the new-skill mark.
#include "SkillFixture.h"

#include "controls/Controller.h"
#include "controls/SkillButtonManager.h"
#include "controls/SkillButtonSelect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using controls::SkillButtonManager;

// The skill is a plain local with no game object or engine behind it, because FiguresText works
// from its fields alone. The "(MAX)" mark depends on lv reaching maxLv: 20 of 20 shows it, 3 of 20
// does not. Cooldowns drop a zero decimal, so 5.0 reads "5" and 2.5 stays "2.5".
TEST(SkillPanelTexts, TheFiguresReadLikeThisInBothLanguages) {
    controls::Skill s;
    s.maxLv = 20;
    s.lv = 20;
    s.useMp = 100;
    s.damage = 266;
    s.skillCount = 2;
    s.coolTime = 2.5f;
    EXPECT_EQ(SkillButtonManager::FiguresText(s, false),
              "Lv.20 (MAX)\nMp Use 100\nSkill Damage 266%\nAttack Count 2 CoolTime 2.5");
    EXPECT_EQ(SkillButtonManager::FiguresText(s, true),
              "Lv.20 (최대)\nMP소모량 100\n스킬데미지 266%\n타격수 2 쿨타임 2.5");
    s.lv = 3;
    s.coolTime = 1.0f;  // a cooldown of one second or less shows no figure
    EXPECT_EQ(SkillButtonManager::FiguresText(s, false), "Lv.3\nMp Use 100\nSkill Damage 266%\nAttack Count 2");
    s.coolTime = 5.0f;
    EXPECT_EQ(SkillButtonManager::FiguresText(s, true), "Lv.3\nMP소모량 100\n스킬데미지 266%\n타격수 2 쿨타임 5");
}

class SkillPanelTest : public SkillTest {
protected:
    SkillButtonManager* panel = nullptr;

    // Skill n is learnt at level n * 10 and the character is 30, so skills 1 to 3 are open and 4
    // to 10 are locked. They get their names before the panel prefab is built, since the entries
    // show name and level before the panel is first opened.
    void SetUp() override {
        SkillTest::SetUp();
        for (int n = 1; n <= 10; ++n) {
            controls::Skill& s = MakeSkill(n, {1.0f, 1.0f}, 1, 0.3f);
            s.getLv = n * 10;
            s.skillName_E = "Skill " + std::to_string(n);
            s.skillInfo_E = "Does thing " + std::to_string(n);
        }
        BuildContentPrefab("prefabs/hud.json", nullptr);
        BuildContentPrefab("prefabs/skill_panel.json", nullptr);
        panel = SkillButtonManager::Instance();
        ASSERT_NE(panel, nullptr);
        Frames(2);
    }

    // Entries are numbered from 1 like the skills. Inside one, child 1 is the name, 2 the figures
    // and 3 the lock.
    engine::GameObject* Entry(int num) const { return panel->skill[static_cast<std::size_t>(num - 1)].Get(); }
    bool Tappable(int num) const { return Entry(num)->GetComponent<engine::ui::Button>()->interactable; }
    bool Locked(int num) const { return Entry(num)->GetChild(3)->activeSelf(); }
    std::string Figures(int num) const { return Entry(num)->GetChild(2)->GetComponent<engine::ui::Text>()->text; }
    // Goes by the component's id and not by position in the list, and uses a real click, so a
    // button hidden on the other page does not react. The placing test relies on that.
    void ChooseButton(int id) {
        for (const auto& b : panel->skillButton)
            if (b && b->GetComponent<controls::SkillButtonSelect>()->id == id)
                b->GetComponent<engine::ui::Button>()->Click();
    }
    // The panel fills its entries a moment after it is shown, so 0.15 s pass before anything is
    // read.
    void Open() {
        panel->Open(true);
        Run(0.15f);
    }
};

TEST_F(SkillPanelTest, EntriesNameTheirSkillAndItsLevelAndOpenWhenTheCharacterReachesIt) {
    EXPECT_EQ(Entry(3)->GetChild(1)->GetComponent<engine::ui::Text>()->text, "Skill 3 Get Lv.30\nDoes thing 3");
    EXPECT_TRUE(Figures(3).empty()) << "filled the first time the panel shows";
    Open();
    // A skill starts at level 1 when the character reaches its learning level and gains one per
    // level after that: 30 - 30 + 1 = 1 here, and 40 - 30 + 1 = 11 at the end.
    EXPECT_EQ(Figures(3), "Lv.1\nMp Use 2\nSkill Damage 112%\nAttack Count 1 CoolTime 2");
    EXPECT_TRUE(Tappable(3));
    EXPECT_FALSE(Locked(3));
    EXPECT_FALSE(Tappable(4)) << "learnt at 40; the character is 30";
    EXPECT_TRUE(Locked(4));
    // A level-up while the panel stays open refreshes nothing; the next opening does.
    Record().SetLv(40);
    Run(0.3f);
    EXPECT_FALSE(Tappable(4));
    // The panel has to be seen closed for a while before it opens again, because it is the opening
    // that refreshes the entries.
    panel->Open(false);
    Run(0.15f);
    Open();
    EXPECT_TRUE(Tappable(4));
    EXPECT_EQ(Figures(3), "Lv.11\nMp Use 5\nSkill Damage 132%\nAttack Count 1 CoolTime 2");
}

TEST_F(SkillPanelTest, EachEntrysNameAndFiguresStandApart) {
    // A description wrapped to the full width of its box would otherwise run into the
    // figures beside it.
    Open();
    for (int num = 1; num <= 10; ++num) {
        const auto name = engine::ui::RectTransform::ScreenRect(*Entry(num)->GetChild(1));
        const auto figures = engine::ui::RectTransform::ScreenRect(*Entry(num)->GetChild(2));
        ASSERT_TRUE(name && figures) << "entry " << num;
        // The gap runs from the right edge of the name's box to the left edge of the figures. It
        // compares boxes and not drawn text, so it holds for a description of any length that
        // wraps inside its box.
        EXPECT_GE(figures->x - (name->x + name->w), 8.0f) << "entry " << num;
    }
}

TEST_F(SkillPanelTest, PlacingASkillMovesItFromItsOldButtonAndNeedsAButtonFirst) {
    Open();
    // Written straight into the record: index 2 is button 3, and the 3 stored there is the skill's
    // number.
    Record().button[2] = 3;
    // SkillSelect counts from 0, so 2 means skill 3. With buttonId at 0 there is no target, and
    // the skill must not be lifted off its old button either.
    panel->SkillSelect(2);  // no button chosen: nothing
    EXPECT_EQ(Record().button[2], 3);
    EXPECT_EQ(Record().button[6], 0);
    ChooseButton(7);
    EXPECT_EQ(panel->buttonId, 0) << "button 7 is on the other page";
    panel->ClickChange();
    ChooseButton(7);
    EXPECT_EQ(panel->buttonId, 7);
    Entry(3)->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(Record().button[2], 0) << "off button 3";
    EXPECT_EQ(Record().button[6], 3) << "onto button 7";
    EXPECT_EQ(panel->buttonId, 0);
    // Onto the button it already sits on: it stays there.
    ChooseButton(7);
    Entry(3)->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(Record().button[6], 3);
    // The action button takes its new icon from the record in a later frame, so a few are run
    // first.
    Run(0.05f);
    const auto* icon = controls::Controller::Instance()->SkillButton(7)->GetChild(0)->GetComponent<engine::ui::Image>();
    EXPECT_EQ(icon->sprite, manager->skill[2]->icon);
    ReopenStore();
    EXPECT_EQ(store().GetInt("0_button_2", -1), 0);
    EXPECT_EQ(store().GetInt("0_button_6", -1), 3);
}

TEST_F(SkillPanelTest, ALevelUpThatBringsASkillShowsBothMarksAndOpeningThePanelClearsTheRed) {
    player::Player* p = player::Player::Instance();
    engine::GameObject* burst = engine::GameObject::Create("LevelUp(Clone)", character);
    // Stands in for the level-up burst. Its mark starts hidden, so finding it active later proves
    // that the panel switched it on.
    engine::GameObject::Create("Label", burst);
    engine::GameObject* mark = engine::GameObject::Create("NewSkill", burst);
    mark->SetActive(false);
    p->levelUpTemp = burst;
    p->levelupSkill = true;
    // Skills are learnt at multiples of ten, so 35 brings nothing and the flag must wait. At 40
    // skill 4 arrives, and the flag is used up as both marks come on.
    Record().SetLv(35);  // no skill at 35: the flag stays
    Run(0.15f);
    EXPECT_TRUE(p->levelupSkill);
    EXPECT_FALSE(panel->newSkillRed->activeSelf());
    Record().SetLv(40);
    Run(0.15f);
    EXPECT_FALSE(p->levelupSkill);
    EXPECT_TRUE(panel->newSkillRed->activeSelf());
    EXPECT_TRUE(mark->activeSelf());
    Open();
    EXPECT_FALSE(panel->newSkillRed->activeSelf());
}

// Index 0 is button 1 and index 5 is button 6, which take turns on the two pages; index 4 is the
// middle button, which belongs to both.
TEST_F(SkillPanelTest, ThePageSwitchShowsTheOtherFourAssignmentButtons) {
    Open();
    EXPECT_TRUE(panel->skillButton[0]->activeSelf());
    EXPECT_FALSE(panel->skillButton[5]->activeSelf());
    panel->ClickChange();
    EXPECT_FALSE(panel->skillButton[0]->activeSelf());
    EXPECT_TRUE(panel->skillButton[5]->activeSelf());
    EXPECT_TRUE(panel->skillButton[4]->activeSelf()) << "button 5 always shows";
}

}  // namespace
