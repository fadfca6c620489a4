#pragma once
// Counters of one host process for the metrics endpoint: requests by route and status, time
// spent per route, and the process's uptime, as plain text ("name{labels} value" a line).
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class Metrics {
public:
    Metrics();
    /// Counts one finished request of `route` ("documents.get") that took `seconds`.
    void Record(std::string_view route, int status, double seconds);
    /// Every counter as text, for GET /metrics.
    std::string Render(std::string_view storageKind) const;

private:
    struct Route {
        std::map<int, std::uint64_t> byStatus;
        std::uint64_t count = 0;
        double seconds = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Route, std::less<>> routes_;
    std::chrono::steady_clock::time_point started_;
};

}  // namespace server
