#pragma once
// The ten daily quests: what each asks for (its target) and what it pays. Every part of
// the game that raises a quest, and the quest board that shows and pays them, reads them
// here. The first three count ordinary kills one after the other: a kill raises only the
// first of them that is neither complete nor claimed.
#include <array>
#include <cstdint>

namespace run {

/// One quest: its target and its reward.
struct QuestDef {
    std::int32_t target = 0;
    std::int32_t coin = 0;
    std::int32_t cash = 0;  ///< gems
    std::int32_t dice = 0;
};

class QuestTable {
public:
    static constexpr int kCount = 10;

    // What each quest counts, by number.
    static constexpr int kKills500 = 0;      ///< ordinary monsters defeated
    static constexpr int kKills1000 = 1;     ///< the same, once quest 0 is done
    static constexpr int kKills3000 = 2;     ///< the same, once quests 0 and 1 are done
    static constexpr int kBoss = 3;          ///< a boss defeated
    static constexpr int kEnchant = 4;       ///< enchant attempts with a 90, 60 or 30 % scroll
    static constexpr int kUpgrade = 5;       ///< grade upgrade attempts
    static constexpr int kPowerUp = 6;       ///< power-up attempts
    static constexpr int kMagic = 7;         ///< magic attempts
    static constexpr int kPlusScroll = 8;    ///< enchant attempts that use a Plus Scroll
    static constexpr int kGoldenTemple = 9;  ///< golden temple entries

    static constexpr std::array<QuestDef, kCount> kQuests = {{
        {500, 1'000, 5, 0},
        {1000, 5'000, 5, 1},
        {3000, 10'000, 10, 1},
        {1, 5'000, 5, 1},
        {3, 5'000, 5, 1},
        {1, 3'000, 10, 3},
        {1, 3'000, 10, 3},
        {1, 3'000, 10, 3},
        {2, 3'000, 10, 3},
        {1, 1'000, 5, 1},
    }};

    /// The quest numbered `n` (0 to 9); the all-zero quest for any other number.
    static const QuestDef& Get(int n);
    /// Target of quest `n`; 0 for a number out of range.
    static std::int32_t Target(int n) { return Get(n).target; }
    /// True while quest `n` still counts: below its target and not claimed today.
    static bool Counts(int n, const std::array<std::int32_t, kCount>& quest,
                       const std::array<std::int32_t, kCount>& questClear);
    /// The kill quest an ordinary kill raises: the first of 0, 1, 2 that still counts, or -1.
    static int KillQuest(const std::array<std::int32_t, kCount>& quest,
                         const std::array<std::int32_t, kCount>& questClear);
};

}  // namespace run
