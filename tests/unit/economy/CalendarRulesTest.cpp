// The calendar's rules on dates alone: what makes a new day, which weekday event runs, when
// a cloud save may go again, and how waits read.
#include <gtest/gtest.h>

#include "run/CalendarRules.h"

namespace {

using core::DateTime;
using run::CalendarRules;

// Fixed instants go straight into the static calendar rules, so no result depends on the real
// clock. DateTime::MinValue stands for a clock that has not answered, and the day, event and cloud
// save rules must each grant nothing for it. At dereferences the result of FromParts unchecked, so
// its parts must form a real date.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *DateTime::FromParts(y, mo, d, h, mi, s); }

TEST(NewDay, ADateChangeNotTwentyFourHours) {
    struct Case {
        DateTime login, now;
        bool newDay;
        const char* why;
    };
    // The first two cases rule out counting hours: two minutes across midnight are a new day, 23
    // hours 58 minutes within one date are not. The clock that went back rules out a plain test
    // for different dates, since the date must be later.
    const Case cases[] = {
        {At(2025, 2, 28, 23, 59), At(2025, 3, 1, 0, 1), true, "two minutes across midnight"},
        {At(2025, 3, 1, 0, 1), At(2025, 3, 1, 23, 59), false, "almost a day, the same date"},
        {At(2025, 12, 31, 23, 0), At(2026, 1, 1, 1, 0), true, "into a new year"},
        {At(2025, 3, 2), At(2025, 3, 1, 12), false, "a clock that went back"},
        {DateTime::MinValue(), At(2025, 3, 1), false, "no day start yet"},
        {At(2025, 3, 1), DateTime::MinValue(), false, "the clock has not answered"},
        {At(2000, 12, 31), At(2025, 3, 1), false, "years up to 2000 are never trusted"},
    };
    for (const Case& c : cases) EXPECT_EQ(run::CalendarRules::NewDay(c.login, c.now), c.newDay) << c.why;
}

TEST(WeekdayEvents, OneEventOnFourDaysNoneOnTheOthers) {
    // 3 March 2025 was a Monday.
    struct Case {
        int day;
        run::WeekdayEvents events;
    };
    // The four initialisers follow the member order of WeekdayEvents: Monday, Wednesday, Saturday
    // and Sunday each set one. The members must keep that order for this table to mean the same.
    const Case week[] = {
        {3, {1, 0, 0, 0}}, {4, {0, 0, 0, 0}}, {5, {0, 1, 0, 0}}, {6, {0, 0, 0, 0}},
        {7, {0, 0, 0, 0}}, {8, {0, 0, 1, 0}}, {9, {0, 0, 0, 1}},
    };
    for (const Case& c : week)
        EXPECT_EQ(run::CalendarRules::Events(At(2025, 3, c.day, 12)), c.events) << "March " << c.day;
    // The minimum date falls on a Monday itself, so working out its weekday alone would switch on
    // the Monday event before the time is known.
    EXPECT_EQ(run::CalendarRules::Events(DateTime::MinValue()), run::WeekdayEvents{}) << "Monday 1 January of year 1";
}

TEST(CloudSaveWait, FromMidnightOfTheSecondDayAfterTheLastSave) {
    EXPECT_TRUE(run::CalendarRules::CloudSaveAllowed(std::nullopt, At(2025, 3, 1, 10))) << "a first save goes at once";
    EXPECT_FALSE(run::CalendarRules::CloudSaveAllowed(std::nullopt, DateTime::MinValue())) << "but not without the clock";
    const DateTime saved = At(2025, 3, 1, 10);
    EXPECT_FALSE(run::CalendarRules::CloudSaveAllowed(saved, At(2025, 3, 2, 23, 59)));
    // The hour of the last save does not count, only its date. A save at 10:00 waits 38 hours for
    // this midnight, while the one at 23:59 below waits 24 hours and one minute.
    EXPECT_TRUE(run::CalendarRules::CloudSaveAllowed(saved, At(2025, 3, 3, 0, 0)));
    const DateTime late = At(2025, 3, 1, 23, 59);
    EXPECT_FALSE(run::CalendarRules::CloudSaveAllowed(late, At(2025, 3, 2, 23, 59)));
    EXPECT_TRUE(run::CalendarRules::CloudSaveAllowed(late, At(2025, 3, 3, 0, 0)));
    const DateTime midnight = At(2025, 3, 1, 0, 0);
    EXPECT_FALSE(run::CalendarRules::CloudSaveAllowed(midnight, At(2025, 3, 2, 0, 0))) << "24 hours are not yet past";
    // A stored time that cannot be trusted is not treated like a missing one: nullopt allows the
    // save at once, this refuses it even decades later.
    EXPECT_FALSE(run::CalendarRules::CloudSaveAllowed(At(1999, 1, 1), At(2025, 3, 4))) << "an untrusted stored time";
}

TEST(StoredTimes, ReadBackExactlyOrNotAtAll) {
    const DateTime t = At(2025, 2, 28, 23, 59, 59);
    // The text keeps whole seconds, so 23:59:59 must come back equal. Text that is no time gives
    // nullopt instead of a made-up date.
    EXPECT_EQ(run::CalendarRules::ReadTimeText(run::CalendarRules::TimeText(t)), t);
    EXPECT_EQ(run::CalendarRules::ReadTimeText(""), std::nullopt);
    EXPECT_EQ(run::CalendarRules::ReadTimeText("yesterday"), std::nullopt);
}

TEST(Waits, ReadAsHoursAndMinutes) {
    // Seconds left over are dropped, not rounded, and a part that is zero is left out, as in 14h.
    // Anything below 60 seconds, negative waits included, reads as under a minute.
    EXPECT_EQ(run::CalendarRules::WaitText(5 * 3600 + 12 * 60 + 30, false), "5h 12m");
    EXPECT_EQ(run::CalendarRules::WaitText(14 * 3600, false), "14h");
    EXPECT_EQ(run::CalendarRules::WaitText(12 * 60, false), "12m");
    EXPECT_EQ(run::CalendarRules::WaitText(59, false), "under a minute");
    EXPECT_EQ(run::CalendarRules::WaitText(-5, true), "1분 미만");
    EXPECT_EQ(run::CalendarRules::WaitText(3600 + 60, true), "1시간 1분");
}

}  // namespace
