#pragma once
// Writes the balance table (docs/balance.md) from a BalanceModel and checks the targets the
// kinds are tuned to: quick first levels, 3 to 8 hits a kill, a smooth kill curve to 300.
#include <string>
#include <vector>

#include "BalanceModel.h"

namespace balance {

/// One target and whether the kinds meet it.
struct BalanceCheck {
    std::string what;
    bool ok = true;
    std::string detail;  ///< the offending values, when not ok
};

class BalanceReport {
public:
    explicit BalanceReport(const BalanceModel& model) : model_(model) {}

    /// The whole Markdown document.
    std::string Markdown() const;
    /// The targets, each with its outcome.
    std::vector<BalanceCheck> Checks() const;

private:
    std::string Assumptions() const;
    std::string Rules() const;
    std::string RegionTables() const;
    std::string BossTable() const;
    std::string RareSection() const;
    std::string Curve() const;

    const BalanceModel& model_;
};

}  // namespace balance
