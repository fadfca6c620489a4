/*
 * Decides by comparing dates, with every time passed in by the caller and no state kept between
 * calls. An untrusted current time gives the negative answer: no new day, no event, no cloud save.
 */
#include "run/CalendarRules.h"

namespace run {

bool CalendarRules::NewDay(core::DateTime login, core::DateTime now) {
    return Trusted(login) && Trusted(now) && login.Date() < now.Date();
}

WeekdayEvents CalendarRules::Events(core::DateTime now) {
    WeekdayEvents events;
    if (!Trusted(now)) return events;
    switch (now.DayOfWeek()) {
        case 1: events.enchantEvent = 1; break;
        case 3: events.goldEvent = 1; break;
        case 6: events.dropEvent = 1; break;
        case 0: events.expEvent = 1; break;
        default: break;
    }
    return events;
}

bool CalendarRules::CloudSaveAllowed(const std::optional<core::DateTime>& lastSave, core::DateTime now) {
    if (!Trusted(now)) return false;
    if (!lastSave) return true;
    // The comparison is strict: a save at exactly 00:00 on the 1st gives 00:00 on the 2nd, which
    // is not before that day's start, so it too waits until the 3rd.
    return Trusted(*lastSave) && lastSave->AddSeconds(std::int64_t{kCloudWaitHours} * 3600) < now.Date();
}

std::optional<core::DateTime> CalendarRules::ReadTimeText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    return core::DateTime::Parse(text);
}

std::string CalendarRules::WaitText(std::int64_t seconds, bool korean) {
    if (seconds < 60) return korean ? "1분 미만" : "under a minute";
    const std::int64_t hours = seconds / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    std::string out;
    if (hours > 0) out = std::to_string(hours) + (korean ? "시간" : "h");
    // Leftover seconds are dropped and a zero minute part is left out: 3659 gives 1h, 3660 gives
    // 1h 1m.
    if (minutes > 0 || hours == 0) {
        if (!out.empty()) out += ' ';
        out += std::to_string(minutes) + (korean ? "분" : "m");
    }
    return out;
}

}  // namespace run
