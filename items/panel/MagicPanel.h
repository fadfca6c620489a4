#pragma once
// The magic panel `magicPanel`: the item, its three current magic options, the Magic Scroll
// slot, the price and the confirm button `Magic`, which rerolls all three options. It stays
// open after an attempt.
#include <string>

#include "engine/Component.h"
#include "items/panel/EnchantPanelBase.h"

namespace items {

class MagicPanel : public engine::ComponentOf<MagicPanel, EnchantPanelBase> {
public:
    /// Parts of the panel, by name ("scrollCount" is the owned Magic Scrolls).
    static constexpr const char* magicPrice = "magicPrice";
    static constexpr const char* magicMagic1 = "magicMagic1";
    static constexpr const char* magicMagic2 = "magicMagic2";
    static constexpr const char* magicMagic3 = "magicMagic3";

    /// Shown by the detail panel's button: runs MagicSelect.
    void OnEnable() override;
    /// Draws the item into the panel and shows it.
    void MagicSelect();
    /// The confirm button: one reroll with a Magic Scroll.
    void Magic();

    /// One option line: name, " ", value and the percent sign of the kind ("" for kind 0).
    static std::string OptionLine(int kind, int value);

protected:
    std::vector<Action> Actions() override;
    std::vector<std::string> PartNames() const override;
    void Refresh(const Items& item) override;
};

}  // namespace items
