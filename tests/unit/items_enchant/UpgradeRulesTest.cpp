// Grade upgrade, power-up and magic, worked out by the pure rules with fixed draws: the
// chance table with the gold event, the power cap and "Low Level", the shown power-up price
// being the one taken, and magic on Epik and Unique items.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/MagicRules.h"
#include "items/PowerUpRules.h"
#include "items/UpgradeRules.h"
#include "items/Items.h"

using items::EnchantOutcome;
using items::MagicRules;
using items::PowerUpRules;
using items::UpgradeRules;

namespace {

// The type is the item number divided by 100 in whole numbers, so 301 becomes type 3 and 1201 type
// 12. Enchant and power default to zero, so a test names them only where its rule depends on them.
items::Items Equipment(int itemNum, int level, int enchant = 0, int power = 0) {
    items::Items e;
    e.key = 4;
    e.itemNum = itemNum;
    e.type = itemNum / 100;
    e.level = level;
    e.enchant = enchant;
    e.power = power;
    return e;
}

// Unlike the equipment helper, the type is set by hand to 1 and not worked out from the number.
// Callers keep the scroll in a local variable because a Request holds its address; a null pointer
// there stands for having no scroll.
items::Items Scroll(int itemNum) {
    items::Items s;
    s.key = 1;
    s.itemNum = itemNum;
    s.type = 1;
    s.count = 2;
    return s;
}

// The number is captured by value, so the returned function stays valid after this call ends. Each
// draw gives the same number, on the scale of the rate times 10,000.
std::function<float()> Fixed(float r) {
    return [r] { return r; };
}

// Passed to attempts that have to be refused before any chance is worked out. ADD_FAILURE records
// the fault without stopping the test, so the function still has to return a number for the rules
// to go on with.
std::function<float()> NoDraw() {
    return [] {
        ADD_FAILURE() << "a refused attempt must not draw";
        return 1.0f;
    };
}

}  // namespace

// The gold event multiplies the rate by one and a half: grade 0 goes from 40 to 60, and grade 5
// from 0.5 to 0.75. Grades just outside the table, 6 and -1, give zero with or without the event.
TEST(UpgradeChance, TableByGradeWithTheGoldEvent) {
    struct Case {
        int level;
        float rate, eventRate;
        const char* text;
        const char* eventText;
    };
    const Case cases[] = {
        {0, 40.0f, 60.0f, "Rate 40%", "Rate 60%"},   {1, 20.0f, 30.0f, "Rate 20%", "Rate 30%"},
        {2, 15.0f, 22.5f, "Rate 15%", "Rate 22.5%"}, {3, 5.0f, 7.5f, "Rate 5%", "Rate 7.5%"},
        {4, 1.0f, 1.5f, "Rate 1%", "Rate 1.5%"},     {5, 0.5f, 0.75f, "Rate 0.5%", "Rate 0.75%"},
        {6, 0.0f, 0.0f, "Rate 0%", "Rate 0%"},       {-1, 0.0f, 0.0f, "Rate 0%", "Rate 0%"},
    };
    for (const Case& c : cases) {
        // The numbers are compared with float tolerance, while the texts below must match to the
        // letter. The texts are made from the computed rate, so a stray trailing digit such as
        // "22.50%" would show up there.
        EXPECT_FLOAT_EQ(UpgradeRules::UpgradeRate(c.level, 0), c.rate) << c.level;
        EXPECT_FLOAT_EQ(UpgradeRules::UpgradeRate(c.level, 1), c.eventRate) << c.level;
        EXPECT_EQ(UpgradeRules::RateText(UpgradeRules::UpgradeRate(c.level, 0), false), c.text);
        EXPECT_EQ(UpgradeRules::RateText(UpgradeRules::UpgradeRate(c.level, 1), false), c.eventText);
    }
    // The second argument picks the Korean wording; the number is written the same way in both
    // languages.
    EXPECT_EQ(UpgradeRules::RateText(22.5f, true), "확률 22.5%");
}

// The upgrade draw wins up to and including the limit. At grade 0 the limit is 40 x 10,000 =
// 400,000, so 400,000 succeeds and 400,001 fails. The power-up draw treats its limit differently.
TEST(UpgradeChance, DrawIsComparedWithTheRateTimesTenThousand) {
    struct Case {
        int level, goldEvent;
        float draw;
        bool success;
    };
    // Each pair sits on the limit and one above it. Grade 5 gives 0.5 x 10,000 = 5,000, and 0.75 x
    // 10,000 = 7,500 with the event.
    const Case cases[] = {
        {0, 0, 400000.0f, true}, {0, 0, 400001.0f, false}, {0, 1, 600000.0f, true}, {0, 1, 600001.0f, false},
        {5, 0, 5000.0f, true},   {5, 0, 5001.0f, false},   {5, 1, 7500.0f, true},   {5, 1, 7501.0f, false},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(301, c.level);
        const items::Items s = Scroll(UpgradeRules::kGoldScroll);
        // The order is item, scroll, lock flag, coins owned, price, gold event. With 10,000 coins
        // against a price of 1,000 and no lock, the draw alone decides the outcome.
        const UpgradeRules::Request q{&e, &s, false, 10000, 1000, c.goldEvent};
        const EnchantOutcome out = UpgradeRules::Upgrade(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted);
        EXPECT_EQ(out.success, c.success) << "grade " << c.level << " event " << c.goldEvent << " at " << c.draw;
        // A failed upgrade leaves the grade as it was, so the item needs no storing and storeItem
        // follows success.
        EXPECT_EQ(out.item.level, c.level + (c.success ? 1 : 0));
        EXPECT_EQ(out.storeItem, c.success);
        EXPECT_TRUE(out.hidePanel);
        // Price, scroll and quest progress are the same for a win and a loss, so these checks do
        // not look at the expected result.
        EXPECT_EQ(out.coinCost, 1000);
        EXPECT_EQ(out.scrollsUsed, std::vector<std::int32_t>{UpgradeRules::kGoldScroll});
        EXPECT_EQ(out.quests, std::vector<int>{UpgradeRules::kQuest});
    }
}

// The second row breaks the lock, scroll and coin rules together and still reports "locked", which
// puts the lock check first. The other rows break one rule each.
TEST(UpgradeRefusal, PanelStaysOpenWithOneNotice) {
    struct Case {
        bool scroll, locks;
        int coin;
        const char* notice;
    };
    const Case cases[] = {
        {true, true, 99999, "locked"},
        {false, true, 0, "locked"},
        {false, false, 99999, "notEnoughScroll"},
        {true, false, 2999, "notEnoughCoin"},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(307, 2);  // level 60: 3 x (2 x 1000 + 1000)
        const items::Items s = Scroll(UpgradeRules::kGoldScroll);
        const UpgradeRules::Request q{&e, c.scroll ? &s : nullptr, c.locks, c.coin, 9000, 0};
        const EnchantOutcome out = UpgradeRules::Upgrade(q, NoDraw());
        EXPECT_FALSE(out.attempted) << c.notice;
        EXPECT_FALSE(out.hidePanel) << c.notice;
        // The whole list is compared, so a second notice beside the expected one would fail as
        // well.
        EXPECT_EQ(out.notices, std::vector<std::string>{c.notice});
    }
    // An item already at the highest grade cannot open the panel, while one grade below it can: 6
    // of 6 is refused and 5 of 6 is let in.
    EXPECT_FALSE(UpgradeRules::CanOpen(6, 6));
    EXPECT_TRUE(UpgradeRules::CanOpen(5, 6));
}

// The gain is 5 + 2 x grade for grades 0 to 5, so grade 2 gives 9 and grade 5 gives 15; grade 6
// has nothing left to gain. Numbers such as 900, 1200 and 1306 show half of it as a percentage: 15
// becomes 7.5%. The rows 899 and 1400 lie just outside that range and stay whole.
TEST(UpgradeStat, NextGradeGainAndHalfPercentItems) {
    struct Case {
        int itemNum, level;
        const char* text;
    };
    const Case cases[] = {
        {300, 0, "Stat +5"},    {300, 5, "Stat +15"},    {300, 6, "Stat +0"},     {899, 2, "Stat +9"},
        {900, 0, "Stat +2.5%"}, {1306, 5, "Stat +7.5%"}, {1200, 1, "Stat +3.5%"}, {1400, 0, "Stat +5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpgradeRules::StatText(c.itemNum, UpgradeRules::UpgradeStat(c.level), false), c.text)
            << c.itemNum << " grade " << c.level;
    EXPECT_EQ(UpgradeRules::StatText(900, 5, true), "스텟 +2.5%");
}

// The chance is 100 - 3.44 x power, so power 4 gives 86.24. The cap is five times the grade: grade
// 1 stops at power 5, grade 6 at 30, and grade 0 allows no power at all.
TEST(PowerUpChance, FallsWithPowerAndIsZeroAtTheCap) {
    struct Case {
        int power, level;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "Rate 100%"},
        {1, 1, "Rate 96.56%"},
        {4, 1, "Rate 86.24%"},
        {5, 1, "Low Level"},
        {0, 0, "Low Level"},
        {20, 6, "Rate 31.2%"},
        {30, 6, "Low Level"},
        // Single-precision 100 - 3.44 x 29 written with seven significant digits.
        {29, 6, "Rate 0.2399979%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerUpRules::RateText(PowerUpRules::PowerUpRate(c.power, c.level), false), c.text)
            << "power " << c.power << " grade " << c.level;
    // Here a rate of zero is written as a refusal text, whereas UpgradeRules::RateText writes
    // "Rate 0%" for the same number.
    EXPECT_EQ(PowerUpRules::RateText(0.0f, true), "승급필요");
    // One point of power adds 1 to a whole-number item and 0.5% to a half-percent item.
    EXPECT_EQ(PowerUpRules::StatText(301, false), "Stat +1");
    EXPECT_EQ(PowerUpRules::StatText(1001, false), "Stat +0.5%");
}

// The rows also fix part of the refusal order. The lock comes before everything else tried with
// it, a missing enchant comes before a missing scroll and missing coins, and too few coins come
// before "powerMax", as the last row shows.
TEST(PowerUpLimits, RareItemAtPlusSevenUpToPowerFive) {
    struct Case {
        int enchant, power;
        bool scroll;
        int coin;
        bool locks;
        const char* notice;  // "" when the attempt happens
    };
    // A Rare (grade 1) Kukri, equipment level 60: the panel shows 3 x (power x 1000 + 1000).
    const Case cases[] = {
        {7, 0, true, 3000, false, ""},
        {7, 4, true, 15000, false, ""},
        {7, 5, true, 99999, false, "powerMax"},
        {6, 0, false, 0, false, "notEnoughEnchant"},
        {7, 0, false, 99999, false, "notEnoughScroll"},
        {7, 2, true, 8999, false, "notEnoughCoin"},
        {6, 0, false, 0, true, "locked"},
        {7, 5, true, 0, false, "notEnoughCoin"},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(307, 1, c.enchant, c.power);
        const items::Items s = Scroll(PowerUpRules::kPowerScroll);
        // At power 2 this is 3 x 3,000 = 9,000, so 8,999 coins are one short. At power 4 it is
        // 15,000, which the second row owns exactly, and that is enough.
        const std::int32_t pricePower = 3 * (c.power * 1000 + 1000);
        const PowerUpRules::Request q{&e, c.scroll ? &s : nullptr, c.locks, c.coin, pricePower};
        // A draw of 1 wins at either power attempted here, since even power 4 has a limit of
        // 862,400. Rows with a notice get the function that fails the test when called.
        const EnchantOutcome out = PowerUpRules::PowerUp(q, std::string(c.notice).empty() ? Fixed(1.0f) : NoDraw());
        if (std::string(c.notice).empty()) {
            ASSERT_TRUE(out.attempted) << "power " << c.power;
            EXPECT_EQ(out.item.power, c.power + 1);
            // The price the panel shows is the price taken, not power x 1000 + 1000.
            EXPECT_EQ(out.coinCost, pricePower);
            // The panel stays open after a power-up attempt, while an upgrade attempt closes it.
            EXPECT_FALSE(out.hidePanel);
            EXPECT_EQ(out.quests, std::vector<int>{PowerUpRules::kQuest});
        } else {
            EXPECT_FALSE(out.attempted) << c.notice;
            EXPECT_EQ(out.notices, std::vector<std::string>{c.notice});
        }
    }
}

// The draw has to be below the limit, not equal to it: at power 0 the limit is 100 x 10,000 =
// 1,000,000, and a draw of exactly that fails. At power 1 the limit is 965,600, so the first two
// rows fall on either side of it. A loss takes one point of power away but never goes below zero.
TEST(PowerUpAttempt, FailureLowersPowerAndTheDrawIsStrict) {
    struct Case {
        int power;
        float draw;
        int after;
    };
    const Case cases[] = {
        {1, 965599.0f, 2}, {1, 965601.0f, 0}, {3, 1.0f, 4},
        {3, 999999.0f, 2}, {0, 999999.0f, 1}, {0, 1000000.0f, 0},  // a failure at power 0 stays at 0
    };
    for (const Case& c : cases) {
        // Grade 2 raises the cap to 10 and enchant 7 meets the enchant rule, so none of these
        // powers is refused before the draw.
        const items::Items e = Equipment(301, 2, 7, c.power);
        const items::Items s = Scroll(PowerUpRules::kPowerScroll);
        const PowerUpRules::Request q{&e, &s, false, 99999, 2000};
        const EnchantOutcome out = PowerUpRules::PowerUp(q, Fixed(c.draw));
        ASSERT_TRUE(out.attempted);
        EXPECT_EQ(out.item.power, c.after) << "power " << c.power << " at " << c.draw;
        // The item is stored after a loss too, because losing normally changes its power. This
        // differs from an upgrade, where a loss changes nothing on the item.
        EXPECT_TRUE(out.storeItem);
        EXPECT_EQ(out.notices, std::vector<std::string>{c.after > c.power ? "enchantSuccess" : "enchantFail"});
    }
}

TEST(MagicAttempt, EpikIsRefusedAndUniqueGetsThreeNewOptions) {
    items::Items epik = Equipment(1201, 2);
    const items::Items s = Scroll(MagicRules::kMagicScroll);
    // Coins, scroll and lock are all in order here, which leaves grade 2 as the reason for the
    // refusal.
    const MagicRules::Request refused{&epik, &s, false, 99999, 15000};
    const EnchantOutcome no = MagicRules::Magic(refused, [](int, int) {
        ADD_FAILURE() << "a refused attempt must not draw";
        return 1;
    });
    EXPECT_FALSE(no.attempted);
    EXPECT_EQ(no.notices, std::vector<std::string>{"notEnoughItemLevel"});

    items::Items unique = Equipment(1201, 3);
    // The old types and values differ from what is drawn for the same position, so an option left
    // unchanged would be noticed.
    unique.magicType1 = 4, unique.magicType2 = 9, unique.magicType3 = 11;
    unique.magicVal1 = 2, unique.magicVal2 = 2, unique.magicVal3 = 2;
    // The three types are drawn first, then the three values. Type 5 comes twice on purpose: the
    // same option may appear more than once on an item.
    const std::vector<int> draws = {12, 5, 5, 1, 3, 5};
    std::vector<std::pair<int, int>> ranges;
    std::size_t next = 0;
    // Coins equal to the price are enough; nothing has to be left over.
    const MagicRules::Request q{&unique, &s, false, 20000, 20000};
    const EnchantOutcome out = MagicRules::Magic(q, [&](int min, int max) {
        ranges.emplace_back(min, max);
        return draws[next++];
    });
    ASSERT_TRUE(out.attempted);
    EXPECT_TRUE(out.notices.empty());
    EXPECT_EQ(out.sound, EnchantOutcome::Sound::Success);
    EXPECT_TRUE(out.effect);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. Types are drawn from 1 to 12 and values from 1 to 5, both ends included.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 12}, {1, 12}, {1, 12}, {1, 5}, {1, 5}, {1, 5}}), ranges);
    EXPECT_EQ(out.item.magicType1, 12);
    EXPECT_EQ(out.item.magicType2, 5);
    EXPECT_EQ(out.item.magicType3, 5);
    EXPECT_EQ(out.item.magicVal1, 1);
    EXPECT_EQ(out.item.magicVal2, 3);
    EXPECT_EQ(out.item.magicVal3, 5);
    EXPECT_EQ(out.coinCost, 20000);
    EXPECT_EQ(out.scrollsUsed, std::vector<std::int32_t>{MagicRules::kMagicScroll});
    EXPECT_EQ(out.quests, std::vector<int>{MagicRules::kQuest});
}

// Most rows break several rules at once, so the notice shows which check comes first. For example,
// grade 3 without coins or scroll reports the coins. Grade 6 passes the grade check, so that check
// sets a lower bound and not an exact grade.
TEST(MagicRefusal, OrderIsLockedLevelCoinScroll) {
    struct Case {
        int level;
        bool scroll, locks;
        int coin;
        const char* notice;
    };
    const Case cases[] = {
        {3, true, true, 99999, "locked"},
        {2, false, true, 0, "locked"},
        {2, false, false, 0, "notEnoughItemLevel"},
        {3, false, false, 0, "notEnoughCoin"},
        {6, false, false, 99999, "notEnoughScroll"},
    };
    for (const Case& c : cases) {
        const items::Items e = Equipment(301, c.level);
        const items::Items s = Scroll(MagicRules::kMagicScroll);
        const MagicRules::Request q{&e, c.scroll ? &s : nullptr, c.locks, c.coin, 20000};
        const EnchantOutcome out = MagicRules::Magic(q, [](int, int) { return 1; });
        EXPECT_FALSE(out.attempted) << c.notice;
        EXPECT_EQ(out.notices, std::vector<std::string>{c.notice});
    }
}
