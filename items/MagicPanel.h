#pragma once
// The magic panel `magicPanel`: the item, its three current magic options, the Magic Scroll
// slot, the price and the confirm button `Magic`, which rerolls all three options. It stays
// open after an attempt.
#include <string>

#include "engine/Component.h"
#include "items/EnchantPanelBase.h"

namespace items {

class MagicPanel : public engine::ComponentOf<MagicPanel, EnchantPanelBase> {
public:
    /// Parts under the panel.
    static constexpr const char* magicEquip = "Window/Item";
    static constexpr const char* magicPrice = "Window/Price/Value";
    static constexpr const char* magicTitle = "Window/Options/MagicTitle";
    static constexpr const char* magicMagic1 = "Window/Options/Magic1";
    static constexpr const char* magicMagic2 = "Window/Options/Magic2";
    static constexpr const char* magicMagic3 = "Window/Options/Magic3";

    /// Shown by the detail panel's button: runs MagicSelect.
    void OnEnable() override;
    /// Draws the item into the panel and shows it.
    void MagicSelect();
    /// The confirm button: one reroll with a Magic Scroll.
    void Magic();

    /// One option line: name, " ", value and the percent sign of the kind ("" for kind 0).
    static std::string OptionLine(int kind, int value);

protected:
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
    void Refresh(const Items& item) override;
};

}  // namespace items
