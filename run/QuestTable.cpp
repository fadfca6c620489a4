/*
 * Looks quests up by number and decides which of them can still take a step.
 */
#include "run/QuestTable.h"

namespace run {

const QuestDef& QuestTable::Get(int n) {
    static constexpr QuestDef kNone{};
    return n >= 0 && n < kCount ? kQuests[static_cast<std::size_t>(n)] : kNone;
}

bool QuestTable::Counts(int n, const std::array<std::int32_t, kCount>& quest,
                        const std::array<std::int32_t, kCount>& questClear) {
    if (n < 0 || n >= kCount) return false;
    const auto i = static_cast<std::size_t>(n);
    // With a target of 3, a count of 2 still takes a step and a count of 3 does not. Any nonzero
    // `questClear` closes the quest, whatever its count.
    return quest[i] < kQuests[i].target && questClear[i] == 0;
}

int QuestTable::KillQuest(const std::array<std::int32_t, kCount>& quest,
                          const std::array<std::int32_t, kCount>& questClear) {
    for (int n : {kKills500, kKills1000, kKills3000})
        if (Counts(n, quest, questClear)) return n;
    return -1;
}

}  // namespace run
