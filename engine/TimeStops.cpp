/*
 * Keeps counted stops and stops that end at a real time in two tables, and sets the clock's time
 * scale by whether either has an entry. Changes to the tables share one pattern: note stopped(),
 * edit, then let Apply compare before and after, so the scale changes only when the first stop
 * begins or the last one ends.
 */
#include "engine/TimeStops.h"

#include "engine/Time.h"

namespace engine {

void TimeStops::Hold(std::string_view reason) {
    const bool was = stopped();
    auto it = holds_.find(reason);
    if (it == holds_.end()) holds_.emplace(std::string(reason), 1);
    else ++it->second;
    Apply(was);
}

void TimeStops::Release(std::string_view reason) {
    const bool was = stopped();
    if (auto it = holds_.find(reason); it != holds_.end()) {
        if (--it->second <= 0) holds_.erase(it);
    } else if (auto timed = timed_.find(reason); timed != timed_.end()) {
        timed_.erase(timed);
    }
    Apply(was);
}

void TimeStops::HoldFor(std::string_view reason, double seconds) {
    const bool was = stopped();
    // The end is in unscaled time, which runs on at scale 0; scaled time would stand still and the
    // hold would never end.
    const double end = clock_.unscaledTime + seconds;
    auto it = timed_.find(reason);
    if (it == timed_.end()) timed_.emplace(std::string(reason), end);
    else it->second = end;
    Apply(was);
}

int TimeStops::Count(std::string_view reason) const {
    int n = 0;
    if (auto it = holds_.find(reason); it != holds_.end()) n += it->second;
    if (timed_.find(reason) != timed_.end()) ++n;
    return n;
}

std::vector<std::string> TimeStops::reasons() const {
    std::map<std::string, bool> all;
    for (const auto& [name, count] : holds_) all[name] = true;
    for (const auto& [name, end] : timed_) all[name] = true;
    std::vector<std::string> out;
    for (const auto& [name, held] : all) out.push_back(name);
    return out;
}

void TimeStops::BeginFrame() {
    if (timed_.empty()) return;
    const bool was = stopped();
    for (auto it = timed_.begin(); it != timed_.end();) {
        if (clock_.unscaledTime + Clock::kTimeSlack >= it->second) it = timed_.erase(it);
        else ++it;
    }
    Apply(was);
}

void TimeStops::Apply(bool wasStopped) {
    const bool now = stopped();
    if (now == wasStopped) return;
    if (now) {
        // Saved only on the change from running to stopped; saving again at a second stop would
        // store 0, and time would stay stopped.
        resumeScale_ = clock_.timeScale;
        clock_.timeScale = 0.0;
    } else {
        clock_.timeScale = resumeScale_;
    }
}

}  // namespace engine
