// What a collected drop gives: stacked scrolls and potions, equipment with its grade and a
// small random enchant stat, the bag tab's room, and the coin ceiling. The pickup request
// is made directly here, once the drop is armed; touching is covered by the overlap tests.
#include <set>

#include "DropFixture.h"

namespace {

using world::Item_Eat;

// Fade() hands the item over within the call, so the bag and the information line can be checked
// without stepping a frame. LastLine() sees just the newest message, so each one is checked before
// the next pickup adds its own.
TEST_F(DropTest, TwoIdenticalPotionsStackOntoOneItem) {
    Item_Eat& first = Drop(201);
    Item_Eat& second = Drop(201);
    Item_Eat& scroll = Drop(110);
    // 78 steps, enough to take all three drops past the 1.2 s arming delay.
    Run(1.3);
    first.Fade();
    EXPECT_NE(LastLine().find("Get a potion"), std::string::npos);
    second.Fade();
    scroll.Fade();
    EXPECT_NE(LastLine().find("Get a scroll"), std::string::npos);
    ASSERT_EQ(Held(201).size(), 1u);
    EXPECT_EQ(Held(201)[0].count, 2);
    ASSERT_EQ(Held(110).size(), 1u);
    EXPECT_EQ(Held(110)[0].count, 1);

    // The store holds the same after a restart.
    const int potionKey = Held(201)[0].key;
    // Both loads are repeated in the fixture's order, record first and then item list, so Held()
    // reads what was stored. The unchanged key shows that the stack came back as the same entry.
    ReopenStore();
    Record().DataLoad(0);
    Items().DatabaseLoad();
    ASSERT_EQ(Held(201).size(), 1u);
    EXPECT_EQ(Held(201)[0].key, potionKey);
    EXPECT_EQ(Held(201)[0].count, 2);
}

TEST_F(DropTest, EquipmentKeepsItsGradeAndGetsAnEnchantStatFromMinusTwoToTwo) {
    // All 4 x 30 = 120 weapons share this tab and take a slot each; the fixture's 20 would run out
    // within the first grade.
    Record().SetSlotCount_0(200);
    const struct {
        int grade;
        const char* line;
    } cases[] = {
        {0, "Normal grade equipment get"},
        {1, "Rare grade equipment get"},
        {2, "Epik grade equipment get"},
        {3, "Unique grade equipment get"},
    };
    std::set<int> stats;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grade);
        // A separate weapon number for each grade, 300 to 303, keeps Held() from counting the
        // weapons of earlier rounds, which stay in the bag.
        const int weapon = 300 + c.grade;
        std::vector<Item_Eat*> drops;
        for (int i = 0; i < 30; ++i) drops.push_back(&Drop(weapon, 0, c.grade));
        Run(1.3);
        for (Item_Eat* d : drops) d->Fade();
        EXPECT_NE(LastLine().find(c.line), std::string::npos) << LastLine();
        const auto got = Held(weapon);
        ASSERT_EQ(got.size(), 30u);
        for (const items::Items& item : got) {
            EXPECT_EQ(item.level, c.grade);
            EXPECT_GE(item.enchantStat, -2);
            EXPECT_LE(item.enchantStat, 2);
            // Equipment carries count 0, whereas a single potion or scroll has count 1.
            EXPECT_EQ(item.count, 0);
            EXPECT_EQ(item.equipment, 0);
            stats.insert(item.enchantStat);
        }
    }
    EXPECT_EQ(stats.size(), 5u);  // 120 draws: every value of -2..2 shows up
}

TEST_F(DropTest, OneFreeWeaponSlotTakesTheFirstWeaponAndRefusesTheSecond) {
    Record().SetSlotCount_0(1);
    Item_Eat& first = Drop(301);
    Item_Eat& second = Drop(302);
    Item_Eat& shield = Drop(401);
    Run(1.3);
    first.Fade();
    // sw drops to false once a drop is consumed and stays true on a refusal.
    EXPECT_FALSE(first.sw);
    second.Fade();
    EXPECT_TRUE(second.sw);
    EXPECT_NE(LastLine().find("Inventory is full"), std::string::npos);
    EXPECT_TRUE(second.waitingFull());
    shield.Fade();  // another tab still has room
    EXPECT_EQ(Held(301).size(), 1u);
    EXPECT_TRUE(Held(302).empty());
    EXPECT_EQ(Held(401).size(), 1u);

    Run(1.0);
    ASSERT_EQ(Live().size(), 1u);  // the refused weapon stays on the ground
    EXPECT_EQ(Live()[0]->itemNum, 302);
    // With the second above this makes 3.1 s since the refusal, just past the wait.
    Run(2.1);
    EXPECT_FALSE(second.waitingFull());  // retried after 3 s
}

// Coins are added only while the sum stays below the ceiling: 990 + 9 = 999 is paid, but 990 + 10
// = 1000 is lost along with the drop. A balance already at 1000 refuses the drop and leaves it
// lying.
TEST_F(DropTest, CoinCeiling) {
    caps->coinMax = 1000;
    const struct {
        const char* name;
        int before, amount;
        bool taken;  // the drop is consumed (collected), added or not
        int after;
        const char* line;
    } cases[] = {
        {"BelowCap", 500, 100, true, 600, "100 Get a coin"},
        {"JustBelow", 990, 9, true, 999, "9 Get a coin"},
        {"WouldReachIsLost", 990, 10, true, 990, nullptr},
        {"WouldPassIsLost", 990, 500, true, 990, nullptr},
        {"AtCapIsRefused", 1000, 1, false, 1000, "Inventory is full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Record().SetCoin(c.before);
        // An old message would break the cases that expect no line at all.
        info->queue.clear();
        Item_Eat& drop = Drop(0, c.amount);
        Run(1.3);
        drop.Fade();
        EXPECT_EQ(Record().Coin(), c.after);
        EXPECT_EQ(drop.sw, !c.taken);
        if (c.line) {
            EXPECT_NE(LastLine().find(c.line), std::string::npos) << LastLine();
        } else {
            EXPECT_TRUE(info->queue.empty()) << LastLine();
        }
        if (c.after != c.before) {
            // The default of -1 makes a missing key fail instead of passing as a balance.
            EXPECT_EQ(store().GetInt("coin", -1), c.after);
        }
        Run(0.5);
        EXPECT_EQ(Live().size(), c.taken ? 0u : 1u);
        // A refused drop never goes away by itself here and would be counted by a case that
        // follows.
        for (world::Item_Drop* left : Live()) engine::GameObject::Destroy(&left->gameObject());
        Run(0.1);
    }
}

TEST_F(DropTest, ACollectedDropIsNotCollectedTwice) {
    Item_Eat& drop = Drop(200);
    Run(1.3);
    drop.Fade();
    // No frame passes between the calls, so the drop still exists and its own state must stop the
    // second one. Potions stack, so a double pickup would show as count 2, not as a second entry.
    drop.Fade();
    ASSERT_EQ(Held(200).size(), 1u);
    EXPECT_EQ(Held(200)[0].count, 1);
    EXPECT_FALSE(drop.armed());
}

}  // namespace
