// A defeated character on a hunting ground: it neither teleports nor drinks potions nor reads
// scrolls while it lies there, the game-over panel says what the death really cost, and the
// way back to town always brings it back alive.
#include "HuntFixture.h"

#include "flow/Back.h"
#include "items/panel/Option.h"
#include "persistence/ItemDatabase.h"
#include "player/JoyStick.h"
#include "ui/PanelManager.h"

namespace {

class DefeatTest : public HuntTest {
protected:
    player::Player& Character() { return *player::Player::Instance(); }
    /// Adds `count` of item `itemNum` to the bag; its list key.
    std::int32_t Give(std::int32_t itemNum, std::int32_t count) {
        persistence::ItemDatabase& store = *persistence::ItemDatabase::Instance();
        store.DataReset();
        store._data = {count, 0, 0, 0, 0, 0, 0, itemNum, 0, 0, 0, 0, 0, 0, 0};
        store.DatabaseSave();
        return static_cast<std::int32_t>(store.itemList.size()) - 1;
    }
    std::int32_t CountOf(std::int32_t key) { return persistence::ItemDatabase::Instance()->itemList[key].count; }
    void Fall() {
        Record().SetHp(0);
        Frames(1);
        ASSERT_FALSE(Character().life);
    }
    /// Opens the item with list key `key` in the detail panel and presses its use button.
    void Use(std::int32_t key) {
        items::Option& panel = *items::Option::Instance();
        panel.Open(key);
        Frames(1);
        panel.Using();
        Frames(1);
    }
    flow::Back& GameOver() { return *engine::GameObject::FindObjectOfType<flow::Back>(true); }
};

}  // namespace

TEST_F(DefeatTest, ADefeatedCharacterNeitherTeleportsNorUsesItems) {
    EnterMap(108, 10);
    Character().Recover();
    const std::int32_t potion = Give(200, 3);  // Small HP Potion
    const std::int32_t scroll = Give(103, 2);  // Return Scroll
    // Under Floor_2 (layer 9), where the teleport up would take a living character.
    PlaceCharacter({-11.5f, -2.8f});
    Run(0.5);
    Fall();
    const engine::Vec2 fallen = Mover().gameObject().transform().position();
    player::JoyStick::Instance()->TeleportUpButton();
    Frames(2);
    EXPECT_EQ(Mover().gameObject().transform().position().y, fallen.y) << "the teleport moved the fallen body";

    Use(potion);
    EXPECT_EQ(Record().Hp(), 0);
    EXPECT_EQ(CountOf(potion), 3);
    EXPECT_EQ(items::Option::Instance()->lastNotice, "dead");
    Use(scroll);
    EXPECT_EQ(CountOf(scroll), 2);
    EXPECT_EQ(Record().map, 108);
    EXPECT_EQ(Scene(), "Map") << "no map change for the body";

    // Back to town: alive with 50 HP, and able to drink again.
    Run(2.1);
    ASSERT_TRUE(ui::PanelManager::Instance()->gameOverPanel->activeSelf());
    GameOver().BackClick();
    Run(3.0);
    ASSERT_EQ(Scene(), "Map");
    EXPECT_TRUE(Character().life);
    EXPECT_EQ(Record().Hp(), 50);
    Use(potion);
    EXPECT_GT(Record().Hp(), 50);
    EXPECT_EQ(CountOf(potion), 2);
}

TEST_F(DefeatTest, TheWayBackRevivesACharacterWhoseHpCameBackWhileItLay) {
    // A level-up's refill (a kill landing as the character fell) gives HP without life.
    EnterMap(108, 10);
    Character().Recover();
    Fall();
    Record().SetHp(180);
    Run(2.1);
    GameOver().BackClick();
    Run(3.0);
    EXPECT_TRUE(Character().life);
    EXPECT_EQ(Record().Hp(), 50);
    Fall();  // and it can fall again
}

struct GameOverCase {
    const char* name;
    std::int32_t expShield, cash;
    bool shieldText;
};

class GameOverText : public DefeatTest, public ::testing::WithParamInterface<GameOverCase> {};

TEST_P(GameOverText, ThePanelTellsWhatTheDeathCost) {
    const GameOverCase& c = GetParam();
    EnterMap(108, 10);
    Character().Recover();
    Record().expShield = c.expShield;
    Record().SetCash(c.cash);
    Fall();
    Run(2.1);
    ASSERT_TRUE(ui::PanelManager::Instance()->gameOverPanel->activeSelf());
    EXPECT_EQ(GameOver().expText_2->activeSelf(), c.shieldText) << "the shield's text";
    EXPECT_EQ(GameOver().expText_1->activeSelf(), !c.shieldText) << "the lost experience's text";
    EXPECT_EQ(Character().expShieldPaid, c.shieldText);
}

INSTANTIATE_TEST_SUITE_P(Costs, GameOverText,
                         ::testing::Values(GameOverCase{"NoShield", 0, 100, false},
                                           GameOverCase{"ShieldWith29Gems", 1, 29, false},
                                           GameOverCase{"ShieldWith30Gems", 1, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });
