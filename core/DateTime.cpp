/*
 * Converts between one tick count and calendar fields, with the chrono calendar for dates and
 * plain division for the time of day. Text goes through Parse to FromParts, which checks the
 * fields before it builds a value; the getters and ToString go the other way. The divisions rely
 * on ticks never being negative, so they round down to the day or second, and the stepping methods
 * clamp at both ends to keep it so.
 */
#include "core/DateTime.h"

#include <chrono>
#include <cstdio>

namespace core {
namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kEpochOfTicks = chr::sys_days{chr::year{1} / chr::January / 1};
// Ties the header's literal to the calendar: the range holds 3,652,059 days, and its last tick is
// one below their total.
static_assert((chr::sys_days{chr::year{10000} / chr::January / 1} - kEpochOfTicks).count() * DateTime::kTicksPerDay - 1 ==
              DateTime::kMaxTicks);

chr::year_month_day CalendarDay(std::int64_t ticks) {
    return chr::year_month_day{kEpochOfTicks + chr::days{ticks / DateTime::kTicksPerDay}};
}

std::int64_t SecondOfDay(std::int64_t ticks) { return ticks % DateTime::kTicksPerDay / DateTime::kTicksPerSecond; }

// Reads exactly `count` decimal digits at `at`, or -1.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // A day below 1 becomes 0, which ok() refuses; a negative cast directly would turn into a
    // large unsigned number. ok() also knows month lengths: 29 February passes in 2024 but not in
    // 2025.
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day < 1 ? 0 : day)}};
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    const std::int64_t days = (chr::sys_days{date} - kEpochOfTicks).count();
    return DateTime(days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond);
}

// The length is tested first because the separator tests read up to text[16].
std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // yyyy-MM-dd HH:mm:ss
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int parts[] = {DigitsAt(text, 0, 4),  DigitsAt(text, 5, 2),  DigitsAt(text, 8, 2),
                         DigitsAt(text, 11, 2), DigitsAt(text, 14, 2), DigitsAt(text, 17, 2)};
    for (int p : parts)
        if (p < 0) return std::nullopt;
    return FromParts(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

int DateTime::Year() const { return static_cast<int>(CalendarDay(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(ticks_).day())); }
int DateTime::Hour() const { return static_cast<int>(SecondOfDay(ticks_) / 3600); }
int DateTime::Minute() const { return static_cast<int>(SecondOfDay(ticks_) / 60 % 60); }
int DateTime::Second() const { return static_cast<int>(SecondOfDay(ticks_) % 60); }

int DateTime::DayOfWeek() const {
    return static_cast<int>(chr::weekday{kEpochOfTicks + chr::days{ticks_ / kTicksPerDay}}.c_encoding());
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay); }

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Checked before multiplying, so stepping past either end can neither overflow nor wrap.
    if (seconds > (kMaxTicks - ticks_) / kTicksPerSecond) return DateTime(kMaxTicks);
    // The quotient drops any part second, so a step that passes this test leaves at least 0 ticks:
    // from 1.5 s, -1 gives 0.5 s and -2 gives MinValue.
    if (seconds < -(ticks_ / kTicksPerSecond)) return DateTime();
    return DateTime(ticks_ + seconds * kTicksPerSecond);
}

DateTime DateTime::AddDays(std::int64_t days) const {
    // 3,652,059 days, the length of the whole range. A step this long passes the end from any
    // start, so the cap changes no result and keeps the multiplication by 86,400 from overflowing.
    constexpr std::int64_t kMaxDays = kMaxTicks / kTicksPerDay + 1;
    if (days > kMaxDays) days = kMaxDays;
    if (days < -kMaxDays) days = -kMaxDays;
    return AddSeconds(days * 86'400);
}

// Division cuts toward zero: values 1.5 s apart give 1 or -1.
std::int64_t DateTime::SecondsSince(DateTime earlier) const { return (ticks_ - earlier.ticks_) / kTicksPerSecond; }

std::string DateTime::ToString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
    return text;
}

}  // namespace core
