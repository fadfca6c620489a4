// Quests and achievements against a real store: the kill quests filling one after the
// other, claims that pay once within the currency ceilings, the level ladder, the jars of
// milestones, and refusals that change nothing.
#include "RewardFixture.h"
#include "economy/Achievements.h"
#include "economy/Quest.h"
#include "run/ProgressCounter.h"

namespace {

// Progress and payment meet in the shared record: ProgressCounter raises the quest and achievement
// counters, and the two boards read them, pay the currencies and mark the claim. A claim changes
// the record only when the target is reached and each currency it pays has room; otherwise the
// last notice names the reason. Reload drops what was only set in memory, so the values after it
// are the committed ones.
class QuestBoardTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        quests = engine::GameObject::Create("QuestBoard")->AddComponent<economy::Quest>();
        achievements = engine::GameObject::Create("AchievementBoard")->AddComponent<economy::Achievements>();
    }
    void Kill(int n) {
        // One call per kill lets the counter choose the open quest each time, so the kills after
        // the 500th move on to the next quest. False marks an ordinary monster.
        for (int i = 0; i < n; ++i) run::ProgressCounter::MonsterDefeated(false);
    }
    economy::Quest* quests = nullptr;
    economy::Achievements* achievements = nullptr;
};

TEST_F(QuestBoardTest, SixHundredKillsFillTheFirstQuestThenTheSecond) {
    Kill(600);
    EXPECT_EQ(db->quest[0], 500);
    EXPECT_EQ(db->quest[1], 100);
    EXPECT_EQ(db->quest[2], 0);
    EXPECT_TRUE(economy::Quest::AnyClaimable());
    db->DataSaving();

    quests->QuestReward(1);
    EXPECT_EQ(quests->lastNotice(), "questNotComplete");
    quests->QuestReward(0);
    EXPECT_EQ(quests->lastNotice(), "reward");
    // The claim empties the counter and sets questClear. The zero refuses a second claim, and the
    // clear mark sends the next kill to quest 1, which goes from 100 to 101.
    EXPECT_EQ(db->quest[0], 0);
    EXPECT_EQ(db->questClear[0], 1);
    EXPECT_EQ(db->Coin(), 1000);
    EXPECT_EQ(db->Cash(), 5);
    EXPECT_EQ(db->Dice(), 0);
    Kill(1);
    EXPECT_EQ(db->quest[0], 0) << "a claimed quest counts no more today";
    EXPECT_EQ(db->quest[1], 101);
    quests->QuestReward(0);
    EXPECT_EQ(quests->lastNotice(), "questNotComplete");
    EXPECT_EQ(db->Coin(), 1000) << "paid once";
    // Puts the kill made after the claim into the store before Reload reads it back.
    db->DataSaving();
    Reload();
    EXPECT_EQ(db->questClear[0], 1);
    EXPECT_EQ(db->quest[1], 101);
    EXPECT_EQ(db->achievements[8], 1) << "one quest claimed";
}

TEST_F(QuestBoardTest, ClaimsStopShortOfEveryCeilingTheyWouldReach) {
    struct Case {
        int quest;
        std::int32_t coin, cash, dice;
        const char* notice;
    };
    // Quest 5 pays 3,000 coins, 10 gems and some dice, and one currency without room refuses the
    // whole claim. In the last case the coins and gems both end at 99,999,998 and are paid.
    const Case cases[] = {
        {5, 0, 99'999'995, 0, "gemFull"},           // 10 gems would pass the ceiling
        {5, 99'999'999, 99'999'995, 0, "gemFull"},  // gems are named first
        {5, 99'997'000, 0, 0, "coinFull"},          // 3,000 coins would reach it
        {5, 0, 0, 99'999'997, "diceFull"},
        {0, 0, 0, 99'999'999, "reward"},                    // quest 0 pays no dice: full dice do not refuse it
        {5, 99'996'998, 99'999'988, 99'999'995, "reward"},  // one below each ceiling
    };
    for (const Case& c : cases) {
        db->SetCoin(c.coin);
        db->SetCash(c.cash);
        db->SetDice(c.dice);
        // The cases share one record, so each sets the count to the target and lifts the claim
        // mark again; otherwise a paid case would make the next one for that quest fail as not
        // complete.
        db->quest[static_cast<std::size_t>(c.quest)] = run::QuestTable::Target(c.quest);
        db->questClear[static_cast<std::size_t>(c.quest)] = 0;
        quests->QuestReward(c.quest);
        EXPECT_EQ(quests->lastNotice(), c.notice)
            << "quest " << c.quest << " with " << c.coin << "/" << c.cash << "/" << c.dice;
        const bool paid = std::string(c.notice) == "reward";
        EXPECT_EQ(db->questClear[static_cast<std::size_t>(c.quest)], paid ? 1 : 0);
        if (!paid) {
            EXPECT_EQ(db->Coin(), c.coin) << "a refusal changes nothing";
        }
    }
}

TEST_F(QuestBoardTest, ImprovementsAndTheTempleCountTheirQuests) {
    // Four improvements against a target of three: the count stops at the target and does not run
    // over.
    for (int i = 0; i < 4; ++i) run::ProgressCounter::CountQuest(run::QuestTable::kEnchant);
    EXPECT_EQ(db->quest[4], 3) << "held at the target";
    run::ProgressCounter::GoldenTempleEntered();
    run::ProgressCounter::MonsterDefeated(true);
    EXPECT_EQ(db->quest[9], 1);
    EXPECT_EQ(db->quest[3], 1);
    EXPECT_EQ(db->quest[0], 0) << "a boss is not an ordinary kill";
    EXPECT_EQ(db->achievements[1], 1);
}

TEST_F(QuestBoardTest, AchievementsPayTheirMilestonesAndTheLevelLadder) {
    for (int n = 0; n < run::AchievementRules::kCount; ++n) {
        achievements->AchieveReward(n);
        EXPECT_EQ(achievements->lastNotice(), "achievementsNotComplete") << n;
    }
    // LevelGained fills the jar of achievement 0, while the ladder of achievement 3 reads the
    // character's level, so SetLv is needed as well.
    for (int i = 0; i < 3; ++i) run::ProgressCounter::LevelGained();
    db->SetLv(25);
    achievements->AchieveReward(0);
    EXPECT_EQ(achievements->lastNotice(), "reward");
    EXPECT_EQ(db->Cash(), 3);
    EXPECT_EQ(db->achievements[0], 0);
    achievements->AchieveReward(3);
    // The jar paid 3 gems and the two ladder steps 20. The ladder stores the number of steps paid,
    // so its next target is (2 + 1) * 10 = 30, out of reach at level 25.
    EXPECT_EQ(db->Cash(), 23) << "levels 10 and 20: ten gems each";
    EXPECT_EQ(db->achievements[3], 2);
    EXPECT_EQ(achievements->achieve[3], 30);
    achievements->AchieveReward(3);
    EXPECT_EQ(achievements->lastNotice(), "achievementsNotComplete");

    db->SetLv(30);
    // Level 30 completes the third step, but its ten gems would make 100,000,000.
    db->SetCash(99'999'990);
    achievements->AchieveReward(3);
    EXPECT_EQ(achievements->lastNotice(), "gemFull");
    EXPECT_EQ(db->achievements[3], 2) << "a refusal keeps the step claimable";
    Reload();
    EXPECT_EQ(db->achievements[3], 2);
    // The gems set by hand were never committed, so the store still holds the 23 from the last
    // paid claim.
    EXPECT_EQ(db->Cash(), 23);
}

}  // namespace
