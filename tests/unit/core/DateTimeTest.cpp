// The calendar value of the trusted time: parts, weekdays, day steps across month and year
// ends, the text form and the ends of its range.
#include <gtest/gtest.h>

#include "core/DateTime.h"

namespace {

using core::DateTime;

TEST(DateTime, PartsWeekdaysAndTextAgree) {
    struct Case {
        int y, mo, d, h, mi, s;
        int weekday;  // 0 Sunday
        const char* text;
    };
    // The rows take in both ends of the range, the Unix epoch and a leap day in a year divisible
    // by 400.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 1, "0001-01-01 00:00:00"},        {1970, 1, 1, 0, 0, 0, 4, "1970-01-01 00:00:00"},
        {2000, 2, 29, 12, 30, 15, 2, "2000-02-29 12:30:15"}, {2025, 2, 28, 23, 59, 59, 5, "2025-02-28 23:59:59"},
        {2025, 3, 3, 0, 0, 0, 1, "2025-03-03 00:00:00"},     {9999, 12, 31, 23, 59, 59, 5, "9999-12-31 23:59:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto t = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->Year(), c.y);
        EXPECT_EQ(t->Month(), c.mo);
        EXPECT_EQ(t->Day(), c.d);
        EXPECT_EQ(t->Hour(), c.h);
        EXPECT_EQ(t->Minute(), c.mi);
        EXPECT_EQ(t->Second(), c.s);
        EXPECT_EQ(t->DayOfWeek(), c.weekday);
        EXPECT_EQ(t->ToString(), c.text);
        // Parsing gives an optional, compared with the optional built from the parts, so the text
        // must lead back to the same moment.
        EXPECT_EQ(DateTime::Parse(c.text), t);
        // The first 11 characters are the date and the space after it; what is left must be
        // midnight.
        EXPECT_EQ(t->Date().ToString().substr(11), "00:00:00");
    }
    EXPECT_EQ(DateTime::FromParts(1, 1, 1)->Ticks(), 0);
    // The tick count of the Unix epoch, in 100 ns steps since year 1.
    EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks(), 621355968000000000);
}

TEST(DateTime, InvalidDatesAndTextsAreRefused) {
    EXPECT_FALSE(DateTime::FromParts(2025, 2, 29));
    // A year divisible by 100 but not by 400 has no 29 February.
    EXPECT_FALSE(DateTime::FromParts(2100, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2025, 4, 31));
    EXPECT_FALSE(DateTime::FromParts(2025, 1, 1, 24));
    // The form is exact: the time is required, as are the plain space, the four-digit year and
    // digits throughout, and nothing may follow.
    for (const char* text :
         {"", "2025-02-28", "2025-02-28T23:59:59", "2025-02-28 23:59:59 ", "25-02-28 23:59:59", "2025-02-28 23:59:6x"})
        EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, StepsCrossMidnightMonthsAndYearsAndStopAtTheEnds) {
    const DateTime evening = *DateTime::FromParts(2025, 12, 31, 23, 59, 0);
    EXPECT_EQ(evening.AddSeconds(120).ToString(), "2026-01-01 00:01:00");
    // January takes 31 of the 60 days and February 2026 takes 28, which leaves 1 March.
    EXPECT_EQ(evening.AddDays(60).ToString(), "2026-03-01 23:59:00");
    EXPECT_EQ(evening.AddDays(-365).ToString(), "2024-12-31 23:59:00");
    EXPECT_EQ(evening.AddSeconds(120).SecondsSince(evening), 120);
    EXPECT_EQ(evening.SecondsSince(evening.AddDays(1)), -86400);
    EXPECT_LT(evening, evening.AddSeconds(1));
    EXPECT_EQ(evening.AddDays(-10'000'000), DateTime::MinValue());
    // So many seconds in ticks do not fit 64 bits; the result must stop at the end of the range
    // and not wrap round.
    EXPECT_EQ(evening.AddSeconds(INT64_MAX).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(evening.AddSeconds(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
}

}  // namespace
