#pragma once
// The character's level table: for each level 1 to 300 the experience needed for the next
// level and the level balance factor that scales attack. Pure data, no engine use.
#include <cstdint>
#include <optional>

namespace player {

class LevelTable {
public:
    /// Lowest and highest level of the table.
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 300;

    /// Experience needed at level `lv` to reach the next one: the base requirement in
    /// single precision times 1.66, truncated; 0 at level 300. Nothing outside 1 to 300.
    static std::optional<std::int64_t> ExpMax(int lv);
    /// Balance factor of attack at level `lv`; nothing outside 1 to 300.
    static std::optional<float> LvBalance(int lv);
    /// Base requirement of level `lv` (before the 1.66 factor); 0 outside the table.
    static std::int64_t BaseRequirement(int lv);
};

}  // namespace player
