// The combat and reward arithmetic with fixed draws.
#include <gtest/gtest.h>

#include <array>

#include "world/DropTables.h"
#include "world/MonsterFormulas.h"

using world::HitterStats;
using world::MonsterFormulas;
using world::MonsterHitDraws;
using world::PopupKind;

namespace {

// Chances are percentages compared with draws out of 10,000: deadly 10 succeeds up to 1000 and
// crit 20 up to 2000. The rows below sit on or next to these limits.
HitterStats Hitter(std::int32_t attack, std::int32_t lv, float critDamage = 40.0f) {
    HitterStats h;
    h.attack = attack;
    h.lv = lv;
    h.deadly = 10;
    h.crit = 20.0f;
    h.critDamage = critDamage;
    return h;
}

/// Draws that miss every roll unless told otherwise.
MonsterHitDraws Plain() { return MonsterHitDraws{0, 10000, 10000.1f, 10000.1f}; }

}  // namespace

// Equal levels and a 100 % skill leave the base amount at 100, so each result shows the effect of
// the two draws and critDamage alone.
TEST(MonsterHit, SwordHitsAtTheSameLevel) {
    struct Row {
        const char* what;
        float critDamage;
        float deadlyDraw, critDraw;
        std::int64_t amount;
        PopupKind kind;
    };
    // With critDamage 40 a critical hit doubles and a deadly one triples; with 100 the critical
    // triples as well. The deadly row's critical draw of 1 would also succeed, so deadly takes
    // precedence. A draw of 2000 is still critical and 2000.5 is not: the limit is inclusive and
    // draws have fractions.
    const Row rows[] = {
        {"plain", 40, 10000.1f, 10000.1f, 100, PopupKind::Normal},
        {"critical, critDamage 40", 40, 10000.1f, 2000.0f, 200, PopupKind::Crit},
        {"deadly, critDamage 40", 40, 1000.0f, 1.0f, 300, PopupKind::Deadly},
        {"critical, critDamage 100", 100, 10000.1f, 1.0f, 300, PopupKind::Crit},
        {"critical draw just above the chance", 40, 10000.1f, 2000.5f, 100, PopupKind::Normal},
    };
    for (const Row& row : rows) {
        MonsterHitDraws d = Plain();
        d.deadly = row.deadlyDraw;
        d.crit = row.critDraw;
        const auto hit = MonsterFormulas::MonsterHit(Hitter(100, 50, row.critDamage), 100, 50, d);
        EXPECT_EQ(hit.amount, row.amount) << row.what;
        EXPECT_EQ(hit.kind, row.kind) << row.what;
    }
}

TEST(MonsterHit, SpreadAndSkillPercentTruncate) {
    MonsterHitDraws d = Plain();
    // The order of truncation matters: carrying the fraction through would give 82.5 x 0.93 =
    // 76.7, so 76 instead of 77.
    d.spread = -7;
    // 250 % of 33 = 82 (82.5 truncated); 82 - 5 (5.74 truncated) = 77.
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(33, 10), 250, 10, d).amount, 77);
}

TEST(MonsterHit, LevelDifference) {
    // 15 levels above the character: x 0.85, and draws up to 2500 of 10000 (25 %) block.
    MonsterHitDraws d = Plain();
    // The plain block draw of 10000 lies above the limit of 2500, so only the level factor applies
    // here.
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 10), 100, 25, d).amount, 85);
    d.block = 2500;
    // The limit itself still blocks; the next draw, 2501, gets through.
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 10), 100, 25, d).amount, 0);
    d.block = 2501;
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 10), 100, 25, d).amount, 85);
    // 30 levels above the monster: 1.2 x, as from 21 on; exactly 20 above also 1.2 x.
    d = Plain();
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 40), 100, 10, d).amount, 120);
    // The bonus is capped: a lead of 20 levels already earns the full 1.2, and 30 earns no more.
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 30), 100, 10, d).amount, 120);
    // 30 levels below: every hit is blocked, whatever the draw...
    d.block = 10000;
    // Even the highest draw is blocked at this gap, while at 15 levels a draw of 2501 was enough
    // to hit.
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 10), 100, 40, d).amount, 0);
    // ...and far below, the level factor alone is never negative.
    d.block = 10000;
    EXPECT_EQ(MonsterFormulas::MonsterHit(Hitter(100, 1), 100, 300, d).amount, 0);
}

TEST(PlayerHit, AvoidDefenseAndFloor) {
    using world::PlayerHitDraws;
    // avoid 50 avoids draws below 5000 only.
    EXPECT_TRUE(MonsterFormulas::PlayerHit(false, 30, 0, 50.0f, PlayerHitDraws{4999.9f, 0}).avoided);
    // Avoiding needs a draw strictly below the limit, unlike the critical and block draws, which
    // include theirs.
    EXPECT_FALSE(MonsterFormulas::PlayerHit(false, 30, 0, 50.0f, PlayerHitDraws{5000.0f, 0}).avoided);
    struct Row {
        bool fromAttack;
        std::int32_t attack, defense;
        int spread;
        std::int32_t damage;
    };
    // Spread is a percentage whose share is truncated before it is added: 7 % of 209 adds 14, and
    // -10 % of 200 gives 180. The floor of 1 holds even for attack 1 against defense 500, but an
    // attack of 0 stays at 0.
    const Row rows[] = {
        {false, 30, 10, 0, 20},    // body: attack - defense
        {false, 30, 100, -10, 1},  // never below 1
        {false, 0, 0, 10, 0},      // a harmless monster does nothing
        {false, 30, -50, 0, 30},   // negative defense counts as 0
        {true, 41, 10, 0, 51},     // attack object: 41 x 1.5 = 61 (61.5 truncated) - 10
        {true, 1, 500, 0, 1},     {false, 200, 0, -10, 180}, {false, 209, 0, 7, 223},  // 209 + 14 (14.63 truncated)
    };
    for (const Row& r : rows) {
        // With avoid 0 the draw of 9000 cannot avoid, so each row reaches the damage arithmetic.
        const auto hit =
            MonsterFormulas::PlayerHit(r.fromAttack, r.attack, r.defense, 0.0f, PlayerHitDraws{9000.0f, r.spread});
        EXPECT_FALSE(hit.avoided);
        EXPECT_EQ(hit.damage, r.damage) << r.attack << " vs " << r.defense;
    }
}

TEST(KillExp, ByLevelDifference) {
    // The reward follows the level gap: at most 120 % from 20 levels above, 1 % less for each
    // level below (25 against 75 pays 50), and never under 1 %, so gaps of 99, 100 and 299 all pay
    // 1 of 100.
    struct Row {
        std::int32_t monsterLv, playerLv;
        std::int64_t exp;
    };
    // base 100, no bonus
    const Row rows[] = {{70, 50, 120}, {71, 50, 120}, {150, 50, 120}, {50, 50, 100},
                        {1, 100, 1},   {1, 101, 1},   {1, 300, 1},    {25, 75, 50}};
    for (const Row& r : rows)
        EXPECT_EQ(MonsterFormulas::KillExp(100, 0.0f, 0, r.monsterLv, r.playerLv), r.exp) << r.monsterLv;
    // 99 levels below gives 1 % of the scaled amount, truncated: 0 for a small monster.
    EXPECT_EQ(MonsterFormulas::KillExp(50, 0.0f, 0, 1, 100), 0);
    // Bonus 25 % then the event doubling: 8 x 1.25 = 10, x 2 = 20.
    EXPECT_EQ(MonsterFormulas::KillExp(8, 25.0f, 1, 5, 5), 20);
}

TEST(Drops, ChanceBonusEventAndGrade) {
    EXPECT_FLOAT_EQ(MonsterFormulas::DropChance(500'000.0f, 0, 0), 500'000.0f);
    EXPECT_FLOAT_EQ(MonsterFormulas::DropChance(500'000.0f, 0, 1), 1'000'000.0f);
    // Bonus and event multiply: 500,000 x 1.2 x 2 = 1,200,000. Adding the two would give
    // 1,100,000.
    EXPECT_FLOAT_EQ(MonsterFormulas::DropChance(500'000.0f, 20, 1), 1'200'000.0f);
    // 8,000,000 doubled is above every draw of [1, 10,000,000]: certain.
    EXPECT_GE(MonsterFormulas::DropChance(8'000'000.0f, 0, 1), 10'000'000.0f);

    // One draw g is graded twice, by the ordinary and by the boss scale; grade 0 is the result for
    // draws beyond the scale.
    struct Row {
        float g;
        std::int32_t ordinary, boss;
    };
    // Ordinary grade 1 includes 500,000 and grade 2 starts at 500,001, so that limit is inclusive.
    // The boss scale is tighter: 250,000 gives 1, 300,000 gives 2, 375,000 gives 3, and 500,000
    // already gives 0.
    const Row rows[] = {{1.0f, 1, 1},       {250'000.0f, 1, 1}, {500'000.0f, 1, 0},
                        {500'001.0f, 2, 0}, {700'000.0f, 2, 0}, {750'000.0f, 3, 0},
                        {375'000.0f, 1, 3}, {300'000.0f, 1, 2}, {9'000'000.0f, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(MonsterFormulas::EquipGrade(r.g, false), r.ordinary) << r.g;
        EXPECT_EQ(MonsterFormulas::EquipGrade(r.g, true), r.boss) << r.g;
    }
    // The share is truncated, so 95 gives 9 for each of the ten drops.
    EXPECT_EQ(MonsterFormulas::CoinPerDrop(95, true), 9);
    EXPECT_EQ(MonsterFormulas::CoinDropCount(true), 10);
    EXPECT_EQ(MonsterFormulas::CoinPerDrop(95, false), 95);
    EXPECT_EQ(MonsterFormulas::CoinDropCount(false), 1);
}

TEST(DropTables, EveryTableIsReachableByName) {
    // The numbers are not continuous: after 7 come 9998 and 9999.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 9998, 9999})
        EXPECT_NE(world::DropTables::Find("DropEquip_" + std::to_string(n)), nullptr) << n;
    for (int n = 0; n <= 9; ++n) EXPECT_NE(world::DropTables::Find("DropBoss_" + std::to_string(n)), nullptr) << n;
    // An unknown name gives null, whereas table 0 exists and is empty; callers must tell the two
    // apart.
    EXPECT_EQ(world::DropTables::Find("DropEquip_8"), nullptr);
    EXPECT_TRUE(world::DropTables::Find("DropEquip_0")->empty());
    const auto& one = *world::DropTables::Find("DropEquip_1");
    // Asserted, not just expected, since the entries are indexed up to 12 below.
    ASSERT_EQ(one.size(), 13u);
    EXPECT_EQ(one[0].itemNum, 200);
    EXPECT_EQ(one[2].itemNum, 300);
    EXPECT_EQ(one[12].itemNum, 1300);
    EXPECT_FLOAT_EQ(one[12].rate, 50'000.0f);
    const auto& boss = *world::DropTables::Find("DropBoss_6");
    ASSERT_EQ(boss.size(), 15u);
    EXPECT_EQ(boss[0].itemNum, 208);
    // Entries 1 and 9 both hold item 209: an item may occur more than once in a table.
    EXPECT_EQ(boss[1].itemNum, 209);
    EXPECT_EQ(boss[9].itemNum, 209);
    EXPECT_EQ(boss[10].itemNum, 313);
    EXPECT_FLOAT_EQ(boss[11].rate, 500'000.0f);
    EXPECT_EQ(boss[14].itemNum, 113);
    EXPECT_FLOAT_EQ(boss[14].rate, 160'000.0f);
    EXPECT_EQ(world::DropTables::Find("DropBoss_9")->size(), 19u);
}

TEST(BossAttack, ChoiceByDistanceAndHeight) {
    // The coin is the random draw of 0 or 1, passed in to fix the outcome. Move 0 means no attack.
    struct Row {
        float dx, dy, playerY;
        int coin;
        int move;
    };
    // Close by, the character's height decides: at dx 3, playerY 5 gives move 1 and playerY 1
    // gives move 2. At dx 6 with playerY 1 the coin decides, 0 for move 1 and 1 for move 2. A gap
    // of 91 across or 51 in height gives no attack.
    const Row rows[] = {
        {3.0f, 0.0f, 5.0f, 0, 1},  {3.0f, 0.0f, 1.0f, 0, 2},  {4.99f, 0.0f, 3.7f, 1, 1}, {6.0f, 0.0f, 1.0f, 0, 1},
        {6.0f, 0.0f, 1.0f, 1, 2},  {6.0f, 0.0f, 5.0f, 1, 2},  {10.0f, 5.0f, 5.0f, 0, 0}, {10.0f, 0.0f, 1.0f, 0, 2},
        {9.0f, 0.0f, 7.26f, 0, 0}, {91.0f, 0.0f, 1.0f, 0, 0}, {3.0f, 51.0f, 1.0f, 0, 0}, {-3.0f, 0.0f, 7.27f, 0, 2},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MonsterFormulas::BossAttackChoice(r.dx, r.dy, r.playerY, r.coin), r.move) << r.dx << "," << r.playerY;
    // The move alone does not fix the skill: move 1 becomes skill 2 at playerY 5 but skill 0 at
    // playerY 1, each with its own offsets.
    EXPECT_EQ(MonsterFormulas::BossSkill(1, 5.0f).skill, 2);
    EXPECT_FLOAT_EQ(MonsterFormulas::BossSkill(1, 5.0f).distanceY, 11.62f);
    EXPECT_EQ(MonsterFormulas::BossSkill(1, 1.0f).skill, 0);
    EXPECT_FLOAT_EQ(MonsterFormulas::BossSkill(1, 1.0f).distanceX, 4.0f);
    EXPECT_EQ(MonsterFormulas::BossSkill(2, 5.0f).skill, 1);
    EXPECT_FLOAT_EQ(MonsterFormulas::BossSkill(2, 5.0f).distanceX, 1.22f);
}
