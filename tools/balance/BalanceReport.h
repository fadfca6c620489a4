#pragma once
// Writes the balance table (docs/balance.md) from a BalanceModel and checks the targets the
// kinds are tuned to: quick first levels, 3 to 8 hits a kill, a smooth kill curve to 300;
// with the skills, their section and theirs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "BalanceModel.h"
#include "SwingDuel.h"

namespace balance {

/// One target and whether the kinds meet it.
struct BalanceCheck {
    std::string what;
    bool ok = true;
    std::string detail;  ///< the offending values, when not ok
};

/// Swings per hit of each ordinary kind, by name, as measured by SwingDuel.
using SwingTable = std::map<std::string, SwingCount>;

class SkillBalance;

class BalanceReport {
public:
    /// `swings` may be empty: the swing columns and their target then read "—". `skills`
    /// adds the skills' section and targets (none without).
    BalanceReport(const BalanceModel& model, SwingTable swings, const SkillBalance* skills = nullptr)
        : model_(model), swings_(std::move(swings)), skills_(skills) {}

    /// The whole Markdown document.
    std::string Markdown() const;
    /// The targets, each with its outcome.
    std::vector<BalanceCheck> Checks() const;

private:
    std::string Assumptions() const;
    std::string Rules() const;
    std::string RegionTables() const;
    std::string BossTable() const;
    std::string TempleTable() const;
    std::string RareSection() const;
    std::string Curve() const;
    /// Swings to kill `kind` at its own level, or empty when not measured (or lost).
    std::optional<double> SwingsToKill(const world::MonsterKind& kind) const;

    const BalanceModel& model_;
    SwingTable swings_;
    const SkillBalance* skills_ = nullptr;
};

}  // namespace balance
