#pragma once
// The combat and reward arithmetic of the hunting grounds as pure functions. Every random
// draw comes in as an argument, so each rule can be checked with fixed draws; the
// components make the draws with core::Random and call these. Single-precision reals,
// truncation toward zero, operations in the order the rules give them.
#include <cstdint>

namespace world {

/// Kind of a floating damage number.
enum class PopupKind : int { Normal = 0, Crit = 1, Deadly = 2 };

/// The draws of one hit on a monster.
struct MonsterHitDraws {
    int spread = 0;           ///< whole number in [-10, 10]
    int block = 10000;        ///< whole number in [1, 10000]
    float deadly = 10000.1f;  ///< real in [1, 10000.1]
    float crit = 10000.1f;    ///< real in [1, 10000.1]
};

/// What the character brings to a hit on a monster: the values that decide the hit, and
/// the bonuses that the kill pays out with when this hit is the last.
struct HitterStats {
    std::int32_t attack = 0;
    std::int32_t lv = 1;
    std::int32_t deadly = 0;  ///< percent
    float crit = 0.0f;        ///< percent
    float critDamage = 0.0f;  ///< percent
    float exp = 0.0f;         ///< experience bonus of the kill, percent
    std::int32_t coin = 0;    ///< coins added to the monster's coin drop at every coin drop
    std::int32_t drop = 0;    ///< drop chance bonus, percent
};

struct MonsterHitResult {
    std::int64_t amount = 0;  ///< HP the monster loses (never negative)
    PopupKind kind = PopupKind::Normal;
};

/// The draws of one hit on the character.
struct PlayerHitDraws {
    float avoid = 10000.1f;  ///< real in [1, 10000.1]
    int spread = 0;          ///< whole number in [-10, 10]
};

struct PlayerHitResult {
    bool avoided = false;
    std::int32_t damage = 0;  ///< HP the character loses (0 when avoided)
};

/// Height band of the boss arena's upper floor, world units (inclusive).
inline constexpr float kBossHighMin = 3.7f;
inline constexpr float kBossHighMax = 7.26f;

/// Which boss attack object is made and where, relative to the boss.
struct BossSkillChoice {
    int skill = 0;        ///< index into attackSkill
    float distanceX = 0;  ///< world units ahead of the boss
    float distanceY = 0;  ///< world units above the boss (besides the fixed 1)
};

class MonsterFormulas {
public:
    /// Damage of one hit on a monster of level `monsterLv`; `skillDamage` in percent of the
    /// character's attack (100 for the sword). Special targets are not handled here.
    static MonsterHitResult MonsterHit(const HitterStats& hitter, std::int32_t skillDamage, std::int32_t monsterLv,
                                       const MonsterHitDraws& draws);
    /// True when the character, with `avoid` percent, avoids a hit with the roll draw `draw`
    /// (in [1, 10000.1]): 100 % or more avoids every hit.
    static bool Avoids(float avoid, float draw) { return draw < avoid * 100.0f; }
    /// Damage of one hit on the character: from an attack object (`fromAttack`, its attack
    /// × 1.5) or a monster body (its attack). `avoid` in percent; an avoided hit does 0.
    static PlayerHitResult PlayerHit(bool fromAttack, std::int32_t monsterAttack, std::int32_t defense, float avoid,
                                     const PlayerHitDraws& draws);
    /// Experience of one kill. `expBonus` in percent; `expEvent` 0 or 1.
    static std::int64_t KillExp(std::int32_t dropExp, float expBonus, int expEvent, std::int32_t monsterLv,
                                std::int32_t playerLv);
    /// Chance points of one drop roll after the drop bonus (percent) and the drop event (0 or 1).
    static float DropChance(float rate, std::int32_t dropBonus, int dropEvent);
    /// Grade of an equipment drop from the grade draw g in [1, 10,000,000] (doubled for a boss).
    static std::int32_t EquipGrade(float g, bool boss);
    /// Coin amount of each coin drop and how many are placed, after `dropCoin` was raised.
    static std::int32_t CoinPerDrop(std::int32_t dropCoin, bool boss) { return boss ? dropCoin / 10 : dropCoin; }
    static int CoinDropCount(bool boss) { return boss ? 10 : 1; }
    /// A boss's move: 0 none, 1 "Attack_1", 2 "Attack_2". `dx`, `dy` the distances to the
    /// player (world units), `playerY` the player's height, `coin` a draw of 0 or 1.
    static int BossAttackChoice(float dx, float dy, float playerY, int coin);
    /// The attack object of move `move` (1 or 2) with the player at height `playerY`.
    static BossSkillChoice BossSkill(int move, float playerY);
    static bool HighFloor(float y) { return y >= kBossHighMin && y <= kBossHighMax; }
};

}  // namespace world
