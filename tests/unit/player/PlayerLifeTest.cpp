// Level-up, regeneration and death of the character on the real engine loop with a real
// store.
#include "../persistence/SaveFixture.h"
#include "engine/Time.h"
#include "player/Player.h"
#include "run/GameManager.h"

namespace {

// Checks how the character's life changes its stored record. A test writes level, health and
// experience into the record first, then adds the Player and steps, so the first frame already
// works on those values. Results are read back from the record, with the Player's own fields
// showing maxima and flags. Death and regeneration go through the same two objects: lowering the
// stored health is what kills the character, and only Recover revives it in these tests.
class PlayerLifeTest : public SaveTest {
protected:
    player::Player& MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        return *go->AddComponent<player::Player>();
    }
    /// Steps whole frames until `seconds` of game time have passed.
    void Run(float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) engine.Step();
    }
};

TEST_F(PlayerLifeTest, LevelOneWithFourExperienceLevelsUpAndRefills) {
    persistence::Database& db = Record();
    db.SetLv(1);
    db.SetHp(10);
    db.SetMp(10);
    // Four is exactly the requirement of level 1, so reaching it is enough; it need not be
    // exceeded.
    db.SetExp(4);
    player::Player& p = MakePlayer();
    engine.Step();
    EXPECT_EQ(db.Lv(), 2);
    EXPECT_EQ(db.Exp(), 0);
    EXPECT_EQ(db.Hp(), 250);
    EXPECT_EQ(db.Mp(), 180);
    // The maxima are already those of level 2 in the same frame, and the refill uses them: 250 and
    // 180, not the values of level 1.
    EXPECT_EQ(p.hp_Max, 250);
    EXPECT_EQ(p.exp_Max, 9);
    EXPECT_TRUE(p.levelupSkill);
}

TEST_F(PlayerLifeTest, OneLevelPerFrameAndTheSurplusIsLost) {
    persistence::Database& db = Record();
    db.SetLv(1);
    db.SetHp(200);
    db.SetExp(1'000'000);
    MakePlayer();
    // A million would pay for many levels, but the stored experience is set to 0 with the first.
    // The second frame therefore finds nothing to spend and the level stays at 2.
    engine.Step();
    EXPECT_EQ(db.Lv(), 2);
    EXPECT_EQ(db.Exp(), 0);
    engine.Step();
    EXPECT_EQ(db.Lv(), 2);
}

TEST_F(PlayerLifeTest, TopLevelNeverLevelsUp) {
    persistence::Database& db = Record();
    db.SetLv(300);
    db.SetHp(100);
    db.SetExp(5'000'000'000'000);
    player::Player& p = MakePlayer();
    engine.Step();
    engine.Step();
    EXPECT_EQ(db.Lv(), 300);
    // At the top the requirement is 0, which any amount of experience would meet. Level 300 has to
    // be excluded on its own, and its experience is left as it is.
    EXPECT_EQ(p.exp_Max, 0);
    EXPECT_EQ(db.Exp(), 5'000'000'000'000);
}

// One way to die, with what the record holds before and after it. The name becomes the suffix of
// the test's name, so it may hold only letters, digits and underscores.
struct DeathCase {
    const char* name;
    std::int32_t expShield, cash, eventMap;
    std::int64_t expAfter;
    std::int32_t cashAfter;
};

class PlayerDeathTest : public PlayerLifeTest, public ::testing::WithParamInterface<DeathCase> {};

// Level 10 needs 431 experience; a death costs a tenth of it: 43.
TEST_P(PlayerDeathTest, DeathCost) {
    const DeathCase& c = GetParam();
    persistence::Database& db = Record();
    auto* game = db.gameObject().AddComponent<run::GameManager>();
    // Set before the player's first frame, so the map is known when the death is handled.
    game->eventMap = c.eventMap;
    db.SetLv(10);
    db.SetHp(100);
    db.SetExp(100);
    db.expShield = c.expShield;
    db.SetCash(c.cash);
    player::Player& p = MakePlayer();
    // One living frame comes first, so the fall below zero is seen as a death and not as a
    // starting state.
    engine.Step();
    db.SetHp(-5);
    engine.Step();
    EXPECT_FALSE(p.life);
    // The stored health was -5 and is brought up to 0.
    EXPECT_EQ(db.Hp(), 0);
    EXPECT_EQ(db.Exp(), c.expAfter);
    EXPECT_EQ(db.Cash(), c.cashAfter);
    // Dead: no regeneration, and the penalty is not applied twice.
    Run(11.0f);
    EXPECT_EQ(db.Hp(), 0);
    EXPECT_EQ(db.Exp(), c.expAfter);
    // Revives at once, without a frame: health goes from 0 to 50 in this record.
    p.Recover();
    EXPECT_TRUE(p.life);
    EXPECT_EQ(db.Hp(), 50);
}

// The usual loss is 100 - 43 = 57. The shield costs 30 gems: with 29 nothing is charged and the
// experience is lost, with 30 the gems go to 0 and all 100 stay. On maps 907 and 507 neither
// experience nor gems change, even without a shield.
INSTANTIATE_TEST_SUITE_P(Costs, PlayerDeathTest,
                         ::testing::Values(DeathCase{"NoShield", 0, 100, 0, 57, 100},
                                           DeathCase{"ShieldWith29Gems", 1, 29, 0, 57, 29},
                                           DeathCase{"ShieldWith30Gems", 1, 30, 0, 100, 0},
                                           DeathCase{"BossRaid", 0, 100, 907, 100, 100},
                                           DeathCase{"GoldenTemple", 0, 100, 507, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerLifeTest, ExperienceDoesNotGoBelowZero) {
    persistence::Database& db = Record();
    db.SetLv(10);
    db.SetHp(100);
    db.SetExp(5);
    MakePlayer();
    engine.Step();
    // Exactly 0 is already a death, as -5 is above. The loss of 43 would take 5 to -38, so it
    // stops at 0.
    db.SetHp(0);
    engine.Step();
    EXPECT_EQ(db.Exp(), 0);
}

TEST_F(PlayerLifeTest, RegenerationAddsTheLevelEveryTenSecondsUpToTheMaxima) {
    persistence::Database& db = Record();
    db.SetLv(5);
    db.SetHp(100);
    db.SetMp(100);
    MakePlayer();  // level 5: 400 HP, 300 MP
    Run(9.5f);
    EXPECT_EQ(db.Hp(), 100);
    // This passes the 10-second mark, and level 5 adds 5 to both values at once.
    Run(1.0f);
    EXPECT_EQ(db.Hp(), 105);
    EXPECT_EQ(db.Mp(), 105);
    db.SetHp(398);
    // Ends at about 20.5 seconds, after the second tick: 398 + 5 would be 403, over the maximum of
    // 400.
    Run(10.0f);
    EXPECT_EQ(db.Hp(), 400) << "clamped to the maximum";
}

}  // namespace

namespace {

// Level 0 lies outside the level table, so there is no requirement to reach and the level must
// stay as it is.
TEST_F(PlayerLifeTest, ARecordWithoutALevelNeverLevelsUp) {
    persistence::Database& db = Record();
    db.SetLv(0);
    db.SetHp(10);
    MakePlayer();
    engine.Step();
    engine.Step();
    EXPECT_EQ(db.Lv(), 0);
}

}  // namespace
