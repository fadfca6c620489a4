// The golden temple and the stage countdown: stages open by level and twice a day, an entry
// counts at once (the daily quest too) and wakes the stage's spawners, the countdown sends
// the character back to the record's map, and it stands still while the character is down.
#include "RaidFixture.h"
#include "world/raid/GoldenTempleManager.h"

namespace {

/// Spawner groups awake on the temple map.
std::vector<bool> AwakeGroups() {
    // An empty result means no temple map is loaded, and a null group counts as asleep. Either way
    // the comparison with three expected values fails with a readable message instead of a crash.
    std::vector<bool> out;
    if (auto* map = engine::GameObject::FindObjectOfType<world::GoldenTempleManager>())
        for (const auto& group : map->spawner) out.push_back(group && group->activeSelf());
    return out;
}

}  // namespace

TEST_F(RaidTest, TempleStagesOpenByLevelAndCloseAfterTwoEntriesADay) {
    // Level 150 is the very level that opens stage 1, so a comparison that is off by one would
    // show here.
    EnterMap(500, 150);
    Open("goldenTemplePanel");
    ASSERT_TRUE(Temple().shown());
    EXPECT_FALSE(Temple().lockPanel[0]->activeSelf());
    EXPECT_FALSE(Temple().lockPanel[1]->activeSelf()) << "level 150 opens stage 1";
    EXPECT_TRUE(Temple().lockPanel[2]->activeSelf()) << "stage 2 waits for level 210";
    // The loop counter doubles as the expected entry count: 1 after the first press, 2 after the
    // second.
    for (int entry = 1; entry <= 2; ++entry) {
        SCOPED_TRACE(entry);
        ASSERT_TRUE(Press("TempleEnter_1"));
        EXPECT_EQ(Game().eventMap, run::EventMaps::kGoldenTemple);
        EXPECT_EQ(Temple().stageLevel, 1);
        // The time can be compared exactly because no frame has run since the click.
        EXPECT_EQ(Timer().time, 70.0f);
        EXPECT_EQ(Record().goldenTemple[1], entry);
        EXPECT_EQ(Record().quest[9], 1) << "the temple quest counts once, to its target";
        ASSERT_TRUE(TravelTo(507));
        EXPECT_TRUE(Timer().shown()) << "the countdown shows once the temple has faded in";
        // Stage 1 wakes two of the three groups; the next test expects stage 2 to wake the third
        // as well.
        EXPECT_EQ(AwakeGroups(), (std::vector<bool>{true, true, false}));
        // Leaving at once still spends the entry.
        world::HuntManager::Instance()->Ground(507)->ReCall();
        ASSERT_TRUE(TravelTo(500));
        EXPECT_FALSE(Timer().shown());
        Open("goldenTemplePanel");
    }
    EXPECT_TRUE(Temple().clearPanel[1]->activeSelf()) << "two entries close the stage for the day";
    EXPECT_FALSE(Temple().clearPanel[0]->activeSelf()) << "another stage stays open";
    EXPECT_FALSE(engine::GameObject::Find("TempleEnter_1")->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_FALSE(Press("TempleEnter_1"));
    EXPECT_EQ(Game().eventMap, 0);
    // Committed() reopens the store, so the plain GetInt on the next line also reads what reached
    // the disk. Swapping the two lines would lose that.
    EXPECT_EQ(Committed("0_goldentemple_1"), 2) << "each entry is committed as it is spent";
    EXPECT_EQ(persistence::Prefs::GetInt("0_quest_9"), 1);
}

TEST_F(RaidTest, TheCountdownEndsTheStageAndBringsTheCharacterBackToTheRecordsMap) {
    EnterMap(500, 210);
    Open("goldenTemplePanel");
    ASSERT_TRUE(Press("TempleEnter_2"));
    EXPECT_EQ(Timer().time, 60.0f);
    ASSERT_TRUE(TravelTo(507));
    EXPECT_EQ(AwakeGroups(), (std::vector<bool>{true, true, true}));
    // Plenty of HP keeps the character on its feet among the awake spawners; a fall would stop the
    // countdown that is measured next.
    Heal();
    Run(1.0);
    EXPECT_LT(Timer().time, 59.5f);
    EXPECT_EQ(Timer().Text(), ui::Timer::Text(Timer().min, Timer().sec, false));
    EXPECT_EQ(Timer().min, 0);
    // Half a second is 30 frames and the run below is 36, so the countdown passes zero without
    // playing the whole minute.
    Timer().time = 0.5f;
    Run(0.6);
    EXPECT_EQ(Game().eventMap, 0);
    EXPECT_FALSE(Timer().shown());
    ASSERT_TRUE(TravelTo(500));
    EXPECT_EQ(Record().map, 500);
    EXPECT_NEAR(player::Player::Instance()->transform().position().x, 0.0f, 0.5f);
}

TEST_F(RaidTest, TheCountdownStandsStillWhileTheCharacterIsDown) {
    EnterMap(500, 90);
    Open("goldenTemplePanel");
    ASSERT_TRUE(Press("TempleEnter_0"));
    ASSERT_TRUE(TravelTo(507));
    // 0.2 s is 12 frames, while the run below lasts 60. A countdown that kept going would have
    // ended the stage long before the check.
    Timer().time = 0.2f;
    Record().SetHp(0);
    // One frame lets the player notice the empty HP and drop its life flag, which the next line
    // makes sure of before the time is noted.
    Frames(1);
    ASSERT_FALSE(player::Player::Instance()->life);
    const float frozen = Timer().time;
    Run(1.0);
    EXPECT_EQ(Timer().time, frozen);
    // Running out while down changes nothing either.
    Timer().time = 0.0f;
    Run(1.0);
    EXPECT_EQ(Game().eventMap, run::EventMaps::kGoldenTemple);
    EXPECT_TRUE(Timer().shown());
    Heal();
    Frames(2);
    EXPECT_EQ(Game().eventMap, 0) << "alive again, the character is sent back";
    EXPECT_FALSE(Timer().shown());
}

TEST_F(RaidTest, TheCountdownReadsInMinutesAndSecondsInBothLanguages) {
    struct Case {
        int min, sec;
        const char* english;
        const char* korean;
    };
    // The cases cover padding of single digits to two places, zero seconds, zero minutes and the
    // last second before a full minute.
    for (const Case c :
         {Case{1, 5, "TimeLeft01min05sec", "남은시간01분05초"}, Case{3, 0, "TimeLeft03min00sec", "남은시간03분00초"},
          Case{0, 0, "TimeLeft00min00sec", "남은시간00분00초"}, Case{0, 59, "TimeLeft00min59sec", "남은시간00분59초"}}) {
        EXPECT_EQ(ui::Timer::Text(c.min, c.sec, false), c.english);
        EXPECT_EQ(ui::Timer::Text(c.min, c.sec, true), c.korean);
    }
}
