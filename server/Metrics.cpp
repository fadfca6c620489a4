#include "server/Metrics.h"

#include <cstdio>

namespace server {

Metrics::Metrics() : started_(std::chrono::steady_clock::now()) {}

void Metrics::Record(std::string_view route, int status, double seconds) {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(route);
    if (it == routes_.end()) it = routes_.emplace(std::string(route), Route{}).first;
    ++it->second.byStatus[status];
    ++it->second.count;
    it->second.seconds += seconds;
}

std::string Metrics::Render(std::string_view storageKind) const {
    std::string out;
    char line[256];
    const double uptime = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::snprintf(line, sizeof line, "quorvale_up{storage=\"%.*s\"} 1\nquorvale_uptime_seconds %.3f\n",
                  static_cast<int>(storageKind.size()), storageKind.data(), uptime);
    out += line;
    std::lock_guard lock(mutex_);
    for (const auto& [name, route] : routes_) {
        for (const auto& [status, count] : route.byStatus) {
            std::snprintf(line, sizeof line, "quorvale_requests_total{route=\"%s\",status=\"%d\"} %llu\n", name.c_str(),
                          status, static_cast<unsigned long long>(count));
            out += line;
        }
        std::snprintf(line, sizeof line,
                      "quorvale_request_seconds_sum{route=\"%s\"} %.6f\nquorvale_request_seconds_count{route=\"%s\"} "
                      "%llu\n",
                      name.c_str(), route.seconds, name.c_str(), static_cast<unsigned long long>(route.count));
        out += line;
    }
    return out;
}

}  // namespace server
