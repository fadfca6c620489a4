// The boss raid from the village panel to the arena and back: bosses open by level, a first
// win pays gems and dice once a day, a paid rematch costs 30 gems and pays nothing, the caps
// withhold a reward whole, and the rewards each boss can pay.
#include <algorithm>

#include "RaidFixture.h"
#include "persistence/MaxCount.h"

namespace {

// One row of the level table below. The rows sit on both sides of a threshold, such as 29 and 30,
// because an error of one level would show there first.
struct LockCase {
    int lv;
    int open;  ///< bosses 0 .. open - 1 are open, the rest locked
};

}  // namespace

TEST_F(RaidTest, BossesOpenAtThirtyLevelsEachAndLockedOrBeatenOnesCannotBePressed) {
    EnterMap(500, 1);
    Open("bossRaidPanel");
    ASSERT_TRUE(Raid().shown());
    ASSERT_EQ(Raid().bossList.size(), 10u);
    for (const LockCase c :
         {LockCase{29, 0}, LockCase{30, 1}, LockCase{59, 1}, LockCase{60, 2}, LockCase{299, 9}, LockCase{300, 10}}) {
        // The panel stays open while the level changes, so it has to refresh itself within the
        // 0.15 s that follow.
        SCOPED_TRACE(c.lv);
        Record().SetLv(c.lv);
        Run(0.15);
        for (int i = 0; i < 10; ++i) {
            // Boss i needs level (i + 1) * 30. At level 60 open is 2, so bosses 0 and 1 can be
            // entered and 2 to 9 are covered.
            const bool locked = i >= c.open;
            EXPECT_EQ(Raid().lockPanel[i]->activeSelf(), locked) << "boss " << i;
            auto* enter = engine::GameObject::Find("BossEnter_" + std::to_string(i))->GetComponent<engine::ui::Button>();
            EXPECT_EQ(enter->interactable, !locked) << "boss " << i << ": the keys must not reach a covered button";
        }
    }
    // A boss beaten today offers only its rematch.
    Record().bossRaid[4] = 1;
    Run(0.15);
    EXPECT_TRUE(Raid().clearPanel[4]->activeSelf());
    EXPECT_FALSE(engine::GameObject::Find("BossEnter_4")->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_TRUE(engine::GameObject::Find("BossPay_4")->GetComponent<engine::ui::Button>()->interactable);
    // Press reports false for a button that cannot be used, and eventMap still at 0 shows that no
    // fight was prepared.
    EXPECT_FALSE(Press("BossEnter_4"));
    EXPECT_EQ(Game().eventMap, 0);
}

TEST_F(RaidTest, AFirstWinPaysGemsAndDiceSetsTheFlagAndEndsTheCountdown) {
    // Level 300 is the least that opens boss 9, the last in the list.
    EnterMap(900, 300);
    Record().SetCash(7);
    Record().SetDice(3);
    Open("bossRaidPanel");
    ASSERT_TRUE(Press("BossEnter_9"));
    EXPECT_EQ(Game().eventMap, run::EventMaps::kBossRaid);
    EXPECT_FALSE(Raid().shown());
    ASSERT_TRUE(TravelTo(907));
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Boss()->gameObject().name(), "Boss_9(Clone)");
    EXPECT_TRUE(Timer().shown());
    // The countdown starts at 180 s; up to 2 s may have passed by the time the arena is reached.
    EXPECT_GT(Timer().time, 178.0f);
    EXPECT_LE(Timer().time, 180.0f);
    // The gems are drawn before the fight is won. The amount is kept here so that the payout and
    // the panel's text can be compared with this very draw.
    const std::int32_t gems = Reward().reward_1;
    EXPECT_GE(gems, 50);
    EXPECT_LE(gems, 60);
    EXPECT_EQ(Reward().reward_2, 10);
    Heal();
    Defeat();
    EXPECT_EQ(Record().Cash(), 7 + gems);
    EXPECT_EQ(Record().Dice(), 13);
    EXPECT_EQ(Record().bossRaid[9], 1);
    EXPECT_TRUE(Panels().IsShown("bossClearPanel"));
    EXPECT_EQ(Reward().rewardText_1->text, std::to_string(gems));
    EXPECT_EQ(Reward().rewardText_2->text, "10");
    EXPECT_FALSE(Timer().shown());
    EXPECT_EQ(Boss(), nullptr) << "a beaten boss is gone";
    // These three read the stored values and not the running record, so the win must already have
    // been saved.
    EXPECT_EQ(Committed("cash"), 7 + gems);
    EXPECT_EQ(persistence::Prefs::GetInt("dice"), 13);
    EXPECT_EQ(persistence::Prefs::GetInt("0_bossraid_9"), 1);
}

TEST_F(RaidTest, APaidRematchTakesThirtyGemsFirstPaysNothingAndLeavesTheBossCleared) {
    EnterMap(300, 120);
    // 40 gems leave exactly 10 after the fee of 30, and any reward paid by mistake would show up
    // in that number.
    Record().SetCash(40);
    Record().SetDice(2);
    Record().bossRaid[2] = 1;
    Open("bossRaidPanel");
    ASSERT_TRUE(Press("BossPay_2"));
    EXPECT_TRUE(Panels().IsShown("bossPayEnter"));
    EXPECT_EQ(Raid().spawnTarget, 2);
    ASSERT_TRUE(Press("PayConfirm"));
    EXPECT_FALSE(Panels().IsShown("bossPayEnter"));
    EXPECT_TRUE(Raid().payEnter);
    EXPECT_EQ(Record().Cash(), 10);
    EXPECT_EQ(Committed("cash"), 10) << "the fee is committed before the fight";
    ASSERT_TRUE(TravelTo(907));
    ASSERT_NE(Boss(), nullptr);
    EXPECT_EQ(Boss()->gameObject().name(), "Boss_2(Clone)");
    const std::int64_t exp = Record().Exp();
    Heal();
    // The pointer is taken before the defeat so that the check below can tell the same fallen boss
    // from a new one or none.
    world::Monster* boss = Boss();
    Defeat();
    EXPECT_EQ(Record().Cash(), 10);
    EXPECT_EQ(Record().Dice(), 2);
    EXPECT_EQ(Record().bossRaid[2], 1);
    EXPECT_GT(Record().Exp(), exp) << "experience is paid for every boss";
    // The win also ends the paid state, so the next ordinary fight is not taken for a rematch.
    EXPECT_FALSE(Raid().payEnter);
    EXPECT_FALSE(Panels().IsShown("bossClearPanel"));
    EXPECT_EQ(Boss(), boss) << "a paid fight's boss stays where it fell";
    EXPECT_TRUE(boss->die);
}

TEST_F(RaidTest, FewerThanThirtyGemsAreRefusedWithTheNoticeAndNothingMoves) {
    EnterMap(100, 60);
    // One gem short of the fee. The confirm button can still be pressed; the refusal comes from
    // what it does, before any gem is taken.
    Record().SetCash(29);
    Record().bossRaid[0] = 1;
    Open("bossRaidPanel");
    ASSERT_TRUE(Press("BossPay_0"));
    ASSERT_TRUE(Press("PayConfirm"));
    EXPECT_EQ(Panels().CurrentNotice(), Panels().Message("notEnoughGem"));
    EXPECT_EQ(Record().Cash(), 29);
    EXPECT_FALSE(Raid().payEnter);
    EXPECT_EQ(Game().eventMap, 0);
    EXPECT_TRUE(Raid().shown()) << "the list stays open";
}

TEST_F(RaidTest, ARewardThatWouldReachACapIsWithheldWholeAndTheBossStillCounts) {
    struct Case {
        const char* notice;
        std::int32_t cashBelowCap, diceBelowCap;  ///< the boss pays 5 gems and 1 die
    };
    EnterMap(100, 30);
    const persistence::MaxCount& caps = *persistence::MaxCount::Instance();
    // Reaching a cap exactly is already too much: 5 gems below it, a reward of 5 is refused, and
    // the die is withheld too although there is room for 100. In the last row neither fits, and
    // the gem notice is the one shown.
    for (const Case c : {Case{"gemFull", 5, 100}, Case{"diceFull", 100, 1}, Case{"gemFull", 1, 1}}) {
        SCOPED_TRACE(std::string(c.notice) + " " + std::to_string(c.cashBelowCap) + " " + std::to_string(c.diceBelowCap));
        Record().SetCash(caps.cashMax - c.cashBelowCap);
        Record().SetDice(caps.diceMax - c.diceBelowCap);
        // The round before marked this boss as beaten, which would leave its enter button dead.
        Record().bossRaid[0] = 0;
        Open("bossRaidPanel");
        ASSERT_TRUE(Press("BossEnter_0"));
        ASSERT_TRUE(TravelTo(907));
        Heal();
        Defeat();
        EXPECT_EQ(Record().Cash(), caps.cashMax - c.cashBelowCap);
        EXPECT_EQ(Record().Dice(), caps.diceMax - c.diceBelowCap);
        EXPECT_EQ(Record().bossRaid[0], 1);
        EXPECT_EQ(Panels().CurrentNotice(), Panels().Message(c.notice));
        EXPECT_FALSE(Panels().IsShown("bossClearPanel"));
        // Back to the village through the arena's way out.
        world::HuntManager::Instance()->Ground(907)->ReCall();
        ASSERT_TRUE(TravelTo(100));
    }
}

TEST_F(RaidTest, EachBossPaysItsOwnRangeOfGemsAndItsDice) {
    EnterMap(100, 1);
    const std::pair<int, int> gems[10] = {{5, 5},   {5, 7},   {7, 10},  {10, 14}, {14, 19},
                                          {19, 25}, {25, 32}, {32, 40}, {40, 49}, {50, 60}};
    for (int boss = 0; boss < 10; ++boss) {
        // Both start values lie outside every range, so the first draw replaces them.
        int low = 1000, high = -1;
        // The ends must be hit exactly, not just kept to, hence the many draws. Boss 9 has 11
        // possible amounts, 50 to 60; if they are equally likely, 400 draws miss one end with a
        // chance of (10/11)^400, which is next to nothing.
        for (int draw = 0; draw < 400; ++draw) {
            Reward().Reward(boss);
            low = std::min(low, Reward().reward_1);
            high = std::max(high, Reward().reward_1);
            EXPECT_EQ(Reward().reward_2, boss + 1);
        }
        EXPECT_EQ(low, gems[boss].first) << "boss " << boss;
        EXPECT_EQ(high, gems[boss].second) << "boss " << boss;
    }
    // Another number keeps the fight's reward.
    Reward().Reward(9);
    const auto kept = std::pair{Reward().reward_1, Reward().reward_2};
    // The numbers just outside 0 to 9 are tried, and the arena's map number as well.
    for (int stranger : {-1, 10, 907}) {
        Reward().Reward(stranger);
        EXPECT_EQ(std::pair(Reward().reward_1, Reward().reward_2), kept);
    }
}

TEST_F(RaidTest, LeavingTheArenaByAnyWayEndsThePaidFight) {
    // A death in the arena: the game-over panel's return leads to the region's village, the
    // countdown is put away and the next fight from the panel is an ordinary one.
    EnterMap(200, 90);
    Record().SetCash(100);
    Record().bossRaid[1] = 1;
    Open("bossRaidPanel");
    ASSERT_TRUE(Press("BossPay_1"));
    ASSERT_TRUE(Press("PayConfirm"));
    ASSERT_TRUE(TravelTo(907));
    ASSERT_TRUE(Timer().shown());
    // The death is noticed in the next frame, not by the setter itself, so one frame has to pass
    // before life is checked.
    Record().SetHp(0);
    Frames(1);
    ASSERT_FALSE(player::Player::Instance()->life);
    // Read after the death, so the exact comparison below holds only if the countdown stood still
    // through the whole game-over delay.
    const float frozen = Timer().time;
    Run(player::Player::kGameOverDelay + 0.2);
    ASSERT_TRUE(Panels().IsShown("gameOverPanel"));
    EXPECT_EQ(Timer().time, frozen) << "the countdown waits while the character is down";
    ASSERT_TRUE(Press("BackButton"));
    ASSERT_TRUE(TravelTo(200));
    // With eventMap back at 0 and payEnter cleared below, nothing of the paid fight carries over
    // into the next one.
    EXPECT_EQ(Game().eventMap, 0);
    EXPECT_EQ(Record().map, 200);
    EXPECT_FALSE(Timer().shown());
    EXPECT_FALSE(Raid().payEnter);
    EXPECT_TRUE(player::Player::Instance()->life);
}

TEST_F(RaidTest, ThePanelsAreKeptOnceWhenTheTitleIsBuiltAgain) {
    EnterMap(100, 30);
    // The address is remembered before the title is loaded again; a rebuilt panel would have
    // another one, even with the count still at one.
    world::BossRaid* kept = &Raid();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Title"));
    Frames(2);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Map"));
    Frames(2);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<world::BossRaid>(true).size(), 1u);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<ui::Timer>(true).size(), 1u);
    EXPECT_EQ(world::BossRaid::Instance(), kept);
    EXPECT_EQ(Panels().FindPanel("bossRaidPanel"), kept->panel.Get()) << "the game screen holds the kept panel";
}
