#include "server/DaytimeLine.h"

#include <cstdio>

namespace server {

std::string DaytimeLine(std::chrono::system_clock::time_point utc) {
    using namespace std::chrono;
    const sys_days day = floor<days>(utc);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(utc - day)};
    // The modified Julian day counts from 17 November 1858.
    const long long julian = (day - sys_days{year{1858} / November / 17}).count();
    // Standard time (00), no leap second announced (0), healthy (0), nothing sent early (0.0).
    char line[96];
    std::snprintf(line, sizeof line, "%05lld %02d-%02u-%02u %02lld:%02lld:%02lld 00 0 0 0.0 UTC(NIST) *\n", julian,
                  (static_cast<int>(date.year()) % 100 + 100) % 100, static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<long long>(time.hours().count()),
                  static_cast<long long>(time.minutes().count()), static_cast<long long>(time.seconds().count()));
    return line;
}

}  // namespace server
