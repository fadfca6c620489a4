#include "run/DailyCheck.h"

#include <string>

#include "core/PlayerLanguage.h"
#include "online/TimeServer.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "run/QuestTable.h"

namespace run {
namespace {

// The ranking's local copy keeps its first entry for slot s under "uidlist_<s>_0"; an empty
// one means the ranking has never been loaded for this character.
std::string RankCacheKey(int slot) { return "uidlist_" + std::to_string(slot) + "_0"; }

}  // namespace

void DailyCheck::Update() {
    if (!connect) return;
    const core::DateTime now = Now();
    Check(now);
    DayEvent(now);
}

void DailyCheck::Check(core::DateTime serverTime) {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    bool saved = false;
    const bool trusted = CalendarRules::Trusted(serverTime);

    // A character's first day: the trusted time becomes its day start.
    if (db->loginTime.empty() && trusted) {
        db->loginTime = CalendarRules::TimeText(serverTime);
        db->DataSaveSlot("loginTime", db->loginTime);
        rankLoad = true;
        saved = true;
    }
    if (!db->loginTime.empty()) {
        // The stored text is read back only when it changed (it is a text of the record).
        if (db->loginTime != readText_) {
            readText_ = db->loginTime;
            readTime_ = CalendarRules::ReadTimeText(readText_);
        }
        // An unreadable stored text (a damaged save) is taken as no day start: the next
        // trusted time replaces it and the day goes on from there.
        loginTime = readTime_.value_or(core::DateTime::MinValue());
        if (!readTime_ && trusted) {
            db->loginTime = CalendarRules::TimeText(serverTime);
            db->DataSaveSlot("loginTime", db->loginTime);
            loginTime = serverTime;
            saved = true;
        }
        // Once per run: a character whose ranking was never loaded asks for it.
        if (!sw && !rankCacheChecked_) {
            rankCacheChecked_ = true;
            if (persistence::Prefs::GetString(RankCacheKey(db->slot)).empty()) {
                sw = true;
                rankLoad = true;
            }
        }
        if (CalendarRules::NewDay(loginTime, serverTime)) {
            NewDay(serverTime);
            saved = true;
        }
    }
    if (trusted && !db->loginTime.empty()) dayStarted_ = true;
    if (saved) db->DataSaving();
}

void DailyCheck::NewDay(core::DateTime now) {
    persistence::Database* db = persistence::Database::Instance();
    db->dailyRewardCheck = 0;
    db->DataSaveSlot("dailyRewardCheck", 0);
    // The board starts over only once its last day has been claimed: unclaimed days wait.
    if (db->dailyReward.back() == 1) {
        for (std::size_t d = 0; d < db->dailyReward.size(); ++d) {
            db->dailyReward[d] = 0;
            db->DataSaveSlot("dailyReward", static_cast<int>(d), 0);
        }
    }
    for (std::size_t i = 0; i < db->bossRaid.size(); ++i) {
        db->bossRaid[i] = 0;
        db->DataSaveSlot("bossRaid", static_cast<int>(i), 0);
    }
    for (std::size_t i = 0; i < db->goldenTemple.size(); ++i) {
        db->goldenTemple[i] = 0;
        db->DataSaveSlot("goldenTemple", static_cast<int>(i), 0);
    }
    for (int n = 0; n < QuestTable::kCount; ++n) {
        db->quest[static_cast<std::size_t>(n)] = 0;
        db->questClear[static_cast<std::size_t>(n)] = 0;
        db->DataSaveSlot("quest", n, 0);
        db->DataSaveSlot("questClear", n, 0);
    }
    rankLoad = true;
    db->loginTime = CalendarRules::TimeText(now);
    db->DataSaveSlot("loginTime", db->loginTime);
    loginTime = now;
    ++dayChanges_;
}

void DailyCheck::DayEvent(core::DateTime serverTime) {
    const WeekdayEvents events = CalendarRules::Events(serverTime);
    enchantEvent = events.enchantEvent;
    goldEvent = events.goldEvent;
    dropEvent = events.dropEvent;
    expEvent = events.expEvent;
}

void DailyCheck::CloudCheck(core::DateTime serverTime) {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    const std::optional<core::DateTime> last = CalendarRules::ReadTimeText(db->cloudTime);
    if (last) cloudTime = *last;
    // An unreadable stored time (a damaged save) counts as no save yet, so the player is
    // never locked out of the cloud copy by it.
    if (CalendarRules::CloudSaveAllowed(last, serverTime)) {
        db->cloudTime = CalendarRules::TimeText(serverTime);
        db->DataSave("cloudTime", db->cloudTime);
        cloudTime = serverTime;
        cloudSave = true;
    }
    db->DataSaving();
}

core::DateTime DailyCheck::Now() {
    const online::TimeServer* clock = online::TimeServer::Instance();
    return clock ? clock->ServerTime() : core::DateTime::MinValue();
}

bool DailyCheck::TimeVerified() { return CalendarRules::Trusted(Now()); }

WeekdayEvents DailyCheck::Events() {
    const DailyCheck* check = Instance();
    if (!check) return {};
    return {check->enchantEvent, check->goldEvent, check->dropEvent, check->expEvent};
}

std::string DailyCheck::EventText() {
    const bool ko = core::PlayerLanguage::IsKorean();
    const core::DateTime now = Now();
    if (!CalendarRules::Trusted(now)) return ko ? "요일 이벤트: 시간 미확인" : "Weekday event: time not verified";
    struct Day {
        const char* ko;
        const char* en;
    };
    // Sunday first, as DayOfWeek counts.
    static constexpr Day kDays[] = {
        {"일요일: 경험치 2배", "Sunday: double EXP"},
        {"월요일: 강화 확률 +5%", "Monday: enchant chance +5%"},
        {"화요일: 이벤트 없음", "Tuesday: no event"},
        {"수요일: 승급 확률 1.5배", "Wednesday: upgrade chance x1.5"},
        {"목요일: 이벤트 없음", "Thursday: no event"},
        {"금요일: 이벤트 없음", "Friday: no event"},
        {"토요일: 드롭 확률 2배", "Saturday: double drops"},
    };
    const Day& day = kDays[now.DayOfWeek()];
    return ko ? day.ko : day.en;
}

bool DailyCheck::DayStarted() {
    const DailyCheck* check = Instance();
    return check && check->dayStarted_;
}

}  // namespace run
