// Every fact about an item type, one row per type code (and the codes just outside), so that
// a changed range anywhere shows here: kind, stacking, equipment slot, bag tab, half-percent
// stats, icon prefix.
#include <gtest/gtest.h>

#include <string>

#include "items/ItemType.h"

using items::ItemType;

// Checks the static ItemType lookups against literal tables. The first test goes from a type code
// to its facts and back through equipment slots and catalogue numbers. The second goes from a bag
// tab to its range of types, and the third covers potion parity and the return scroll.
TEST(ItemType, EveryTypeCodeHasItsFacts) {
    struct Row {
        int type;
        const char* kind;
        bool equipment, stack, halfPercent;
        int tab;  ///< -1: none
    };
    const Row rows[] = {
        {-1, "unknown", false, false, false, -1}, {0, "placeholder", false, false, false, -1},
        {1, "scroll", false, true, false, 3},     {2, "potion", false, true, false, 3},
        {3, "weapon", true, false, false, 0},     {4, "shield", true, false, false, 1},
        {5, "armor", true, false, false, 1},      {6, "helmet", true, false, false, 1},
        {7, "gloves", true, false, false, 1},     {8, "shoes", true, false, false, 1},
        {9, "cloak", true, false, true, 1},       {10, "earrings", true, false, true, 2},
        {11, "pendant", true, false, true, 2},    {12, "ring", true, false, true, 2},
        {13, "belt", true, false, true, 2},       {14, "unknown", false, false, false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("type " + std::to_string(r.type));
        EXPECT_STREQ(ItemType::KindName(r.type), r.kind);
        EXPECT_EQ(ItemType::IsEquipment(r.type), r.equipment);
        EXPECT_EQ(ItemType::IsStack(r.type), r.stack);
        EXPECT_EQ(ItemType::IsHalfPercent(r.type), r.halfPercent);
        EXPECT_EQ(ItemType::BagTab(r.type), r.tab);
        // The prefix must be empty exactly when the type lies outside kFirst to kLast, so both
        // directions are checked at once.
        EXPECT_EQ(ItemType::IconPrefix(r.type).empty(), r.type < ItemType::kFirst || r.type > ItemType::kLast);
        if (r.equipment) {
            const int slot = ItemType::EquipmentSlot(r.type);
            EXPECT_GE(slot, 0);
            EXPECT_LT(slot, ItemType::kEquipmentSlots);
            // The round trip from type to slot and back fails if two equipment types share a slot.
            EXPECT_EQ(ItemType::OfEquipmentSlot(slot), r.type);
        }
        // Every catalogue number of the type has it, from its first to its last index.
        EXPECT_EQ(ItemType::Of(r.type * 100), r.type);
        // Type 13 covers 1300 to 1399. Type -1 is left out because -100 + 99 is -1, which integer
        // division by 100 would turn into 0.
        if (r.type >= 0) {
            EXPECT_EQ(ItemType::Of(r.type * 100 + 99), r.type);
        }
    }
}

// A tab with no types, such as 4 or -1, reports 0 for both ends.
TEST(ItemType, EachBagTabHoldsOneRunOfTypes) {
    struct Row {
        int tab, first, last;
    };
    const Row rows[] = {{ItemType::kWeaponTab, 3, 3},
                        {ItemType::kArmorTab, 4, 9},
                        {ItemType::kAccessoryTab, 10, 13},
                        {ItemType::kUseTab, 1, 2},
                        {4, 0, 0},
                        {-1, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(ItemType::FirstOfTab(r.tab), r.first) << "tab " << r.tab;
        EXPECT_EQ(ItemType::LastOfTab(r.tab), r.last) << "tab " << r.tab;
        // The r.first > 0 condition skips the loop for those tabs, since type 0 belongs to no tab.
        for (int type = r.first; r.first > 0 && type <= r.last; ++type) EXPECT_EQ(ItemType::BagTab(type), r.tab);
    }
}

TEST(ItemType, EvenPotionsRestoreHpAndTheReturnScrollIsAScroll) {
    // 200 and 206 are even and so restore HP, while the odd 201 does not.
    EXPECT_TRUE(ItemType::IsHpPotion(200));
    EXPECT_FALSE(ItemType::IsHpPotion(201));
    EXPECT_TRUE(ItemType::IsHpPotion(206));
    EXPECT_EQ(ItemType::Of(ItemType::kReturnScroll), ItemType::Scroll);
}
