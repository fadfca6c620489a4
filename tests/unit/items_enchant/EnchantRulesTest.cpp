// Enchanting with scrolls, worked out by the pure rules with fixed draws: the refusal order,
// the stat gains, the steel scroll's protection, the dark scroll's reset and the plus add-on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/EnchantRules.h"
#include "items/Items.h"

using items::EnchantOutcome;
using items::EnchantRules;

namespace {

// Feeds hand-built items and scrolls to EnchantRules::Enchant and reads the result from the
// returned EnchantOutcome. A Request holds the item, the chosen scroll number, the owned scroll,
// the add-ons, the coins and the price. Refusals are decided before any draw. An accepted attempt
// draws a number and succeeds when it is at most the chance in percent times 10,000. The outcome
// then lists the changed item, the scrolls used, the coin cost, the quests and the notices, for a
// caller to apply.
items::Items Equipment(int enchant, int enchantSlot, int enchantStat) {
    items::Items e;
    e.key = 5;
    e.itemNum = 301;
    e.type = 3;
    e.equipLv = 40;
    e.enchant = enchant;
    e.enchantSlot = enchantSlot;
    e.enchantStat = enchantStat;
    return e;
}

// The scroll's stat carries its success chance in percent: 90, 60 and 30 for 110 to 112, and 50
// for the dark scroll 113. The rules take the chance from here, so these numbers set the draw
// limits used in the tests below.
items::Items Scroll(int itemNum, int count = 3) {
    items::Items s;
    s.key = 2;
    s.itemNum = itemNum;
    s.type = 1;
    s.count = count;
    s.stat = itemNum == 110 ? 90 : itemNum == 111 ? 60 : itemNum == 112 ? 30 : itemNum == 113 ? 50 : 100;
    return s;
}

// Captures the value by copy, because the returned function outlives this call.
EnchantRules::Draw Fixed(float r) {
    return [r] { return r; };
}

EnchantRules::Draw NoDraw() {
    return [] {
        ADD_FAILURE() << "a refused attempt must not draw";
        // ADD_FAILURE marks the test as failed but lets it run on, so the function must still
        // return a number.
        return 1.0f;
    };
}

}  // namespace

TEST(EnchantRefusal, FirstReasonThatAppliesInOrder) {
    struct Case {
        const char* what;
        bool locks;
        int enchantSlot;
        int enchantScroll;
        bool owned;
        int coin;
        const char* notice;  // "" for no notice
        bool hides;
    };
    // Each row fails several checks or just one, which pins the order: lock, no chances left, no
    // scroll chosen, scroll not owned, too few coins. The dark scroll may be used at slot 10, but
    // when it is not owned there the answer is enchantFull, not notEnoughScroll.
    const Case cases[] = {
        {"locked comes first", true, 10, 0, false, 0, "locked", true},
        {"no chance left beats no choice", false, 10, 0, false, 0, "enchantFull", true},
        {"no chance left with an enchant scroll", false, 10, 110, true, 5000, "enchantFull", true},
        {"no choice keeps the panel open", false, 3, 0, false, 0, "scrollNotSelect", false},
        {"chosen but not owned", false, 3, 111, false, 0, "notEnoughScroll", true},
        {"one coin short", false, 3, 112, true, 1999, "notEnoughCoin", true},
        {"dark scroll not owned at full", false, 10, 113, false, 5000, "enchantFull", true},
        {"dark scroll one coin short", false, 4, 113, true, 1999, "notEnoughCoin", true},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(2, c.enchantSlot, 4);
        const items::Items s = Scroll(c.enchantScroll);
        EnchantRules::Request q;
        q.item = &e;
        q.enchantScroll = c.enchantScroll;
        // A null scroll pointer stands for a chosen scroll that the player does not own.
        q.scroll = c.owned ? &s : nullptr;
        q.locks = c.locks;
        q.coin = c.coin;
        q.priceEnchant = 2000;
        const EnchantOutcome out = EnchantRules::Enchant(q, NoDraw());
        EXPECT_FALSE(out.attempted) << c.what;
        // Comparing the whole vector also shows that a refusal stops at its first reason and gives
        // a single notice.
        EXPECT_EQ(out.notices, std::vector<std::string>{c.notice}) << c.what;
        EXPECT_EQ(out.hidePanel, c.hides) << c.what;
        EXPECT_EQ(out.coinCost, 0) << c.what;
        EXPECT_TRUE(out.scrollsUsed.empty()) << c.what;
        EXPECT_FALSE(out.storeItem) << c.what;
    }
}

// Success adds 1 to enchant and 1, 2 or 3 to enchantStat for scrolls 110, 111 and 112. Failure
// leaves both as they were. Either way one chance is used, so enchantSlot goes from 2 to 3.
TEST(EnchantAttempt, EnchantScrollsGainTheirStatAndUseAChance) {
    struct Case {
        int scroll;
        float draw;
        bool success;
        int enchant, enchantSlot, enchantStat;
    };
    // From +2, two chances used, enchantStat 4.
    const Case cases[] = {
        {110, 900000.0f, true, 3, 3, 5},  {110, 900001.0f, false, 2, 3, 4}, {111, 600000.0f, true, 3, 3, 6},
        {111, 600000.5f, false, 2, 3, 4}, {112, 1.0f, true, 3, 3, 7},       {112, 300001.0f, false, 2, 3, 4},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(2, 2, 4);
        const items::Items s = Scroll(c.scroll);
        EnchantRules::Request q;
        q.item = &e;
        q.enchantScroll = c.scroll;
        q.scroll = &s;
        // Coins equal to the price are enough; the refusal cases above fail at 1999.
        q.coin = 2000;
        q.priceEnchant = 2000;
        const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted) << c.scroll;
        EXPECT_EQ(out.success, c.success) << c.scroll << " at " << c.draw;
        EXPECT_EQ(out.item.enchant, c.enchant) << c.scroll;
        EXPECT_EQ(out.item.enchantSlot, c.enchantSlot) << c.scroll;
        EXPECT_EQ(out.item.enchantStat, c.enchantStat) << c.scroll;
        // The item is stored after a failure too, because the used chance has changed it.
        EXPECT_TRUE(out.storeItem);
        EXPECT_TRUE(out.hidePanel);
        EXPECT_TRUE(out.effect);
        EXPECT_EQ(out.coinCost, 2000);
        EXPECT_EQ(out.scrollsUsed, std::vector<std::int32_t>{c.scroll});
        EXPECT_EQ(out.quests, std::vector<int>{EnchantRules::kQuestEnchant});
        EXPECT_EQ(out.notices, std::vector<std::string>{c.success ? "enchantSuccess" : "enchantFail"});
    }
}

// Slot 9 is the highest that still allows an ordinary scroll. This attempt moves it to 10, where
// the next one would be refused as full.
TEST(EnchantAttempt, LastChanceAtSlotNineIsTaken) {
    const items::Items e = Equipment(9, 9, 9);
    const items::Items s = Scroll(110);
    // Positional initialisation depends on the member order of Request, so reordering its fields
    // would silently change the meaning of these flags.
    EnchantRules::Request q{&e, 110, false, false, &s, true, true, false, 1000, 1000, 0};
    const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(1.0f));
    ASSERT_TRUE(out.attempted);
    EXPECT_EQ(out.item.enchant, 10);
    EXPECT_EQ(out.item.enchantSlot, 10);
}

TEST(SteelScroll, FailureKeepsTheChanceAndBothUsesTakeTheScroll) {
    struct Case {
        const char* what;
        bool steelOwned;
        float draw;
        std::vector<std::string> notices;
        int enchantSlot;
        bool stored;
        std::vector<std::int32_t> used;
    };
    // The 30 % scroll has its limit at 300000, so 999999 fails and 1 succeeds. A protected failure
    // stays at slot 4 and needs no store, since nothing on the item changed. Without an owned
    // steel scroll the choice has no effect: the chance is lost and 114 is not used up.
    const Case cases[] = {
        {"failure protected", true, 999999.0f, {"enchantFail", "prevent"}, 4, false, {112, 114}},
        {"success uses it too", true, 1.0f, {"enchantSuccess"}, 5, true, {112, 114}},
        {"chosen but no longer owned", false, 999999.0f, {"enchantFail"}, 5, true, {112}},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(3, 4, 6);
        const items::Items s = Scroll(112);
        EnchantRules::Request q;
        q.item = &e;
        q.enchantScroll = 112;
        q.prevent = true;
        q.steelOwned = c.steelOwned;
        q.scroll = &s;
        q.coin = 5000;
        q.priceEnchant = 2000;
        const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted) << c.what;
        EXPECT_EQ(out.notices, c.notices) << c.what;
        EXPECT_EQ(out.item.enchantSlot, c.enchantSlot) << c.what;
        EXPECT_EQ(out.storeItem, c.stored) << c.what;
        // The order matters in this comparison: the main scroll comes first, then the add-on.
        EXPECT_EQ(out.scrollsUsed, c.used) << c.what;
        EXPECT_EQ(out.coinCost, 2000) << c.what;
    }
}

// Success sets enchant, enchantSlot and enchantStat back to 0, which gives all ten chances back. A
// failure uses up the scroll and the coins but no chance.
TEST(DarkScroll, ResetsEverythingOnSlotTenAndIgnoresTheSteelScroll) {
    struct Case {
        float draw;
        bool plus;
        bool success;
        int enchant, enchantSlot, enchantStat;
        std::vector<std::int32_t> used;
        std::vector<int> quests;
    };
    // A +7 item with all ten chances used; the steel scroll is chosen every time.
    const Case cases[] = {
        {500000.0f, false, true, 0, 0, 0, {113}, {}},
        {500001.0f, false, false, 7, 10, 12, {113}, {}},
        {600000.0f, true, true, 0, 0, 0, {113, 115}, {EnchantRules::kQuestPlus}},
        {600001.0f, true, false, 7, 10, 12, {113, 115}, {EnchantRules::kQuestPlus}},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(7, 10, 12);
        const items::Items s = Scroll(113);
        EnchantRules::Request q;
        q.item = &e;
        q.enchantScroll = 113;
        q.plus = c.plus;
        // Chosen in every case, yet 114 must not appear among the used scrolls and no prevent
        // notice may follow a failure.
        q.prevent = true;
        q.scroll = &s;
        q.coin = 2000;
        q.priceEnchant = 2000;
        const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted) << c.draw;
        EXPECT_EQ(out.success, c.success) << c.draw;
        EXPECT_EQ(out.item.enchant, c.enchant) << c.draw;
        EXPECT_EQ(out.item.enchantSlot, c.enchantSlot) << c.draw;
        EXPECT_EQ(out.item.enchantStat, c.enchantStat) << c.draw;
        EXPECT_EQ(out.storeItem, c.success) << "a failed dark scroll leaves the item as it was";
        EXPECT_EQ(out.scrollsUsed, c.used) << c.draw;
        EXPECT_EQ(out.quests, c.quests) << c.draw;
        EXPECT_EQ(out.notices, std::vector<std::string>{c.success ? "enchantSuccess" : "enchantFail"});
    }
}

TEST(PlusScroll, AddsTenToTheChanceAndCountsItsQuest) {
    struct Case {
        int scroll;
        bool plus;
        int event;
        float draw;
        bool success;
        float chance;
    };
    // The chance is the scroll's stat, plus 10 for the plus scroll, plus 5 while the event is on:
    // 30 + 10 + 5 = 45, so a draw of 450000 succeeds. The sum is not capped at 100: 90 + 10 + 5
    // gives 105, and even a draw just above 1,000,000 succeeds.
    const Case cases[] = {
        {112, false, 0, 400000.0f, false, 30.0f}, {112, true, 0, 400000.0f, true, 40.0f},
        {112, true, 0, 400001.0f, false, 40.0f},  {112, true, 1, 450000.0f, true, 45.0f},
        {111, false, 1, 650000.0f, true, 65.0f},  {110, true, 1, 1000000.1f, true, 105.0f},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(0, 0, 0);
        const items::Items s = Scroll(c.scroll);
        EnchantRules::Request q;
        q.item = &e;
        q.enchantScroll = c.scroll;
        // Only the choice is set here. The plus scroll still counts as owned, because Request
        // starts out that way.
        q.plus = c.plus;
        q.scroll = &s;
        q.coin = 1000;
        q.priceEnchant = 1000;
        q.enchantEvent = c.event;
        const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted);
        EXPECT_EQ(out.success, c.success) << c.scroll << " plus " << c.plus << " event " << c.event;
        EXPECT_FLOAT_EQ(out.chance, c.chance);
        // Builds the expected lists in the order the rules produce them, main scroll and its quest
        // first, then the plus scroll and its quest.
        std::vector<std::int32_t> used{c.scroll};
        std::vector<int> quests{EnchantRules::kQuestEnchant};
        if (c.plus) {
            used.push_back(EnchantRules::kPlusScroll);
            quests.push_back(EnchantRules::kQuestPlus);
        }
        EXPECT_EQ(out.scrollsUsed, used);
        EXPECT_EQ(out.quests, quests);
    }
}

TEST(PlusScroll, ChosenButNoLongerOwnedGivesNoBonus) {
    const items::Items e = Equipment(0, 0, 0);
    const items::Items s = Scroll(112);
    // The first true chooses the plus scroll, and the false after &s says that it is no longer
    // owned.
    EnchantRules::Request q{&e, 112, true, false, &s, false, true, false, 1000, 1000, 0};
    // A draw of 400000 succeeds at 40 % but fails at 30 %, so the failure shows that the bonus was
    // not added.
    const EnchantOutcome out = EnchantRules::Enchant(q, Fixed(400000.0f));
    EXPECT_FALSE(out.success);
    EXPECT_EQ(out.scrollsUsed, std::vector<std::int32_t>{112});
    EXPECT_EQ(out.quests, std::vector<int>{EnchantRules::kQuestEnchant});
}

// The event adds 5 to the shown rate, so 30 becomes 35, while the stat gain in brackets stays the
// same.
TEST(EnchantTexts, RatesShowTheEventBonus) {
    EXPECT_EQ(EnchantRules::RateText(30, 3, 0), "30%(+3)");
    EXPECT_EQ(EnchantRules::RateText(30, 3, 1), "35%(+3)");
    EXPECT_EQ(EnchantRules::RateText(60, 2, 1), "65%(+2)");
    EXPECT_EQ(EnchantRules::RateText(90, 1, 0), "90%(+1)");
    EXPECT_EQ(EnchantRules::RateText(90, 1, 1), "95%(+1)");
}
