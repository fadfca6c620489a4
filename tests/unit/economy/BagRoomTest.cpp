// Free room of the bag tabs, the prices and ceilings of room purchases, and the colours of
// the capacity line.
#include <gtest/gtest.h>

#include <vector>

#include "economy/SlotCheck.h"
#include "economy/SlotPanel.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace {

// Bag arithmetic is checked on values alone: hand-built items and a capacity per tab go into
// FreeRoom, and plain numbers go into the purchase and capacity line functions of SlotPanel. Item
// derives the type from the number by integer division, so 905 becomes type 9, and leaves the
// count at 0 unless a stack is meant. Free room is capacity minus what the unworn pieces take, and
// the capacity line turns that difference back into the used amount.
items::Items Item(int key, int itemNum, int equipment = 0, int count = 0) {
    items::Items item;
    item.key = key;
    item.itemNum = itemNum;
    item.type = itemNum / 100;
    item.equipment = equipment;
    item.count = count;
    return item;
}

// The index is the tab number. Tabs 0 to 2 hold a number of slots, while the last entry is a
// weight that stacks use up by their count.
const std::array<std::int32_t, 4> kNewCharacter = {20, 20, 20, 300};

TEST(BagRoom, WornItemsTakeNoRoomAndStacksWeighTheirCount) {
    std::vector<items::Items> list = {
        Item(0, 0),                                          // placeholder, never counted
        Item(1, 300, 1),                                     // worn Wooden Sword
        Item(2, 301),                                        // spare weapon
        Item(3, 401),        Item(4, 905, 1), Item(5, 906),  // shield, worn cloak, cloak
        Item(6, 1201),                                       // ring
        Item(7, 201, 0, 25),                                 // 25 potions in one stack
        Item(8, 101, 1, 3),                                  // a stack marked worn still weighs
    };
    // Tab 1 loses two slots, for 401 and 906, because the worn 905 is skipped. The use tab ignores
    // the worn mark, so 101 still costs its 3.
    const auto free = economy::SlotCheck::FreeRoom(list, kNewCharacter);
    EXPECT_EQ(free[0], 19);
    EXPECT_EQ(free[1], 18);
    EXPECT_EQ(free[2], 19);
    EXPECT_EQ(free[3], 300 - 25 - 3);
}

TEST(BagRoom, EveryTypeTakesRoomInTheTabThatShowsIt) {
    // One unworn piece (or a stack of 2) of each type code: exactly its bag tab loses room,
    // the same tab the pickups and the tabs themselves go by.
    for (int type = -1; type <= 14; ++type) {
        const std::vector<items::Items> list = {Item(0, 0), Item(1, type * 100 + 1, 0, 2)};
        const auto free = economy::SlotCheck::FreeRoom(list, kNewCharacter);
        const int tab = items::ItemType::BagTab(type);
        for (int t = 0; t < 4; ++t) {
            const int lost = kNewCharacter[static_cast<std::size_t>(t)] - free[static_cast<std::size_t>(t)];
            // The stack of 2 tells the two measures apart: the use tab loses the count, another
            // matching tab loses one slot whatever the count, and the remaining tabs must lose
            // nothing.
            EXPECT_EQ(lost, t != tab ? 0 : t == items::ItemType::kUseTab ? 2 : 1) << "type " << type << ", tab " << t;
        }
    }
}

TEST(BagRoom, EquippingFreesASlotAndRoomCanGoNegative) {
    std::vector<items::Items> list = {Item(0, 0), Item(1, 300), Item(2, 300)};
    EXPECT_EQ(economy::SlotCheck::FreeRoom(list, kNewCharacter)[0], 18);
    list[1].equipment = 1;
    EXPECT_EQ(economy::SlotCheck::FreeRoom(list, kNewCharacter)[0], 19);
    // With one slot and one of the two swords worn, the bag is exactly full. Taking that sword off
    // leaves two pieces for one slot, and the result must stay at -1 instead of being held at 0.
    EXPECT_EQ(economy::SlotCheck::FreeRoom(list, {1, 20, 20, 300})[0], 0);
    list[1].equipment = 0;
    EXPECT_EQ(economy::SlotCheck::FreeRoom(list, {1, 20, 20, 300})[0], -1);
}

TEST(RoomPurchase, PricesPerStep) {
    struct Case {
        int id;
        int nowSlot;
        int price;
        int step;
    };
    // The prices fit fifty gems for the first step and fifty more for each step above the starting
    // room. At 95 slots, fifteen steps of five are behind, so 16 * 50 = 800; at weight 4950 it is
    // 93 steps of fifty, so 94 * 50 = 4700.
    const Case cases[] = {
        {0, 20, 50, 5}, {1, 25, 100, 5}, {2, 95, 800, 5}, {3, 300, 50, 50}, {3, 350, 100, 50}, {3, 4950, 4700, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(economy::SlotPanel::Price(c.id, c.nowSlot), c.price) << c.id << " at " << c.nowSlot;
        EXPECT_EQ(economy::SlotPanel::Step(c.id), c.step);
    }
}

TEST(RoomPurchase, CeilingsAndGemRefusals) {
    struct Case {
        int id;
        int nowSlot;
        int cash;
        const char* result;
    };
    // Cash equal to the price is enough, and the last step may land exactly on the ceiling, as 95
    // + 5 = 100 does. Only a purchase that starts at the ceiling is full.
    const Case cases[] = {
        {0, 20, 50, "buySuccess"},    {0, 20, 40, "notEnoughGem"},   {0, 95, 800, "buySuccess"},
        {0, 100, 99999, "slotFull"},  {2, 100, 0, "notEnoughGem"},  // price above cash is named first
        {3, 300, 50, "buySuccess"},   {3, 4950, 4700, "buySuccess"}, {3, 5000, 99999, "slotFull"},
        {3, 300, 49, "notEnoughGem"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(economy::SlotPanel::BuyResult(c.id, c.nowSlot, c.cash, 100, 5000), c.result)
            << c.id << " at " << c.nowSlot << " with " << c.cash;
}

TEST(CapacityLine, ColourByFreeRoom) {
    struct Case {
        int nowSlot;
        int empty;
        engine::Color colour;
    };
    // Orange begins at exactly half free, 10 of 20 or 150 of 300, and lasts down to one; zero and
    // negative room are both red.
    const Case cases[] = {
        {20, 11, economy::SlotPanel::kWhite},    {20, 10, economy::SlotPanel::kOrange},
        {20, 1, economy::SlotPanel::kOrange},    {20, 0, economy::SlotPanel::kRed},
        {20, -3, economy::SlotPanel::kRed},      {300, 151, economy::SlotPanel::kWhite},
        {300, 150, economy::SlotPanel::kOrange},
    };
    for (const Case& c : cases)
        EXPECT_EQ(economy::SlotPanel::WeightColor(c.nowSlot, c.empty), c.colour) << c.empty << " of " << c.nowSlot;
}

TEST(CapacityLine, TextShowsUsedOverCapacity) {
    // The third argument is the free room, not the used one: 20 - 11 gives the 9 shown. The flag
    // changes the weight label of the use tab, not the numbers.
    EXPECT_EQ(economy::SlotPanel::WeightText(0, 20, 11, false), "9/20");
    EXPECT_EQ(economy::SlotPanel::WeightText(3, 300, 275, false), "KG 25/300");
    EXPECT_EQ(economy::SlotPanel::WeightText(3, 300, 275, true), "무게 25/300");
}

}  // namespace
