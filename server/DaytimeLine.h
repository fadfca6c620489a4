#pragma once
// The one line a daytime server sends: the modified Julian day, the UTC date as two-digit
// year, month and day, the UTC time, then the fields public time servers add (time-of-year
// code, leap-second and health flags, the milliseconds sent early, the source and a closing
// mark): "60734 25-02-28 23:59:59 00 0 0 0.0 UTC(NIST) *". Clients read the date and time
// that follow the first space.
#include <chrono>
#include <string>

namespace server {

/// The daytime answer for the moment `utc`, to the second, ending in a line feed.
std::string DaytimeLine(std::chrono::system_clock::time_point utc);

}  // namespace server
