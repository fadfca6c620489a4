// The first-time dialogue on the real game screen: dialogue 0 away from the village, the
// elder's dialogues with their speaker pictures in the village, the starter gift as new
// potion stacks on the quick-use buttons, paid once, and the menu bar back at the end.
#include <vector>

#include "../flow/FlowFixture.h"
#include "economy/Tutorial.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace {

class TutorialTest : public FlowTest {
protected:
    void Enter(int map, int tutorial) {
        Load("Title");
        Frames(1);
        db = persistence::Database::Instance();
        list = persistence::ItemDatabase::Instance();
        ASSERT_NE(db, nullptr);
        db->map = map;
        db->tutorial = tutorial;
        list->DatabaseLoad();
        Load("Map");
        Frames(2);
        tutorial_ = economy::Tutorial::Instance();
        ASSERT_NE(tutorial_, nullptr);
    }
    std::vector<int> Stacks() const {
        std::vector<int> out;
        for (const items::Items& item : list->itemList)
            if (item.key != 0) out.push_back(item.itemNum * 1000 + item.count);
        return out;
    }
    bool Shown(const engine::Link<>& o) const { return o && o->activeInHierarchy(); }

    persistence::Database* db = nullptr;
    persistence::ItemDatabase* list = nullptr;
    economy::Tutorial* tutorial_ = nullptr;
};

TEST_F(TutorialTest, AwayFromTheVillageDialogueZeroComesBackUntilTheVillage) {
    Enter(108, 0);
    EXPECT_EQ(tutorial_->shownDialogue(), 0);
    EXPECT_FALSE(Shown(tutorial_->menuBar)) << "the menu bar waits for the end";
    tutorial_->DialogueButton(0);
    EXPECT_FALSE(tutorial_->panelShown());
    Frames(2);
    EXPECT_FALSE(tutorial_->panelShown()) << "once per screen";
    EXPECT_EQ(db->tutorial, 0) << "closing dialogue 0 does not end the tutorial";
    // The fade into the village asks for the village's first dialogue.
    db->map = 100;
    tutorial_->Tutorial_Dialogue();
    EXPECT_EQ(tutorial_->shownDialogue(), 1);
}

TEST_F(TutorialTest, TheEldersDialoguesPayTheGiftOnceAsNewStacks) {
    Enter(100, 0);
    list->DataReset();
    list->_data[0] = 5;
    list->_data[7] = 200;  // the bag already holds five Small HP Potions
    list->DatabaseSave();
    db->SetCoin(100);
    ASSERT_EQ(tutorial_->shownDialogue(), 1);

    // After each button: the dialogue shown, the player's and the elder's pictures.
    struct Step {
        int next;
        bool player, npc;
    };
    const Step steps[] = {{2, false, true}, {3, true, false}, {4, false, true}, {5, false, false},
                          {6, false, true}, {7, false, true}, {8, true, false}};
    for (int k = 1; k <= 7; ++k) {
        tutorial_->DialogueButton(k);
        const Step& s = steps[k - 1];
        EXPECT_EQ(tutorial_->shownDialogue(), s.next) << "after " << k;
        EXPECT_EQ(Shown(tutorial_->playerImage), s.player) << "after " << k;
        EXPECT_EQ(Shown(tutorial_->npcImage), s.npc) << "after " << k;
        EXPECT_EQ(db->tutorial, k >= 5 ? 1 : 0) << "the gift comes with dialogue 5's button";
    }
    EXPECT_EQ(Stacks(), (std::vector<int>{200005, 200030, 201030}));
    EXPECT_EQ(db->Coin(), 2100);
    EXPECT_EQ(db->Cash(), 50);
    EXPECT_EQ(db->hpPotion, 200);
    EXPECT_EQ(db->mpPotion, 201);
    tutorial_->DialogueButton(5);
    economy::Tutorial::Reward();
    EXPECT_EQ(Stacks().size(), 3u) << "paid once";
    EXPECT_EQ(db->Coin(), 2100);
    tutorial_->DialogueButton(8);
    EXPECT_FALSE(tutorial_->panelShown());
    EXPECT_TRUE(Shown(tutorial_->menuBar));

    // A second start: the stored tutorial has ended, no dialogue and the menu bar shows.
    ReopenStore();
    db->DataLoad(0);
    list->DatabaseLoad();
    EXPECT_EQ(db->tutorial, 1);
    EXPECT_EQ(db->map, 100);
    EXPECT_EQ(Stacks(), (std::vector<int>{200005, 200030, 201030}));
    Load("Map");
    Frames(2);
    tutorial_ = economy::Tutorial::Instance();
    EXPECT_EQ(tutorial_->shownDialogue(), -1);
    EXPECT_TRUE(Shown(tutorial_->menuBar));
}

}  // namespace
