// Reading the time out of daytime replies: the forms servers send, the two-digit years and
// the replies that hold no time.
#include <gtest/gtest.h>

#include <string>

#include "online/DaytimeReply.h"

namespace {

struct Reading {
    std::string reply;
    const char* time;  ///< "yyyy-MM-dd HH:mm:ss", or null when the reply holds no time
};

TEST(DaytimeReply, ReadsTheDateAndTimeAfterTheFirstSpace) {
    const Reading cases[] = {
        {"60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *\n", "2025-02-28 23:59:59"},
        // As public servers send it: a line feed first, more fields, a line feed last.
        {"\n60734 25-02-28 23:59:59 00 0 0 742.8 UTC(NIST) * \n", "2025-02-28 23:59:59"},
        {"60734 25-02-28 23:59:59whatever follows", "2025-02-28 23:59:59"},
        {" 25-02-28 23:59:59", "2025-02-28 23:59:59"},
        // No day number in front: read from the start.
        {"25-02-28 23:59:59", "2025-02-28 23:59:59"},
        {"25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *\n", "2025-02-28 23:59:59"},
        {"60310 24-02-29 12:00:00", "2024-02-29 12:00:00"},
        // Two-digit years: 00 to 29 are this century, 30 to 99 the last.
        {"1 00-01-01 00:00:00", "2000-01-01 00:00:00"},
        {"1 29-12-31 23:59:59", "2029-12-31 23:59:59"},
        {"1 30-01-01 00:00:00", "1930-01-01 00:00:00"},
        {"1 99-12-31 23:59:59", "1999-12-31 23:59:59"},
        // Replies that hold no time.
        {"60734 25-02-28 23:59:5", nullptr},
        {"\r\n", nullptr},
        {"60734", nullptr},
        {"25-02-28_23:59:59", nullptr},
        {"60734 25-02-28T23:59:59", nullptr},
        {"60734 2025-02-28 23:59:59", nullptr},
        {"60734 25-2-28 23:59:599", nullptr},
        {"60734 25-02-29 00:00:00", nullptr},  // 2025 is no leap year
        {"60734 25-13-01 00:00:00", nullptr},
        {"60734 25-00-10 00:00:00", nullptr},
        {"60734 25-02-00 00:00:00", nullptr},
        {"60734 25-02-28 24:00:00", nullptr},
        {"60734 25-02-28 23:60:00", nullptr},
        {"60734 25-02-28 23:59:60", nullptr},
        {"60734 +5-02-28 23:59:59", nullptr},
    };
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.reply);
        const online::DaytimeReading got = online::ReadDaytimeReply(c.reply);
        if (c.time) {
            ASSERT_TRUE(got.time) << got.error;
            EXPECT_EQ(got.time->ToString(), c.time);
        } else {
            EXPECT_FALSE(got.time);
            EXPECT_FALSE(got.error.empty());
        }
    }
}

TEST(DaytimeReply, AReplyWithoutTimeIsQuotedSafelyInTheError) {
    const online::DaytimeReading got =
        online::ReadDaytimeReply(std::string("12 \x1b[31m\x00 evil ", 14) + std::string(200, 'x'));
    ASSERT_FALSE(got.time);
    for (unsigned char c : got.error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
    EXPECT_LT(got.error.size(), 120u);
}

}  // namespace
