#pragma once
// The special stages' map numbers, which `GameManager::eventMap` holds while one is played
// (0 otherwise). The boss raid and the golden temple are built later; until then this is
// the one place that knows their numbers.
#include <cstdint>

namespace run {

class EventMaps {
public:
    /// The golden temple and the boss raid.
    static constexpr std::int32_t kGoldenTemple = 507;
    static constexpr std::int32_t kBossRaid = 907;

    /// True for the two special stages, where a death costs nothing and "back" returns to
    /// the record's map.
    static constexpr bool IsSpecialStage(std::int32_t eventMap) {
        return eventMap == kGoldenTemple || eventMap == kBossRaid;
    }
};

}  // namespace run
