#pragma once
// The analytics service as the game sees it: named events with named whole-number or text
// parameters. Logging an event never waits; where and when it is delivered is the
// backend's business.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// One named parameter of an event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, std::string> value;
};

/// An analytics backend.
class Analytics {
public:
    /// The standard level-up event and its parameters.
    static constexpr const char* kLevelUp = "level_up";
    static constexpr const char* kCharacter = "character";
    static constexpr const char* kLevel = "level";

    virtual ~Analytics() = default;
    /// Queues one event; returns at once.
    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
    /// Blocks until every event logged so far has been delivered or dropped (shutdown, tests).
    virtual void Flush() = 0;
};

}  // namespace platform
