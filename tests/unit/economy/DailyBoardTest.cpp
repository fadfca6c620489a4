// The day change of the daily check and the daily reward board against a real store: what
// a new day starts over, claims in order one a day, the board starting over after its last
// day, refusals that keep the day claimable, and nothing at all without the trusted clock.
#include "RewardFixture.h"
#include "economy/DailyReward.h"
#include "items/EnchantRules.h"
#include "items/UpgradeRules.h"
#include "items/panel/EnchantApplier.h"

namespace {

// Plays calendar days against the stored record: Tick gives the daily check a time, the check
// starts the day over where needed, and Reward then claims one board day. A claim needs a trusted
// Tick first, and a second claim needs a Tick on a later date, because dailyRewardCheck blocks the
// rest of the day. Tests set record fields directly to reach a late board day or a ceiling, and
// Reload shows what was really committed. Without an hour, At means noon.
class DailyBoardTest : public RewardTest {
protected:
    void SetUp() override {
        // The base must run first: it registers the game with the engine and loads the record that
        // the board works on.
        RewardTest::SetUp();
        board = engine::GameObject::Create("DailyBoard")->AddComponent<economy::DailyReward>();
    }
    economy::DailyReward* board = nullptr;
};

TEST_F(DailyBoardTest, ANewCharactersFirstDayStartsWithoutAReset) {
    // A marker: if the first trusted day were handled as a day change, this count would be
    // cleared.
    db->quest[0] = 7;
    Tick(core::DateTime::MinValue());
    EXPECT_TRUE(db->loginTime.empty()) << "nothing before the clock has answered";
    EXPECT_FALSE(daily->dayStarted());
    board->Reward(0);
    EXPECT_EQ(db->dailyReward[0], 0) << "no claim without the trusted day";
    EXPECT_EQ(board->lastNotice(), "");

    Tick(At(2025, 3, 3, 9));
    EXPECT_EQ(db->loginTime, "2025-03-03 09:00:00");
    EXPECT_TRUE(daily->rankLoad);
    EXPECT_EQ(db->quest[0], 7) << "a first day resets nothing";
    EXPECT_EQ(daily->dayChanges(), 0);
    Reload();
    EXPECT_EQ(db->loginTime, "2025-03-03 09:00:00");
}

TEST_F(DailyBoardTest, MidnightStartsTheDailyStateOver) {
    Tick(At(2025, 2, 28, 23, 59));
    board->Reward(0);
    ASSERT_EQ(board->lastNotice(), "reward");
    db->quest = {500, 3, 0, 1, 3, 1, 1, 1, 2, 1};
    db->questClear[4] = 1;
    db->bossRaid[2] = 1;
    db->goldenTemple[1] = 2;
    // A second check on the same date must leave the claim mark alone, otherwise each frame would
    // open another claim.
    Tick(At(2025, 2, 28, 23, 59));
    EXPECT_EQ(db->dailyRewardCheck, 1) << "the same date";

    Tick(At(2025, 3, 1, 0, 1));
    EXPECT_EQ(daily->dayChanges(), 1);
    EXPECT_EQ(db->dailyRewardCheck, 0);
    // The day change clears the mark for today but not the claimed days; those are cleared only
    // once all 28 are claimed.
    EXPECT_EQ(db->dailyReward[0], 1) << "claimed days stay until the board is done";
    EXPECT_EQ(db->quest, (std::array<std::int32_t, 10>{}));
    EXPECT_EQ(db->questClear, (std::array<std::int32_t, 10>{}));
    EXPECT_EQ(db->bossRaid[2], 0);
    EXPECT_EQ(db->goldenTemple[1], 0);
    EXPECT_EQ(db->loginTime, "2025-03-01 00:01:00");
    // The test itself saves nothing, so the new login time can only come back if the day change
    // committed it.
    Reload();
    EXPECT_EQ(db->dailyRewardCheck, 0);
    EXPECT_EQ(db->quest[0], 0);
    EXPECT_EQ(db->questClear[4], 0);
    EXPECT_EQ(db->loginTime, "2025-03-01 00:01:00");
}

TEST_F(DailyBoardTest, DaysAreClaimedInOrderOneADay) {
    Tick(At(2025, 3, 3));
    board->Reward(1);
    EXPECT_EQ(db->dailyReward[1], 0) << "day 1 before day 0";
    board->Reward(0);
    EXPECT_EQ(db->Coin(), 5000);
    EXPECT_EQ(db->dailyRewardCheck, 1);
    board->Reward(1);
    EXPECT_EQ(db->dailyReward[1], 0) << "one claim a calendar day";
    // NextDay goes by the claimed days and not by today's mark, so it already names day 1 although
    // that claim must wait for tomorrow.
    EXPECT_EQ(economy::DailyReward::NextDay(), 1);

    Tick(At(2025, 3, 4));
    board->Reward(0);
    EXPECT_EQ(db->Coin(), 5000) << "a claimed day never again";
    board->Reward(1);
    EXPECT_EQ(db->Cash(), 30);
    EXPECT_EQ(db->achievements[7], 2) << "the faithful achievement counts each claim";

    // Days 0 to 3 claimed: day 5 waits for day 4.
    db->dailyReward = {1, 1, 1, 1};
    // The new date clears the mark left by the claim on 4 March, so only the gap at day 4 can
    // refuse day 5.
    Tick(At(2025, 3, 5));
    board->Reward(5);
    EXPECT_EQ(db->dailyReward[5], 0);
    EXPECT_EQ(db->dailyRewardCheck, 0);
    Reload();
    EXPECT_EQ(db->Cash(), 30);
    EXPECT_EQ(db->dailyReward[1], 1);
}

TEST_F(DailyBoardTest, AfterTheLastDayTheBoardStartsOverAtTheNextDay) {
    Tick(At(2025, 3, 3));
    // Days 0 to 26 are marked in memory, which makes day 27 the next in order without 27 date
    // changes.
    for (int d = 0; d < 27; ++d) db->dailyReward[static_cast<std::size_t>(d)] = 1;
    board->Reward(27);
    ASSERT_EQ(db->dailyReward[27], 1);
    EXPECT_EQ(Stacks(), (std::vector<std::pair<int, int>>{{114, 3}}));
    // With all 28 days claimed there is no next day until the date changes, and -1 says so.
    EXPECT_EQ(economy::DailyReward::NextDay(), -1);
    Tick(At(2025, 3, 4, 0, 0));
    EXPECT_EQ(db->dailyReward, (std::array<std::int32_t, 28>{}));
    board->Reward(0);
    EXPECT_EQ(db->dailyReward[0], 1);
    Reload();
    EXPECT_EQ(db->dailyReward[0], 1);
    EXPECT_EQ(db->dailyReward[27], 0);
}

TEST_F(DailyBoardTest, ARefusedRewardStaysClaimableTheSameDay) {
    Tick(At(2025, 3, 3));
    // 99,996,000 plus the 5,000 of day 0 would be 100,001,000, past the ceiling. The coins must
    // stay as they are, not be filled up part of the way.
    db->SetCoin(99'996'000);
    board->Reward(0);
    EXPECT_EQ(board->lastNotice(), "coinFull");
    EXPECT_EQ(db->Coin(), 99'996'000);
    EXPECT_EQ(db->dailyRewardCheck, 0);
    db->SetCoin(1'000);
    board->Reward(0);
    EXPECT_EQ(board->lastNotice(), "reward");
    EXPECT_EQ(db->Coin(), 6'000);

    // Day 6 (three Gold Scrolls) with two free weight left in the use tab.
    db->dailyReward = {1, 1, 1, 1, 1, 1};
    // The coin claim above used up this date, so the mark is lowered by hand to let day 6 be tried
    // without another Tick.
    db->dailyRewardCheck = 0;
    // 298 of the 300 weight is taken and the empty stack of 100 adds nothing, so three scrolls
    // miss by one. Raising the capacity to 301 makes them fit exactly.
    Give(200, 298);
    const int scrolls = Give(100, 0);
    board->Reward(6);
    EXPECT_EQ(board->lastNotice(), "slotFull");
    EXPECT_EQ(db->dailyReward[6], 0);
    db->SetSlotCount_3(301);
    board->Reward(6);
    EXPECT_EQ(board->lastNotice(), "reward");
    EXPECT_EQ(list->itemList[static_cast<std::size_t>(scrolls)].count, 3) << "onto the stack the bag holds";
    Reload();
    EXPECT_EQ(list->itemList[static_cast<std::size_t>(scrolls)].count, 3);
}

TEST_F(DailyBoardTest, GemsAndDiceRefuseAtTheirCeilings) {
    Tick(At(2025, 3, 3));
    // The remaining entries become zero, so day 1 is next. Its 30 gems on top of 99,999,970 would
    // make 100,000,000.
    db->dailyReward = {1};
    db->SetCash(99'999'970);
    board->Reward(1);
    EXPECT_EQ(board->lastNotice(), "gemFull");
    db->SetCash(0);
    board->Reward(1);
    EXPECT_EQ(db->Cash(), 30);
    // Day 1 was paid on 3 March, so day 2 needs a new date before its dice can meet their ceiling.
    Tick(At(2025, 3, 4));
    db->SetDice(99'999'997);
    board->Reward(2);
    EXPECT_EQ(board->lastNotice(), "diceFull");
    EXPECT_EQ(db->dailyReward[2], 0);
}

TEST_F(DailyBoardTest, WeekdayEventsReachTheRules) {
    Tick(At(2025, 3, 3));  // a Monday
    EXPECT_EQ(items::EnchantApplier::EnchantEvent(), 1);
    // The Monday event adds five points to the rate, 30 to 35 and 90 to 95. The Tuesday check
    // proves that the bonus goes away again with the next Tick.
    EXPECT_EQ(items::EnchantRules::RateText(30, 3, items::EnchantApplier::EnchantEvent()), "35%(+3)");
    EXPECT_EQ(items::EnchantRules::RateText(90, 1, items::EnchantApplier::EnchantEvent()), "95%(+1)");
    Tick(At(2025, 3, 4));  // Tuesday
    EXPECT_EQ(items::EnchantRules::RateText(30, 3, items::EnchantApplier::EnchantEvent()), "30%(+3)");
    EXPECT_EQ(items::EnchantRules::RateText(60, 2, items::EnchantApplier::EnchantEvent()), "60%(+2)");
    Tick(At(2025, 3, 5));  // Wednesday
    EXPECT_FLOAT_EQ(items::UpgradeRules::UpgradeRate(0, items::EnchantApplier::GoldEvent()), 60.0f);
    Tick(At(2025, 3, 8));
    EXPECT_EQ(run::DailyCheck::Events().dropEvent, 1);
    Tick(At(2025, 3, 9));
    EXPECT_EQ(run::DailyCheck::Events().expEvent, 1);
}

TEST_F(DailyBoardTest, TheCloudSaveWaitsTwoDatesAfterThePermittedOne) {
    daily->CloudCheck(core::DateTime::MinValue());
    EXPECT_FALSE(daily->cloudSave) << "no save without the clock";
    daily->CloudCheck(At(2025, 3, 1, 10));
    EXPECT_TRUE(daily->cloudSave);
    EXPECT_EQ(db->cloudTime, "2025-03-01 10:00:00");
    // The flag is lowered by hand, as it would otherwise still be true from the first save and
    // hide whether the next check raised it.
    daily->cloudSave = false;
    daily->CloudCheck(At(2025, 3, 2, 23, 59));
    EXPECT_FALSE(daily->cloudSave);
    // A refused check must not move the stored time, or frequent checks would push the next save
    // further and further away.
    EXPECT_EQ(db->cloudTime, "2025-03-01 10:00:00");
    daily->CloudCheck(At(2025, 3, 3, 0, 0));
    EXPECT_TRUE(daily->cloudSave);
    Reload();
    EXPECT_EQ(db->cloudTime, "2025-03-03 00:00:00");
}

}  // namespace
