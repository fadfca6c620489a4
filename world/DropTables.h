#pragma once
// The drop tables of the hunting grounds, each a fixed list of drop rolls, reachable by
// name: "DropEquip_<n>" for ordinary monsters, "DropBoss_<n>" for bosses.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace world {

class Monster;

/// One roll of a table: catalogue number (0 coins) and base chance in chance points.
struct DropRoll {
    std::int32_t itemNum = 0;
    float rate = 0.0f;
};

class DropTables {
public:
    /// The rolls of the table named `name`, in order; null for an unknown name.
    static const std::vector<DropRoll>* Find(std::string_view name);
    /// Runs the table named `name` on `monster` (one DropItem per roll). False, with one log
    /// line per unknown name, when there is no such table.
    static bool Run(std::string_view name, Monster& monster);
};

}  // namespace world
