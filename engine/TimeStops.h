#pragma once
// Reasons for game time to stand still (time scale 0): a question on screen, a pause of a
// few frames when a blow lands, a wait for a service. Each reason is held and released by
// its owner; holds are counted by reason, so time runs again only when the last hold of
// every reason has ended, never because one of several ended. While nothing holds, the
// time scale is whatever the game set; a stop keeps that value and puts it back.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;

class TimeStops {
public:
    explicit TimeStops(Clock& clock) : clock_(clock) {}
    TimeStops(const TimeStops&) = delete;
    TimeStops& operator=(const TimeStops&) = delete;

    /// Adds one hold of `reason`; time stops if it was running.
    void Hold(std::string_view reason);
    /// Ends one hold of `reason` (nothing when it holds none), and its timed hold if it has
    /// one; time runs again when no reason holds any more.
    void Release(std::string_view reason);
    /// Holds `reason` until the first frame that starts `seconds` of real time from now or
    /// later. A second timed hold of the same reason moves its end, it does not add up.
    void HoldFor(std::string_view reason, double seconds);

    /// True while any reason holds.
    bool stopped() const { return !holds_.empty() || !timed_.empty(); }
    /// Holds of `reason` now (a timed hold counts one).
    int Count(std::string_view reason) const;
    /// The reasons holding now, in name order.
    std::vector<std::string> reasons() const;

    /// Called by the engine at the start of every frame: ends the timed holds that are due.
    void BeginFrame();

private:
    void Apply(bool wasStopped);

    Clock& clock_;
    std::map<std::string, int, std::less<>> holds_;
    std::map<std::string, double, std::less<>> timed_;  // reason -> real time it ends
    double resumeScale_ = 1.0;
};

}  // namespace engine
