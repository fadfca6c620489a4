// The detail panel's actions as rules: what each comes to for the item and the values it
// depends on, before anything is applied; and the prices the panels show and charge.
#include <gtest/gtest.h>

#include "items/AmountField.h"
#include "items/ItemActions.h"
#include "items/ItemPrices.h"
#include "items/ItemType.h"
#include "items/Items.h"

using items::AmountField;
using items::ItemActions;
using items::ItemOutcome;
using items::Items;
using Change = ItemOutcome::Change;

namespace {

// Exercises ItemActions as plain functions: an item and the values around it go in, and an
// ItemOutcome comes out with a list of changes, a notice and flags for what should follow. No bag
// or store is needed, because the outcome only describes what to do. The small builders below
// write the expected changes, and comparing whole vectors checks their order as well as their
// content. The last test does the same for ItemPrices::Of, field by field.
Items Record(std::int32_t key, std::int32_t itemNum, std::int32_t count = 0) {
    Items item;
    item.key = key;
    item.itemNum = itemNum;
    // Whole-number division gives the type: 301 becomes 3, and 1201 becomes 12.
    item.type = itemNum / 100;
    item.count = count;
    return item;
}

// Names the item by its key, not its itemNum, since two items in a bag can be of the same kind.
Change Set(std::int32_t key, Items::Field field, std::int32_t value) { return {Change::Kind::Set, key, field, value}; }
Change Delete(std::int32_t key) { return {Change::Kind::Delete, key}; }
Change MoveToEnd(std::int32_t key) { return {Change::Kind::MoveToEnd, key}; }

}  // namespace

TEST(ItemActions, EquipRefusesBelowTheLevelAndSwapsAWornType) {
    Items sword = Record(2, 301);
    sword.equipLv = 10;
    // Level 9 is one short of the 10 required, and exactly 10 is enough. The null pointer means
    // that nothing of this type is worn.
    EXPECT_EQ(ItemActions::Equip(sword, 9, nullptr).notice, "notEnoughEquip");
    EXPECT_TRUE(ItemActions::Equip(sword, 9, nullptr).changes.empty());
    const ItemOutcome wear = ItemActions::Equip(sword, 10, nullptr);
    EXPECT_EQ(wear.changes, std::vector<Change>{Set(2, Items::kEquipment, 1)});
    EXPECT_TRUE(wear.refreshBag && wear.closePanel);
    const Items worn = Record(1, 300);
    // With a piece already worn, Equip only flags the swap; the changes for it come from UnEquip
    // with true, as checked below.
    EXPECT_TRUE(ItemActions::Equip(sword, 10, &worn).swap);
    EXPECT_TRUE(ItemActions::Equip(Record(3, 201, 5), 99, nullptr).changes.empty()) << "potions are not worn";

    const ItemOutcome swap = ItemActions::UnEquip(sword, true, &worn);
    // The old piece comes off before the new one goes on, so applying the changes in order never
    // leaves two of a type worn. The piece taken off then goes to the end.
    EXPECT_EQ(swap.changes,
              (std::vector<Change>{Set(1, Items::kEquipment, 0), Set(2, Items::kEquipment, 1), MoveToEnd(1)}));
    EXPECT_TRUE(ItemActions::UnEquip(sword, true, &sword).changes.empty()) << "already the worn one";
    EXPECT_EQ(ItemActions::UnEquip(worn, false, &worn).changes,
              (std::vector<Change>{Set(1, Items::kEquipment, 0), MoveToEnd(1)}));
}

TEST(ItemActions, SellingAStackTakesTheTypedAmountAndTheLastOneTakesTheItem) {
    const Items potions = Record(4, 201, 5);
    // Two at 30 each bring 60 coins, and 5 - 2 leaves a count of 3. The arguments after the amount
    // are the coins held, the price of one and the most coins allowed.
    const ItemOutcome some = ItemActions::Sell(potions, AmountField::Parse("2"), 100, 30, 99'999'999);
    EXPECT_EQ(some.coinGain, 60);
    EXPECT_EQ(some.changes, std::vector<Change>{Set(4, Items::kCount, 3)});
    EXPECT_EQ(some.notice, "sellSuccess");
    EXPECT_TRUE(some.done && some.commit);
    EXPECT_FALSE(some.closePanel);
    const ItemOutcome all = ItemActions::Sell(potions, AmountField::Parse("5"), 100, 30, 99'999'999);
    // Selling the whole stack writes the count 0 first and then deletes the item.
    EXPECT_EQ(all.changes, (std::vector<Change>{Set(4, Items::kCount, 0), Delete(4)}));
    EXPECT_TRUE(all.refreshBag && all.closePanel);
    // Refusals change nothing and say why (the order is ItemSale's).
    EXPECT_EQ(ItemActions::Sell(potions, AmountField::Parse("6"), 100, 30, 99'999'999).notice, "notEnoughItem");
    // 99,999,990 + 60 would pass the limit of 99,999,999, so the sale is refused, not cut down to
    // fit.
    EXPECT_EQ(ItemActions::Sell(potions, AmountField::Parse("2"), 99'999'990, 30, 99'999'999).notice, "coinFull");
    const ItemOutcome typedNothing = ItemActions::Sell(potions, AmountField::Parse(""), 100, 30, 99'999'999);
    EXPECT_TRUE(typedNothing.notice.empty() && typedNothing.changes.empty() && !typedNothing.coinGain);
}

TEST(ItemActions, SellingOrDestroyingOnePieceRefusesLockedAndWornItems) {
    Items ring = Record(5, 1201);
    // A ring has no stack: its count is 0 and no amount is given, yet one piece is sold at the
    // full price.
    EXPECT_EQ(ItemActions::Sell(ring, {}, 0, 500, 99'999'999).changes, std::vector<Change>{Delete(5)});
    EXPECT_EQ(ItemActions::Sell(ring, {}, 0, 500, 99'999'999).coinGain, 500);
    EXPECT_EQ(ItemActions::Destroy(ring, {}).notice, "itemDestroy");
    ring.locks = 1;
    EXPECT_EQ(ItemActions::Sell(ring, {}, 0, 500, 99'999'999).notice, "locked");
    EXPECT_EQ(ItemActions::Destroy(ring, {}).notice, "locked");
    // The lock is taken off again so that being worn is the only reason left for the refusal.
    ring.locks = 0;
    ring.equipment = 1;
    EXPECT_EQ(ItemActions::Destroy(ring, {}).notice, "equiped");
    EXPECT_TRUE(ItemActions::Destroy(ring, {}).changes.empty());
    const Items scrolls = Record(6, 101, 3);
    EXPECT_EQ(ItemActions::Destroy(scrolls, AmountField::Parse("3")).changes,
              (std::vector<Change>{Set(6, Items::kCount, 0), Delete(6)}));
}

TEST(ItemActions, UsingAPotionRestoresByItsIndexAndTheReturnScrollLeaves) {
    Items hp = Record(7, 200, 2);
    hp.stat = 50;
    const ItemOutcome drink = ItemActions::Use(hp, 100);
    EXPECT_EQ(drink.hpGain, 50);
    EXPECT_FALSE(drink.mpGain);
    EXPECT_EQ(drink.sound, ItemOutcome::Sound::Potion);
    EXPECT_EQ(drink.changes, std::vector<Change>{Set(7, Items::kCount, 1)});
    Items mp = Record(8, 201, 1);
    mp.stat = 40;
    const ItemOutcome last = ItemActions::Use(mp, 100);
    EXPECT_EQ(last.mpGain, 40);
    // The last potion is deleted straight away, without the count of 0 that selling or destroying
    // a whole stack writes first.
    EXPECT_EQ(last.changes, std::vector<Change>{Delete(8)});
    EXPECT_TRUE(last.closePanel);
    const ItemOutcome home = ItemActions::Use(Record(9, items::ItemType::kReturnScroll, 4), 100);
    EXPECT_TRUE(home.returnScroll);
    EXPECT_EQ(home.sound, ItemOutcome::Sound::Portal);
    EXPECT_TRUE(ItemActions::Use(Record(10, 100, 4), 100).changes.empty()) << "an enchant scroll has no use here";
    EXPECT_TRUE(ItemActions::Use(Record(11, 200, 0), 100).changes.empty()) << "an empty stack";
    // The same potion worked at 100 HP above, so the 0 HP alone causes this refusal, and nothing
    // is used up.
    const ItemOutcome defeated = ItemActions::Use(hp, 0);
    EXPECT_EQ(defeated.notice, "dead");
    EXPECT_TRUE(defeated.changes.empty() && !defeated.hpGain && !defeated.returnScroll);
}

TEST(ItemActions, ThePotionButtonTakesAPotionAndGivesItBack) {
    const ItemOutcome on = ItemActions::EquipPotion(Record(1, 202, 3), 0, 0);
    ASSERT_TRUE(on.potion);
    EXPECT_TRUE(on.potion->hp);
    EXPECT_EQ(on.potion->itemNum, 202);
    EXPECT_EQ(on.notice, "equipPotion");
    // The last two arguments are the potions now set for HP and MP. Here 203 is already the MP
    // one, so pressing again clears it, shown as itemNum 0.
    const ItemOutcome off = ItemActions::EquipPotion(Record(1, 203, 3), 0, 203);
    ASSERT_TRUE(off.potion);
    EXPECT_FALSE(off.potion->hp);
    EXPECT_EQ(off.potion->itemNum, 0);
    EXPECT_EQ(off.notice, "unequipPotion");
    EXPECT_FALSE(ItemActions::EquipPotion(Record(1, 300), 0, 0).potion);
}

TEST(ItemPrices, ByLevelTierGradeAndPower) {
    struct Row {
        std::int32_t equipLv, level, power, price;
        items::ItemPrices expected;
    };
    // Worked through for the second row: 60 / 30 + 1 gives tier 3, so 3 x 1000 = 3000. Times level
    // + 1, that is 3 x 3000 = 9000; times power + 1, it is 4 x 3000 = 12000; and five times the
    // 9000 is 45000. Level 29 is still tier 1, since the division rounds down, and level 300 is
    // tier 11.
    const Row rows[] = {
        {1, 0, 0, 10, {10, 1000, 1000, 1000, 5000}},
        {60, 2, 3, 700, {700, 3000, 9000, 12000, 45000}},
        {29, 6, 0, 0, {0, 1000, 7000, 1000, 35000}},
        {300, 1, 25, 1, {1, 11000, 22000, 286000, 110000}},
    };
    for (const Row& r : rows) {
        Items item;
        item.equipLv = r.equipLv;
        item.level = r.level;
        item.power = r.power;
        item.price = r.price;
        const items::ItemPrices p = items::ItemPrices::Of(item);
        EXPECT_EQ(p.sell, r.expected.sell) << "level " << r.equipLv;
        EXPECT_EQ(p.enchant, r.expected.enchant) << "level " << r.equipLv;
        EXPECT_EQ(p.gold, r.expected.gold) << "level " << r.equipLv;
        EXPECT_EQ(p.power, r.expected.power) << "level " << r.equipLv;
        EXPECT_EQ(p.magic, r.expected.magic) << "level " << r.equipLv;
    }
}
