#pragma once
// The game's test for a state that cannot happen, run on the state dump at every checkpoint
// of a recorded play; each finding makes a bug report. Only what no rule of the game allows
// counts: coins, gems or dice below zero, a character's level outside 1 to 300, a position,
// speed or HP that is not a finite number (the dump shows those as null), two items of the
// list under one key, a stack of items below zero.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace flow {

class StateCheck {
public:
    static constexpr int kMaxLevel = 300;

    /// Every problem found in `state` (a whole state dump), in words naming the path.
    static std::vector<std::string> Problems(const nlohmann::json& state);
};

}  // namespace flow
