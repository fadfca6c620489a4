// The action buttons on the game screen's own prefab: casting with MP and cooldowns, the
// countdown, the middle button's sword, the page switch, the keys, and the potion buttons.
#include "SkillFixture.h"

#include "controls/Controller.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemCatalogue.h"
#include "items/ItemDB.h"
#include "persistence/ItemDatabase.h"
#include "player/Player_Move.h"
#include "ui/InfoText.h"

namespace {

using controls::Controller;

class ControllerTest : public SkillTest {
protected:
    Controller* controller = nullptr;
    player::Player_Move* mover = nullptr;

    // Skill 3 gets a cooldown of 2.5 s in place of the fixture's 2 s so that the countdown starts
    // on a fraction. Skill 7 needs level 80 while the character is 30, which makes it the skill
    // that cannot be used yet.
    void SetUp() override {
        SkillTest::SetUp();
        mover = character->AddComponent<player::Player_Move>();
        Items().DatabaseLoad();  // the bag with its placeholder record
        BuildContentPrefab("prefabs/hud.json", nullptr);
        MakeSkill(3, {1.0f, 1.0f}, 1, 0.3f).coolTime = 2.5f;
        MakeSkill(7, {1.0f, 1.0f}, 1, 0.3f).getLv = 80;
        controller = Controller::Instance();
        ASSERT_NE(controller, nullptr);
    }

    // A skill button's children go by position: 0 is the icon, 1 the cooldown fill and 2 the
    // countdown text. Reordering them in the prefab breaks these helpers.
    std::string Countdown(int n) const {
        return controller->SkillButton(n)->GetChild(2)->GetComponent<engine::ui::Text>()->text;
    }
    float Fill(int n) const {
        return controller->SkillButton(n)->GetChild(1)->GetComponent<engine::ui::Image>()->fillAmount;
    }
    // The newest notice with its leading line break, or an empty string when there is no InfoText
    // or nothing is queued.
    std::string LastInfo() const {
        const ui::InfoText* info = ui::InfoText::Instance();
        return info && !info->queue.empty() ? info->queue.back() : "";
    }
    /// Adds `count` of catalogue number `itemNum` to the bag as a pickup does.
    void Give(std::int32_t itemNum, std::int32_t count) {
        persistence::ItemDatabase& list = Items();
        list.DataReset();
        list._data[0] = count;
        list._data[7] = itemNum;
        list.DatabaseSave();
    }
    // Holds the key for one frame and lets go for another, so two calls in a row count as two
    // presses. A call therefore moves time on by two frames.
    void Press(engine::Key key) {
        engine.input().InjectKey(key, true);
        engine.Step();
        engine.input().InjectKey(key, false);
        engine.Step();
    }
    void Press(engine::GamepadButton button) {
        engine.input().InjectGamepadButton(button, true);
        engine.Step();
        engine.input().InjectGamepadButton(button, false);
        engine.Step();
    }
    // Gives "?" when the control or its hint is missing, so the comparison fails with a readable
    // value instead of following a null pointer.
    std::string Hint(const std::string& control) const {
        const engine::GameObject* button = engine::GameObject::Find(control);
        const engine::GameObject* text = button ? button->FindChild("KeyHint/Text") : nullptr;
        return text ? text->GetComponent<engine::ui::Text>()->text : "?";
    }
};

TEST_F(ControllerTest, ACastPaysItsMpAndTheCountdownReadsWholeSecondsThenTenthsThenNothing) {
    Record().button[0] = 3;
    Record().SetMp(1000);
    controller->ButtonClick(1);
    // The cost is read from the template's useMp because the fixture sets just useMp_Insert, from
    // which the real cost is worked out by level.
    const int cost = manager->skill[2]->useMp;
    EXPECT_EQ(Record().Mp(), 1000 - cost);
    EXPECT_TRUE(manager->skillAttack);
    EXPECT_FALSE(controller->Tappable(1));
    std::vector<std::string> texts;
    int drainedAt = -1, tappableAt = -1;
    // A cooldown of 2.5 s is about 150 frames of 1/60 s. The limit of 200 ends the loop even if
    // the button does not come back.
    for (int frame = 0; frame < 200 && tappableAt < 0; ++frame) {
        engine.Step();
        // A text is stored when it differs from the last one, so the list holds the readings in
        // order: "2", "1", maybe "1.0", "0.9" and so on to "0.0", then the empty text.
        if (texts.empty() || texts.back() != Countdown(1)) texts.push_back(Countdown(1));
        // Fill and tappable state are looked at in the same pass, after the same step, so the
        // one-frame gap expected at the end is a real frame and not an effect of the order here.
        if (drainedAt < 0 && Fill(1) <= 0.0f) drainedAt = frame;
        if (controller->Tappable(1)) tappableAt = frame;
    }
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "2");
    EXPECT_EQ(texts[1], "1");
    // Below a second: one decimal, counting down ("1.0" for the first sliver under 1).
    const auto at = std::find(texts.begin(), texts.end(), "0.9");
    // Where "0.9" stands depends on whether a frame lands on "1.0": index 2 without it, 3 with it.
    ASSERT_NE(at, texts.end());
    EXPECT_LE(at - texts.begin(), 3);
    // Leaves out the two whole seconds at the front and the empty text at the back. What remains
    // must be three characters long, like "0.7". The size check above keeps begin() + 2 in range.
    for (auto it = texts.begin() + 2; it + 1 != texts.end(); ++it) EXPECT_EQ(it->size(), 3u) << *it;
    EXPECT_EQ(texts[texts.size() - 2], "0.0") << "the last sliver before the end";
    EXPECT_EQ(texts.back(), "");
    EXPECT_EQ(tappableAt, drainedAt + 1) << "tappable again on the frame after the fill reaches 0";
}

TEST_F(ControllerTest, NotEnoughMpRefusesWithTheNoticeAndKeepsTheButtonTappable) {
    Record().button[0] = 3;
    // No cast has happened yet, so Setting() is called by hand to work out useMp before it is
    // read.
    manager->skill[2]->Setting();
    const int cost = manager->skill[2]->useMp;
    ASSERT_GT(cost, 0);
    Record().SetMp(cost - 1);
    controller->ButtonClick(1);
    EXPECT_EQ(Record().Mp(), cost - 1);
    EXPECT_EQ(LastInfo(), "\nNot enough mp");
    EXPECT_TRUE(controller->Tappable(1));
    // A refused cast must not start the cooldown either; the second click below depends on that,
    // as it follows with no time in between.
    EXPECT_EQ(controller->coolTime, 0.0f);
    EXPECT_TRUE(Copies().empty());
    // Exactly enough: cast, and nothing left.
    Record().SetMp(cost);
    controller->ButtonClick(1);
    EXPECT_EQ(Record().Mp(), 0);
    EXPECT_EQ(Copies().size(), 1u);
}

// Buttons are numbered from 1 in ButtonClick but from 0 in the record, so the middle button, 5, is
// button[4]. A stored 0 means that the button is empty.
TEST_F(ControllerTest, TheEmptyMiddleButtonSwingsTheSwordEvenWhileDashingAndOthersDoNothing) {
    mover->isDashing = true;
    controller->ButtonClick(1);
    EXPECT_FALSE(mover->attack) << "an empty side button does nothing";
    controller->ButtonClick(Controller::kMiddle);
    EXPECT_TRUE(mover->attack);
    // A skill on it: no cast while dashing, and no swing either.
    mover->attack = false;
    Record().button[4] = 3;
    controller->ButtonClick(Controller::kMiddle);
    EXPECT_FALSE(mover->attack);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(ControllerTest, TheCharacterStandsStillWhileTheSkillIsCast) {
    Record().button[0] = 3;
    mover->stand = true;
    mover->leftRight = 1;
    Frames(3);
    const float walking = character->transform().position().x;
    EXPECT_GT(walking, 0.0f);
    controller->ButtonClick(1);
    // One frame goes by before the position is taken, so that the comparison starts from where the
    // cast has stopped the character.
    Frames(1);
    const float cast = character->transform().position().x;
    // 0.4 s is longer than the skill's 0.3 s animation, and the character is still held. After 0.6
    // s in total the walk has gone on by itself, since stand and leftRight were left as they were.
    Run(0.4f);
    EXPECT_NEAR(character->transform().position().x, cast, 1e-4f) << "held by the cast lock";
    Run(0.2f);
    EXPECT_GT(character->transform().position().x, cast + 0.1f) << "walking again";
}

TEST_F(ControllerTest, ASkillTheCharacterCannotUseYetIsTakenOffItsButtonAtStart) {
    Record().button[6] = 7;  // learnt at 80, the character is 30
    Record().button[1] = 3;
    // The buttons are filled after the prefab was built, so Start is called by hand to run its
    // check on them. Button 7 loses its skill, in the store as well, and button 2 keeps skill 3,
    // which the character can use.
    controller->Start();
    EXPECT_EQ(Record().button[6], 0);
    EXPECT_EQ(Record().button[1], 3);
    ReopenStore();
    EXPECT_EQ(store().GetInt("0_button_6", -1), 0);
}

TEST_F(ControllerTest, ThePageSwitchSwapsTheFourOuterButtonsAndKeysPressTheShownOnes) {
    EXPECT_TRUE(controller->SkillButton(1)->activeSelf());
    EXPECT_FALSE(controller->SkillButton(6)->activeSelf());
    Record().button[5] = 3;
    controller->ChangeClick();
    EXPECT_FALSE(controller->SkillButton(1)->activeSelf());
    EXPECT_TRUE(controller->SkillButton(6)->activeSelf());
    EXPECT_TRUE(controller->SkillButton(5)->activeSelf()) << "the middle one stays";
    Press(engine::Key::Num1);  // button 6 now sits where button 1 was
    EXPECT_EQ(Copies().size(), 1u);
    // Long enough for the 0.3 s copy to be gone but well short of the 2.5 s cooldown. If the
    // second press got through, there would be one copy instead of none.
    Run(0.6f);
    Press(engine::Key::Num1);
    EXPECT_EQ(Copies().size(), 0u) << "the key waits out the cooldown like a tap";
    controller->ChangeClick();
    EXPECT_TRUE(controller->SkillButton(1)->activeSelf());
}

TEST_F(ControllerTest, TheGamepadPressesTheShownButtonsAndWithEastHeldThePageSwitch) {
    EXPECT_EQ(Hint("skillButton1"), "1");
    EXPECT_EQ(Hint("skillButton5"), "5");
    EXPECT_EQ(Hint("ChangeButton"), "G");
    EXPECT_EQ(Hint("hpButton"), "V");
    Record().button[0] = 3;
    Press(engine::GamepadButton::DpadRight);  // button 1, nearest the middle one
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_EQ(mover->attack, false) << "the d-pad does not walk or swing";
    Run(0.6f);
    // East gets a frame of its own first, so it already counts as held when the d-pad goes down.
    // It is released at the end by hand, because Press lets go of the d-pad button alone.
    engine.input().InjectGamepadButton(engine::GamepadButton::East, true);
    engine.Step();
    Press(engine::GamepadButton::DpadUp);
    EXPECT_TRUE(controller->SkillButton(6)->activeSelf()) << "East + up switches the page";
    engine.input().InjectGamepadButton(engine::GamepadButton::East, false);
    engine.Step();
}

TEST_F(ControllerTest, DrinkingTheLastPotionRemovesItAndTheButtonShowsTheCatalogueIconWithZero) {
    Give(200, 1);  // a small HP potion, 100 HP
    Record().hpPotion = 200;
    Record().SetHp(500);
    engine.Step();
    engine::GameObject* hp = controller->hpButton.Get();
    EXPECT_EQ(hp->GetChild(1)->GetComponent<engine::ui::Text>()->text, "1");
    controller->HpPotionUse();
    EXPECT_EQ(Record().Hp(), 600);
    EXPECT_EQ(Items().itemList.size(), 1u) << "only the placeholder is left";
    // The label and icon are redrawn by the game loop, so a frame has to pass after the bag
    // changes.
    engine.Step();
    EXPECT_EQ(hp->GetChild(1)->GetComponent<engine::ui::Text>()->text, "0");
    EXPECT_EQ(hp->GetChild(0)->GetComponent<engine::ui::Image>()->sprite, items::ItemCatalogue::Find(200)->icon);
    // None left: the notice; no potion chosen: nothing at all.
    controller->HpPotionUse();
    EXPECT_EQ(LastInfo(), "\nNot enough potion");
    // With hpPotion at 0 the click must stay silent, and comparing the queue's length catches a
    // repeated notice that LastInfo() would miss.
    const auto lines = ui::InfoText::Instance()->queue.size();
    Record().hpPotion = 0;
    controller->HpPotionUse();
    EXPECT_EQ(ui::InfoText::Instance()->queue.size(), lines);
}

TEST_F(ControllerTest, ADeadCharacterDrinksNothing) {
    Give(201, 3);
    Record().mpPotion = 201;
    Record().SetMp(10);
    // MP and potions are both there, and HP is left above 0, so it is the life flag that has to
    // stop the drink.
    player::Player::Instance()->life = false;
    controller->MpPotionUse();
    EXPECT_EQ(Record().Mp(), 10);
    EXPECT_EQ(Items().itemList.back().count, 3);
}

}  // namespace
