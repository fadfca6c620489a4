/*
 * Reports the calendar and the reward boards as JSON and supplies the status line with its
 * calendar readers. Each section function looks up the components it needs when it is called and
 * returns null when a required one is absent. Sections about progress read the character record
 * and work without a board, while the board sections need the board component. Nothing here
 * changes the game's state; the only writes are the registrations made by the two public
 * functions.
 */
#include "economy/RewardStateDump.h"

#include <string>

#include "core/PlayerLanguage.h"
#include "economy/Achievements.h"
#include "economy/DailyReward.h"
#include "economy/Quest.h"
#include "economy/Tutorial.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "online/TimeServer.h"
#include "persistence/Database.h"
#include "run/AchievementRules.h"
#include "run/DailyCheck.h"
#include "run/QuestTable.h"
#include "ui/StatusSources.h"

namespace economy {
namespace {

using nlohmann::json;

// Takes the parents into account: an object that is itself on but sits under a hidden panel is not
// shown. Null counts as not shown.
bool Shown(const engine::GameObject* object) { return object && object->activeInHierarchy(); }
// A red mark is on even while the menu bar that holds it is hidden.
bool Marked(const engine::GameObject* object) { return object && object->activeSelf(); }

// Needs the day check and the record but not the board. Without a board, `shown` and `red` are
// false and `notice` is empty, while `next` and `status` still come from static functions.
json DailySection() {
    const run::DailyCheck* check = run::DailyCheck::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    if (!check || !db) return nullptr;
    const DailyReward* board = DailyReward::Instance();
    return {{"verified", run::DailyCheck::TimeVerified()},
            {"dayStarted", check->dayStarted()},
            {"connect", check->connect},
            {"dayChanges", check->dayChanges()},
            {"loginTime", db->loginTime},
            {"rankLoad", check->rankLoad},
            {"rewardCheck", db->dailyRewardCheck},
            {"claimed", db->dailyReward},
            {"next", DailyReward::NextDay()},
            {"shown", board && board->IsShown()},
            {"red", board && Marked(board->rewardRed.Get())},
            {"status", DailyReward::StatusText()},
            {"notice", board ? board->lastNotice() : std::string()}};
}

// `weekday` is null while the current time is not trusted, so a reader can tell an unknown day
// from a real one; the event flags are reported either way.
json EventsSection() {
    const run::DailyCheck* check = run::DailyCheck::Instance();
    if (!check) return nullptr;
    const core::DateTime now = run::DailyCheck::Now();
    return {{"enchantEvent", check->enchantEvent},
            {"goldEvent", check->goldEvent},
            {"dropEvent", check->dropEvent},
            {"expEvent", check->expEvent},
            {"weekday", run::CalendarRules::Trusted(now) ? json(now.DayOfWeek()) : json()}};
}

// Uses the same test as Quest::QuestReward, progress at or above the target. With a target of 500,
// progress 499 gives "499/500" and not claimable, and 500 gives "500/500" and claimable.
json QuestsSection() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return nullptr;
    json rows = json::array();
    for (int n = 0; n < run::QuestTable::kCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::int32_t target = run::QuestTable::Target(n);
        rows.push_back({{"progress", db->quest[i]},
                        {"target", target},
                        {"clear", db->questClear[i]},
                        {"claimable", db->quest[i] >= target},
                        {"text", std::to_string(db->quest[i]) + "/" + std::to_string(target)}});
    }
    return rows;
}

// `notice` is the key left by the latest claim and stays until the next one, so it tells how that
// claim ended even after the notice itself has gone.
json QuestBoardSection() {
    const Quest* board = Quest::Instance();
    if (!board) return nullptr;
    return {{"shown", board->IsShown()},
            {"red", Marked(board->questRed.Get())},
            {"status", Quest::StatusText()},
            {"notice", board->lastNotice()}};
}

json AchievementsSection() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return nullptr;
    json rows = json::array();
    for (int n = 0; n < run::AchievementRules::kCount; ++n) {
        // The record keeps a single number per achievement. AchievementRules works out the
        // progress, target and reward from it, and the progress and reward also depend on the
        // character's level, so they can change while `stored` does not.
        const std::int32_t stored = db->achievements[static_cast<std::size_t>(n)];
        const std::int32_t progress = run::AchievementRules::Progress(n, stored, db->Lv());
        const std::int32_t target = run::AchievementRules::Target(n, stored);
        rows.push_back({{"stored", stored},
                        {"progress", progress},
                        {"target", target},
                        {"reward", run::AchievementRules::Reward(n, stored, db->Lv())},
                        {"text", std::to_string(progress) + "/" + std::to_string(target)}});
    }
    return rows;
}

json AchievementBoardSection() {
    const Achievements* board = Achievements::Instance();
    if (!board) return nullptr;
    return {{"shown", board->IsShown()}, {"red", Marked(board->achieveRed.Get())}, {"notice", board->lastNotice()}};
}

// The record alone is enough for `done`, which is true only for a stored value of 1. The other
// fields are added when a Tutorial component exists, so a reader must expect them to be absent.
json TutorialSection() {
    const persistence::Database* db = persistence::Database::Instance();
    const Tutorial* tutorial = Tutorial::Instance();
    if (!db) return nullptr;
    json out = {{"done", db->tutorial == 1}};
    if (!tutorial) return out;
    out["panel"] = tutorial->panelShown();
    out["dialogue"] = tutorial->shownDialogue();
    out["playerImage"] = Shown(tutorial->playerImage.Get());
    out["npcImage"] = Shown(tutorial->npcImage.Get());
    out["menuBar"] = Shown(tutorial->menuBar.Get());
    out["sw"] = tutorial->sw;
    return out;
}

}  // namespace

// The functions themselves are handed over, not their results. The names are the keys a reader of
// the dump looks for, so renaming one breaks that reader.
void AddRewardSections(engine::StateDump& dump) {
    dump.AddSection("daily", DailySection);
    dump.AddSection("events", EventsSection);
    dump.AddSection("quests", QuestsSection);
    dump.AddSection("questBoard", QuestBoardSection);
    dump.AddSection("achievements", AchievementsSection);
    dump.AddSection("achievementBoard", AchievementBoardSection);
    dump.AddSection("tutorial", TutorialSection);
}

void InstallCalendarSources() {
    if (!engine::Engine::HasCurrent()) return;
    ui::StatusSources& sources = ui::StatusSources::Current();
    // The readers installed here capture nothing and ask for the current state at every call, so
    // they hold no pointer to a component that could be destroyed before them.
    sources.weekdayEvent = [](ui::WeekdayEvent kind) {
        const run::WeekdayEvents e = run::DailyCheck::Events();
        switch (kind) {
            case ui::WeekdayEvent::Enchant: return e.enchantEvent;
            case ui::WeekdayEvent::Gold: return e.goldEvent;
            case ui::WeekdayEvent::Exp: return e.expEvent;
            case ui::WeekdayEvent::Drop: return e.dropEvent;
        }
        // Reached only by a value outside the four kinds, which then counts as no event. The
        // switch has no default label, so a compiler can warn when a kind is added and not
        // handled.
        return 0;
    };
    sources.serverTime = [] { return run::DailyCheck::Now().ToString(); };
    sources.clock = [] {
        const online::TimeServer* clock = online::TimeServer::Instance();
        ui::ClockStatus status;
        // Without a time server the status line gets a default ClockStatus, not an error.
        if (!clock) return status;
        status.verified = clock->verified();
        status.failures = clock->networkCount();
        status.time = clock->ServerTime();
        return status;
    };
    sources.eventText = [] { return run::DailyCheck::EventText(); };
}

}  // namespace economy
