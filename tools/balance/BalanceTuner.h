#pragma once
// Recomputes the tuned values of a kinds file (attack, HP, experience, coins, drop table of
// every kind and boss) from the balance rules, keeping names, levels, looks, speeds, sounds
// and boss attacks as they are. The rules are written out in docs/balance.md.
#include <string>

#include <nlohmann/json.hpp>

#include "BalanceModel.h"

namespace balance {

class BalanceTuner {
public:
    explicit BalanceTuner(const BalanceModel& model) : model_(model) {}

    /// The kinds document with its tuned values replaced (same key order).
    nlohmann::ordered_json Retune(const nlohmann::ordered_json& doc) const;
    /// The document as the game keeps it: one kind a line.
    static std::string Format(const nlohmann::ordered_json& doc);

    /// Target kills per level at character level `lv`: 2 + 0.058 × lv^1.5.
    static double TargetKills(int lv);

private:
    const BalanceModel& model_;
};

}  // namespace balance
