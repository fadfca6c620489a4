#pragma once
// A calendar date and time of day with no time zone, counted in ticks of 100 ns since
// 1 January of year 1, 00:00:00 (proleptic Gregorian calendar). The trusted time of the
// network clock is one of these; the calendar rules compare, split and step them.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// 31 December 9999, 23:59:59.9999999: the largest value.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// 1 January of year 1, 00:00:00: the smallest value, and the default.
    constexpr DateTime() = default;
    static constexpr DateTime MinValue() { return DateTime(); }
    /// The value of `ticks` (100 ns steps since MinValue), clamped to the calendar's range.
    static constexpr DateTime FromTicks(std::int64_t ticks) {
        return DateTime(ticks < 0 ? 0 : ticks > kMaxTicks ? kMaxTicks : ticks);
    }
    /// A valid calendar date (year 1 to 9999) and time of day, or nothing.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// Reads the text form of ToString ("2025-02-28 23:59:59"), or nothing.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    /// 1 to 12.
    int Month() const;
    /// 1 to 31.
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    /// 0 Sunday, 1 Monday … 6 Saturday.
    int DayOfWeek() const;
    /// The same day at 00:00:00.
    DateTime Date() const;

    /// Steps by whole seconds or days; the result is clamped to the calendar's range.
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(std::int64_t days) const;
    /// Whole seconds from `earlier` to this value (negative when `earlier` is later).
    std::int64_t SecondsSince(DateTime earlier) const;

    /// "yyyy-MM-dd HH:mm:ss", e.g. "2025-02-28 23:59:59".
    std::string ToString() const;

    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    constexpr explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace core
