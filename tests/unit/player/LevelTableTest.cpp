// The level table and the derived-stat formulas.
#include <gtest/gtest.h>

#include "player/LevelTable.h"
#include "player/PlayerStats.h"

using player::LevelTable;
using player::PlayerStats;
using player::StatCaps;
using player::StatInputs;

// Pins the numbers of the level table and of the stat calculation built on level and balance. The
// table side asks for a level's requirement and balance through optionals, so a level outside the
// table can be told from a real zero. The stat side fills a StatInputs by hand, passes it with
// default StatCaps to Compute and reads the result. Nothing is shared between the tests.
TEST(LevelTable, RequirementIsBaseTimesOnePointSixSixInSinglePrecision) {
    struct Row {
        int lv;
        std::int64_t expMax;
    };
    // Level 201 shows the precision: floats near 546 million are 64 apart, so 546,140,000 lies
    // halfway between two of them and comes out as 546,139,968. Level 299 is on a grid of 65,536.
    // Level 300 is in the table with a requirement of 0, unlike 301, which has no value.
    const Row rows[] = {
        {1, 4},
        {2, 9},
        {100, 697'200},
        {200, 488'040'000},
        {201, 546'139'968},  // single-precision rounding, not 546,140,000
        {299, 597'599'977'472},
        {300, 0},
    };
    for (const Row& row : rows) EXPECT_EQ(LevelTable::ExpMax(row.lv), row.expMax) << "level " << row.lv;
}

TEST(LevelTable, UnevenRowsAreKeptAsBalanced) {
    EXPECT_EQ(LevelTable::BaseRequirement(63), 58'000);
    EXPECT_EQ(LevelTable::BaseRequirement(68), 58'000);
    EXPECT_EQ(LevelTable::BaseRequirement(290), 230'000'000'000);
    EXPECT_EQ(LevelTable::BaseRequirement(291), 235'000'000'000);
    // Level 181 stands above both neighbours, 4.2 and 4.4, so the balance does not rise steadily;
    // smoothing or sorting the rows would change it.
    EXPECT_FLOAT_EQ(*LevelTable::LvBalance(181), 5.34f);
    EXPECT_FLOAT_EQ(*LevelTable::LvBalance(180), 4.2f);
    EXPECT_FLOAT_EQ(*LevelTable::LvBalance(182), 4.4f);
}

TEST(LevelTable, BalanceRunsEndOnTheirLastLevel) {
    struct Row {
        int lv;
        float balance;
    };
    // Pairs such as 40 and 41, or 219 and 220, sit on both sides of a step, so a run ending one
    // level early or late fails here.
    const Row rows[] = {{1, 0.1f},   {29, 0.1f},  {30, 0.12f},  {40, 0.12f},  {41, 0.13f},
                        {70, 0.19f}, {100, 0.5f}, {114, 1.0f},  {150, 2.54f}, {200, 5.64f},
                        {205, 5.9f}, {219, 5.9f}, {220, 5.92f}, {299, 7.12f}, {300, 7.71f}};
    for (const Row& row : rows) EXPECT_FLOAT_EQ(*LevelTable::LvBalance(row.lv), row.balance) << "level " << row.lv;
}

TEST(LevelTable, LevelsOutsideTheTableGiveNothing) {
    for (int lv : {0, -1, 301}) {
        EXPECT_FALSE(LevelTable::ExpMax(lv).has_value());
        EXPECT_FALSE(LevelTable::LvBalance(lv).has_value());
    }
}

TEST(PlayerStats, NewCharacterWithTheWoodenSword) {
    StatInputs in;
    // Only the first total is set; level and balance keep the defaults of StatInputs.
    in.total[0] = 30;
    const PlayerStats s = PlayerStats::Compute(in, StatCaps{});
    EXPECT_EQ(s.attack, 3);
    EXPECT_EQ(s.defense, 1);
    EXPECT_EQ(s.hp_Max, 200);
    EXPECT_EQ(s.mp_Max, 140);
}

TEST(PlayerStats, HalfPointStatsAndCaps) {
    StatInputs in;
    in.total[10] = 130;  // a grade-6 belt
    // This total counts half: 130 gives 65. Adding 40 below would make 105, which the default cap
    // holds at 100. The same inputs are carried on from check to check.
    EXPECT_FLOAT_EQ(PlayerStats::Compute(in, StatCaps{}).exp, 65.0f);
    in.magic[9] = 40;  // bonus experience on top: capped
    EXPECT_FLOAT_EQ(PlayerStats::Compute(in, StatCaps{}).exp, 100.0f);
    in.pet = {1, 1, 1};
    EXPECT_EQ(PlayerStats::Compute(in, StatCaps{}).deadly, 9);
    in.magic[4] = 40;  // speed 80 capped at 50
    EXPECT_EQ(PlayerStats::Compute(in, StatCaps{}).speed, 50);
}

TEST(PlayerStats, AttackMultipliesLeftToRightAndTruncates) {
    StatInputs in;
    in.lv = 7;
    in.lvBalance = 0.1f;
    // The total 11 and the magic 2 are added before multiplying. Truncation has to wait for the
    // end: cutting 0.1 * 7 to a whole number first would give 0.
    in.total = {11, 0, 0, 0, 0, 0};
    in.magic[0] = 2;
    // 0.1f * 7 * 13 = 9.1 -> 9
    EXPECT_EQ(PlayerStats::Compute(in, StatCaps{}).attack, 9);
}
