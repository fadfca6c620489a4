/*
 * Computes hit damage, kill experience, drop chances, equipment grades and boss moves from the
 * arguments alone, with no state kept between calls. Products are formed in float and cut toward
 * zero at set points, so reordering the steps can change results by whole points.
 */
#include "world/MonsterFormulas.h"

#include <algorithm>
#include <cmath>

namespace world {

namespace {

/// Truncation toward zero of a single-precision real.
std::int64_t Trunc(float v) { return static_cast<std::int64_t>(v); }

}  // namespace

// Attack 200, skill 150 and spread 10 give 300, then 330; a hitter 5 levels above the monster
// raises that to 346. A crit with critDamage 50 multiplies by 2, because 2.5 is truncated before
// it is applied.
MonsterHitResult MonsterFormulas::MonsterHit(const HitterStats& hitter, std::int32_t skillDamage,
                                             std::int32_t monsterLv, const MonsterHitDraws& draws) {
    std::int64_t b = Trunc(static_cast<float>(skillDamage) / 100.0f * static_cast<float>(hitter.attack));
    b = b + Trunc(static_cast<float>(b) / 100.0f * static_cast<float>(draws.spread));

    const std::int32_t gap = hitter.lv - monsterLv;
    // The bonus stops growing at 20 levels, where the formula itself reaches 1.2.
    std::int64_t f = gap <= 20 ? Trunc(static_cast<float>(gap + 100) / 100.0f * static_cast<float>(b))
                               : Trunc(static_cast<float>(b) * 1.2f);
    // A monster more than 10 levels above blocks 5 % of hits per further level.
    if (static_cast<std::int64_t>(draws.block) <= (static_cast<std::int64_t>(monsterLv) - hitter.lv - 10) * 500) f = 0;
    // A hitter more than 100 levels below the monster makes the level factor negative; this turns
    // it into 0.
    f = std::max<std::int64_t>(f, 0);

    MonsterHitResult result;
    // Deadly is tested first, so a hit that passes both draws counts as Deadly only.
    if (draws.deadly <= static_cast<float>(hitter.deadly * 100)) {
        f = f * Trunc((hitter.critDamage + 300.0f) / 100.0f);
        result.kind = PopupKind::Deadly;
    } else if (draws.crit <= hitter.crit * 100.0f) {
        f = f * Trunc((hitter.critDamage + 200.0f) / 100.0f);
        result.kind = PopupKind::Crit;
    }
    result.amount = std::max<std::int64_t>(f, 0);
    return result;
}

// An attack object of a monster with attack 100 does 150; defense 40 leaves 110, and spread -10
// makes it 99. Defense cannot push a hit below 1, but body contact with attack 0 does nothing.
PlayerHitResult MonsterFormulas::PlayerHit(bool fromAttack, std::int32_t monsterAttack, std::int32_t defense,
                                           float avoid, const PlayerHitDraws& draws) {
    PlayerHitResult result;
    if (Avoids(avoid, draws.avoid)) {
        result.avoided = true;
        return result;
    }
    // Negative defense counts as 0 and so adds no damage.
    const std::int64_t d = std::max<std::int32_t>(defense, 0);
    std::int64_t damage = 0;
    if (fromAttack) {
        const std::int64_t r = Trunc(static_cast<float>(monsterAttack) * 1.5f);
        damage = std::max<std::int64_t>(r - d, 1);
    } else if (monsterAttack != 0) {
        damage = std::max<std::int64_t>(monsterAttack - d, 1);
    }
    damage = damage + Trunc(static_cast<float>(damage) / 100.0f * static_cast<float>(draws.spread));
    result.damage = static_cast<std::int32_t>(std::clamp<std::int64_t>(damage, 0, INT32_MAX));
    return result;
}

// With dropExp 200, a 10 % bonus and the event on, 220 doubles to 440; a monster 10 levels higher
// gives 484. At 100 or more levels below the player the factor would be zero or negative, hence
// the fixed 1.
std::int64_t MonsterFormulas::KillExp(std::int32_t dropExp, float expBonus, int expEvent, std::int32_t monsterLv,
                                      std::int32_t playerLv) {
    const std::int64_t base = Trunc(static_cast<float>(dropExp) * (expBonus + 100.0f) / 100.0f);
    const std::int64_t scaled = base * (expEvent + 1);
    const std::int32_t d = monsterLv - playerLv;
    if (d <= -100) return 1;
    if (d <= 20) return Trunc(static_cast<float>(scaled) * static_cast<float>(d + 100) / 100.0f);
    return Trunc(static_cast<float>(scaled) * 1.2f);
}

float MonsterFormulas::DropChance(float rate, std::int32_t dropBonus, int dropEvent) {
    return rate * static_cast<float>(dropBonus + 100) / 100.0f * static_cast<float>(dropEvent + 1);
}

// Doubling the draw halves a boss's odds for each band: 300,000 is grade 1 from an ordinary
// monster but becomes 600,000, grade 2, from a boss. Draws above the last limit give grade 0.
std::int32_t MonsterFormulas::EquipGrade(float g, bool boss) {
    if (boss) g = g * 2.0f;
    if (g <= 500'000.0f) return 1;
    if (g <= 700'000.0f) return 2;
    if (g <= 750'000.0f) return 3;
    return 0;
}

// The coin decides only between 5 and 9 units; nearer or farther, the player's floor does. At dx
// -7 and coin 0 the move is 1.
int MonsterFormulas::BossAttackChoice(float dx, float dy, float playerY, int coin) {
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    if (dx > 90.0f || dy > 50.0f) return 0;
    if (dx < 5.0f) return HighFloor(playerY) ? 1 : 2;
    if (dx < 9.0f) return coin == 0 ? 1 : 2;
    return HighFloor(playerY) ? 0 : 2;
}

// Any move other than 1 takes the last choice, so move 0 must be filtered out by the caller.
BossSkillChoice MonsterFormulas::BossSkill(int move, float playerY) {
    if (move == 1) return HighFloor(playerY) ? BossSkillChoice{2, 0.0f, 11.62f} : BossSkillChoice{0, 4.0f, 0.0f};
    return BossSkillChoice{1, 1.22f, 0.0f};
}

}  // namespace world
