#pragma once
// The ten achievements: what each counts, when it is complete and what a claim pays and
// takes. Nine are jars of milestones: each milestone the game reaches adds one to the
// entry's stored progress, and a claim pays one gem per milestone and empties the jar.
// Entry 3 is the level ladder: its stored value is the number of ten-level steps already
// paid, its target the next step's level (10 x paid + 10), its progress the character's
// level; a claim pays 10 gems for every step reached and not yet paid.
#include <array>
#include <cstdint>

namespace run {

class AchievementRules {
public:
    static constexpr int kCount = 10;

    // What each entry counts, by number (the first eight and the last: +1 per milestone).
    static constexpr int kLevelsGained = 0;    ///< every level gained
    static constexpr int kBossesDefeated = 1;  ///< every boss defeated
    static constexpr int kEnchants = 2;        ///< every successful enchant
    static constexpr int kLevelLadder = 3;     ///< every ten levels (10 gems each)
    static constexpr int kUpgrades = 4;        ///< every successful grade upgrade
    static constexpr int kPowerUps = 5;        ///< every successful power-up
    static constexpr int kMagic = 6;           ///< every magic option set added
    static constexpr int kDailyRewards = 7;    ///< every day of the reward board claimed
    static constexpr int kQuestsClaimed = 8;   ///< every daily quest claimed
    static constexpr int kTreasures = 9;       ///< every Unique (or better) equipment picked up

    /// Levels per step of the level ladder, and the gems of one step.
    static constexpr int kLadderLevels = 10;
    static constexpr int kLadderGems = 10;
    /// The lowest grade that counts as a treasure (Unique).
    static constexpr int kTreasureGrade = 3;

    /// Gems paid per completion: 10 for the level ladder, 1 for the others.
    static int GemsPerCompletion(int n) { return n == kLevelLadder ? kLadderGems : 1; }
    /// Target of entry `n` with stored value `stored`: 10 x stored + 10 for the ladder, else 1.
    static std::int32_t Target(int n, std::int32_t stored);
    /// The progress shown and compared with the target: the level for the ladder, else the
    /// stored value.
    static std::int32_t Progress(int n, std::int32_t stored, std::int32_t level) {
        return n == kLevelLadder ? level : stored;
    }
    /// Completions a claim would pay now (0: not complete).
    static std::int32_t Completions(int n, std::int32_t stored, std::int32_t level);
    /// Gems a claim would pay now.
    static std::int32_t Reward(int n, std::int32_t stored, std::int32_t level) {
        return GemsPerCompletion(n) * Completions(n, stored, level);
    }
    /// The stored value after a claim: the ladder counts the paid steps up, the jars give
    /// up one target per completion (so they end at 0).
    static std::int32_t AfterClaim(int n, std::int32_t stored, std::int32_t level);
    /// The stored value after one more milestone (held below the largest int).
    static std::int32_t Raised(std::int32_t stored);
};

}  // namespace run
