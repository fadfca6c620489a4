// The quests' targets and the order of the kill quests, the daily board's days, and the
// achievements' targets, payments and claims.
#include <gtest/gtest.h>

#include <limits>

#include "economy/DailyRewardTable.h"
#include "run/AchievementRules.h"
#include "run/QuestTable.h"

namespace {

using run::AchievementRules;
using run::QuestTable;

TEST(KillQuest, FirstOpenQuestOfTheThree) {
    std::array<std::int32_t, 10> quest{}, clear{};
    EXPECT_EQ(run::QuestTable::KillQuest(quest, clear), 0);
    quest[0] = 500;
    clear[0] = 1;
    EXPECT_EQ(run::QuestTable::KillQuest(quest, clear), 1);
    quest[0] = 12;  // claimed counts as done, whatever the count
    EXPECT_EQ(run::QuestTable::KillQuest(quest, clear), 1);
    clear[0] = 0;
    quest[0] = 500;  // complete but not claimed
    EXPECT_EQ(run::QuestTable::KillQuest(quest, clear), 1);
    quest[1] = 1000;
    quest[2] = 3000;
    EXPECT_EQ(run::QuestTable::KillQuest(quest, clear), -1);
    EXPECT_FALSE(run::QuestTable::Counts(10, quest, clear)) << "no quest 10";
}

TEST(DailyBoard, FourWeeksThatGrow) {
    using Kind = economy::DayReward::Kind;
    EXPECT_EQ(economy::DailyRewardTable::Get(0).kind, Kind::Coin);
    EXPECT_EQ(economy::DailyRewardTable::Get(0).amount, 5000);
    EXPECT_EQ(economy::DailyRewardTable::Get(22).kind, Kind::Cash);
    EXPECT_EQ(economy::DailyRewardTable::Get(22).amount, 75);
    EXPECT_EQ(economy::DailyRewardTable::Get(27).itemNum, 114);
    EXPECT_EQ(economy::DailyRewardTable::AmountText(21), "15,000");
    EXPECT_EQ(economy::DailyRewardTable::AmountText(6), "x3");
    EXPECT_EQ(economy::DailyRewardTable::Icon(2), "UI/Icon/Dice");
    // Each week pays more of the same kind on the same weekday.
    for (int d = 0; d < 21; ++d) {
        if (d % 7 == 6) continue;
        EXPECT_LT(economy::DailyRewardTable::Get(d).amount, economy::DailyRewardTable::Get(d + 7).amount) << d;
    }
}

TEST(Achievements, JarsPayAGemPerMilestoneAndEmpty) {
    struct Case {
        int n;
        std::int32_t stored, level, target, completions, reward, after;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0, 0},         // nothing yet: not complete
        {0, 1, 1, 1, 1, 1, 0},         // one level gained: one gem
        {1, 7, 50, 1, 7, 7, 0},        // seven bosses at once
        {9, 2, 300, 1, 2, 2, 0},       // the level does not matter to a jar
        {3, 0, 9, 10, 0, 0, 0},        // the ladder below its first step
        {3, 0, 10, 10, 1, 10, 1},      // level 10: ten gems, the next step is 20
        {3, 0, 25, 10, 2, 20, 2},      // two steps reached at once
        {3, 2, 25, 30, 0, 0, 2},       // both already paid
        {3, 29, 300, 300, 1, 10, 30},  // level 300: the last step
        {3, 30, 300, 310, 0, 0, 30},   // the top of the ladder
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run::AchievementRules::Target(c.n, c.stored), c.target) << c.n << " " << c.stored;
        EXPECT_EQ(run::AchievementRules::Completions(c.n, c.stored, c.level), c.completions) << c.n << " " << c.stored;
        EXPECT_EQ(run::AchievementRules::Reward(c.n, c.stored, c.level), c.reward) << c.n << " " << c.stored;
        if (c.completions > 0) {
            EXPECT_EQ(run::AchievementRules::AfterClaim(c.n, c.stored, c.level), c.after) << c.n << " " << c.stored;
        }
    }
}

TEST(Achievements, DamagedValuesNeitherOverflowNorPay) {
    EXPECT_GT(run::AchievementRules::Target(3, std::numeric_limits<std::int32_t>::max()), 0);
    EXPECT_EQ(run::AchievementRules::Completions(3, -5, 300), 30) << "a negative step count reads as none paid";
    EXPECT_EQ(run::AchievementRules::Completions(0, -5, 1), 0);
    EXPECT_EQ(run::AchievementRules::Raised(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(run::AchievementRules::Raised(-3), 1);
    EXPECT_EQ(run::AchievementRules::Completions(10, 5, 5), 0) << "no entry 10";
}

}  // namespace
