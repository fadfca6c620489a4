#pragma once
// The grade upgrade panel `upgradePanel`: the item, the Gold Scroll slot framed in the
// item's grade colour, the chance, the stat gain of the next grade, the price and the
// confirm button `Upgrade`. It refuses to open for an item at the highest grade.
#include <string>

#include "engine/Component.h"
#include "items/EnchantPanelBase.h"

namespace items {

class UpgradePanel : public engine::ComponentOf<UpgradePanel, EnchantPanelBase> {
public:
    /// Parts under the panel.
    static constexpr const char* upgradeEquip = "Window/Item";
    static constexpr const char* upgradeScroll = "Window/Scroll";
    static constexpr const char* upgradePrice = "Window/Price/Value";
    static constexpr const char* upgradeRate = "Window/Rate";
    static constexpr const char* upgradeStat = "Window/Stat";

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
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
    void Refresh(const Items& item) override;
};

}  // namespace items
