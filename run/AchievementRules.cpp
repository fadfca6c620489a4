/*
 * Works out claims by integer arithmetic on a stored count and a level. Completions builds on
 * Target and Progress, and AfterClaim on Completions, so the reward and the new stored value agree
 * only when both are computed from the same inputs, before the stored value is replaced.
 */
#include "run/AchievementRules.h"

#include <algorithm>
#include <limits>

namespace run {

std::int32_t AchievementRules::Target(int n, std::int32_t stored) {
    if (n != kLevelLadder) return 1;
    // A stored value no game could reach (a damaged save) must not overflow the target.
    const std::int32_t steps = std::clamp<std::int32_t>(stored, 0, std::numeric_limits<std::int32_t>::max() / 10 - 1);
    // The largest step count, 214748363, gives 2147483640, which still fits.
    return steps * kLadderLevels + kLadderLevels;
}

std::int32_t AchievementRules::Completions(int n, std::int32_t stored, std::int32_t level) {
    if (n < 0 || n >= kCount) return 0;
    const std::int32_t target = Target(n, stored);
    if (Progress(n, stored, level) < target) return 0;
    // Level 57 with 2 steps paid has target 30 and gives 5 - 2 = 3 steps; AfterClaim then stores
    // 5.
    if (n == kLevelLadder) return level / kLadderLevels - std::max<std::int32_t>(stored, 0);
    return stored / target;
}

std::int32_t AchievementRules::AfterClaim(int n, std::int32_t stored, std::int32_t level) {
    const std::int32_t paid = Completions(n, stored, level);
    if (n == kLevelLadder) return std::max<std::int32_t>(stored, 0) + paid;
    return stored - Target(n, stored) * paid;
}

std::int32_t AchievementRules::Raised(std::int32_t stored) {
    return stored < std::numeric_limits<std::int32_t>::max() ? std::max<std::int32_t>(stored, 0) + 1 : stored;
}

}  // namespace run
