#pragma once
// Where the game tells the quests and achievements what the player did. Each call raises
// the character record's counters by the rules of QuestTable and AchievementRules and
// saves the changed values; none commits, so the caller's own commit takes them along
// with the rest of what it changed. Without a record nothing happens.
#include "run/AchievementRules.h"

namespace run {

class ProgressCounter {
public:
    /// Counts one step of quest `n` while it is below its target and not claimed today.
    /// True when it counted.
    static bool CountQuest(int n);
    /// Adds one milestone to achievement `n` (not the level ladder, which follows the level).
    static void RaiseAchievement(int n);

    /// A monster was defeated: an ordinary one raises the first open kill quest; a boss
    /// raises the boss quest and the boss achievement. The boss raid's bosses die through
    /// this too.
    static void MonsterDefeated(bool boss);
    /// The character entered the golden temple (quest 9). Called by the temple's entry.
    static void GoldenTempleEntered();
    /// The character gained a level.
    static void LevelGained() { RaiseAchievement(AchievementRules::kLevelsGained); }
    /// Equipment of grade `grade` was picked up from the field: a treasure from Unique up.
    static void EquipmentPickedUp(int grade);
};

}  // namespace run
