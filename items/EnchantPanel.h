#pragma once
// The enchant panel `enchantPanel`: the item with its enchant room, the six scroll slots
// (with the owned count and, for the enchant scrolls, the rate), the price of one attempt
// and the confirm button `Enchant`. The choice itself lives on the panel's ScrollSelect.
#include <string>

#include "engine/Component.h"
#include "items/EnchantPanelBase.h"

namespace items {

class EnchantPanel : public engine::ComponentOf<EnchantPanel, EnchantPanelBase> {
public:
    /// Text parts under the panel.
    static constexpr const char* enchantPrice = "Window/Price/Value";
    static constexpr const char* enchantRate_30 = "Window/Scrolls/Scroll30/Rate";
    static constexpr const char* enchantRate_60 = "Window/Scrolls/Scroll60/Rate";
    static constexpr const char* enchantRate_90 = "Window/Scrolls/Scroll90/Rate";
    static constexpr const char* enchantLast = "Window/EnchantLast";

    /// The detail panel's enchant button: shows the panel.
    void EnchantScrollSelect();
    /// The confirm button: one attempt on the item shown in the detail panel with the
    /// chosen scrolls; the choice is cleared afterwards in every case.
    void Enchant();
    /// The back button: clears the choice and hides the panel.
    void Back() override;

protected:
    std::vector<std::pair<std::string, std::function<void()>>> Buttons() override;
    void Refresh(const Items& item) override;
};

}  // namespace items
