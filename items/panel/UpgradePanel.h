#pragma once
// The grade upgrade panel `upgradePanel`: the item, the Gold Scroll slot framed in the
// item's grade colour, the chance, the stat gain of the next grade, the price and the
// confirm button `Upgrade`. It refuses to open for an item at the highest grade.
#include <string>

#include "engine/Component.h"
#include "items/panel/EnchantPanelBase.h"

namespace items {

class UpgradePanel : public engine::ComponentOf<UpgradePanel, EnchantPanelBase> {
public:
    /// Parts of the panel, by name ("scrollCount" is the owned Gold Scrolls).
    static constexpr const char* upgradeScroll = "upgradeScroll";
    static constexpr const char* upgradePrice = "upgradePrice";
    static constexpr const char* upgradeRate = "upgradeRate";
    static constexpr const char* upgradeStat = "upgradeStat";

    /// Shown by the detail panel's button: runs UpgradeSelect.
    void OnEnable() override;

    /// Opens the panel, or, for an item at the highest grade, the notice "levelMax" and the
    /// panel stays hidden. Tints the scroll frame with the item's grade colour.
    void UpgradeSelect();
    /// The confirm button: one attempt with a Gold Scroll.
    void Upgrade();
    /// Chance in percent of the shown item (with the gold event).
    float UpgradeRate() const;
    /// Stat gain of the shown item's next grade.
    int UpgradeStat() const;

protected:
    std::vector<Action> Actions() override;
    std::vector<std::string> PartNames() const override;
    void Refresh(const Items& item) override;
};

}  // namespace items
