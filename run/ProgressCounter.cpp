/*
 * Turns what happened in play into raised counters of the character record. The event methods only
 * choose a quest or achievement number; CountQuest and RaiseAchievement change that entry in
 * memory and then save the same entry by name and index.
 */
#include "run/ProgressCounter.h"

#include "persistence/Database.h"
#include "run/QuestTable.h"

namespace run {

bool ProgressCounter::CountQuest(int n) {
    persistence::Database* record = persistence::Database::Instance();
    // Counts also refuses numbers outside 0 to 9, so it has to come before `n` is used as an
    // index.
    if (!record || !QuestTable::Counts(n, record->quest, record->questClear)) return false;
    const auto i = static_cast<std::size_t>(n);
    record->quest[i] += 1;
    record->DataSaveSlot("quest", n, record->quest[i]);
    return true;
}

void ProgressCounter::RaiseAchievement(int n) {
    persistence::Database* record = persistence::Database::Instance();
    if (!record || n < 0 || n >= AchievementRules::kCount || n == AchievementRules::kLevelLadder) return;
    const auto i = static_cast<std::size_t>(n);
    record->achievements[i] = AchievementRules::Raised(record->achievements[i]);
    record->DataSaveSlot("achievements", n, record->achievements[i]);
}

void ProgressCounter::MonsterDefeated(bool boss) {
    if (boss) {
        CountQuest(QuestTable::kBoss);
        RaiseAchievement(AchievementRules::kBossesDefeated);
        return;
    }
    const persistence::Database* record = persistence::Database::Instance();
    if (!record) return;
    // Once quest 0 stands at its target of 500, the next ordinary kill raises quest 1 from 0 to 1.
    // When all three are complete or claimed the result is -1 and the kill counts nowhere.
    const int n = QuestTable::KillQuest(record->quest, record->questClear);
    if (n >= 0) CountQuest(n);
}

void ProgressCounter::GoldenTempleEntered() { CountQuest(QuestTable::kGoldenTemple); }

void ProgressCounter::EquipmentPickedUp(int grade) {
    if (grade >= AchievementRules::kTreasureGrade) RaiseAchievement(AchievementRules::kTreasures);
}

}  // namespace run
