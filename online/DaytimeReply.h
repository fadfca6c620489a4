#pragma once
// Reading the time out of a daytime server's reply. The reply is one line such as
// "60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *": the clock takes the 17 characters that
// begin right after the first space and reads them exactly as "yy-MM-dd HH:mm:ss" in UTC;
// whatever follows is ignored. A reply that begins with the date and time (no day number
// in front) is read from its start. A two-digit year from 00 to 29 is 2000 to 2029, one
// from 30 to 99 is 1930 to 1999.
#include <optional>
#include <string>
#include <string_view>

#include "core/DateTime.h"

namespace online {

struct DaytimeReading {
    /// The time read, or nothing when the reply does not hold one.
    std::optional<core::DateTime> time;
    /// Why not, for the log ("reply too short: ..."); the reply's text is quoted with
    /// unprintable bytes replaced, so it is safe to log and show.
    std::string error;
};

/// Reads a whole daytime reply (not empty).
DaytimeReading ReadDaytimeReply(std::string_view reply);

/// The year a two-digit year stands for.
int FullYearOf(int twoDigitYear);

}  // namespace online
