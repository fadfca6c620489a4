#pragma once
// The calendar's rules over the trusted time: when a new day begins for a character, which
// weekday event runs, and when a cloud save is allowed again. Each is a pure function of
// dates, so it is tested without a clock; the daily check applies them to the game. Every
// rule acts only on trusted dates, those with a year above 2000 (the network clock holds
// 1 January of year 1 until it has answered).
#include <cstdint>
#include <optional>
#include <string>

#include "core/DateTime.h"

namespace run {

/// The four weekday event flags, each 1 while its event runs, else 0.
struct WeekdayEvents {
    int enchantEvent = 0;  ///< Monday: +5 to every enchant chance
    int goldEvent = 0;     ///< Wednesday: grade upgrade chance x 1.5
    int dropEvent = 0;     ///< Saturday: monster drop chances x 2
    int expEvent = 0;      ///< Sunday: experience from monsters x 2
    bool operator==(const WeekdayEvents&) const = default;
};

class CalendarRules {
public:
    /// Dates with a year above this one are trusted.
    static constexpr int kUntrustedUpToYear = 2000;
    /// Hours a cloud save waits before the next one, counted from the last permitted save.
    static constexpr int kCloudWaitHours = 24;

    /// True for a date the calendar rules act on.
    static bool Trusted(core::DateTime t) { return t.Year() > kUntrustedUpToYear; }
    /// True when `now` falls on a later calendar date than `login` and both are trusted:
    /// 23:59 and 00:01 of the next day are a new day, 00:01 and 23:59 of one day are not.
    static bool NewDay(core::DateTime login, core::DateTime now);
    /// The events of `now`'s day of the week; none at all for an untrusted date.
    static WeekdayEvents Events(core::DateTime now);
    /// Whether a cloud save may go ahead at `now`, given the last permitted one (none for a
    /// first save). A first save needs only a trusted `now`; a later one waits until 00:00
    /// of the second day after the last (a save at 10:00 on the 1st allows the next from
    /// 00:00 on the 3rd).
    static bool CloudSaveAllowed(const std::optional<core::DateTime>& lastSave, core::DateTime now);
    /// 00:00 of the day after `now`: when the daily state starts over.
    static core::DateTime NextDayStart(core::DateTime now) { return now.Date().AddDays(1); }

    /// The text form of a stored day start (`loginTime`, `cloudTime`): "yyyy-MM-dd HH:mm:ss".
    static std::string TimeText(core::DateTime t) { return t.ToString(); }
    /// Reads a stored time text back; nothing for an empty or unreadable text.
    static std::optional<core::DateTime> ReadTimeText(const std::string& text);

    /// A wait of `seconds` for the player: "5h 12m", "12m", "under a minute" (Korean: "5시간
    /// 12분", "12분", "1분 미만"). Negative waits read as none left.
    static std::string WaitText(std::int64_t seconds, bool korean);
};

}  // namespace run
