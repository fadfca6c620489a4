#pragma once
// The enchant panel `enchantPanel`: the item with its enchant room, the six scroll slots
// (with the owned count and, for the enchant scrolls, the rate), the price of one attempt
// and the confirm button `Enchant`. The choice itself lives on the panel's ScrollSelect.
#include <string>

#include "engine/Component.h"
#include "items/panel/EnchantPanelBase.h"

namespace items {

class EnchantPanel : public engine::ComponentOf<EnchantPanel, EnchantPanelBase> {
public:
    /// Text parts of the panel, by name; "count_<slot>" is each scroll slot's owned count.
    static constexpr const char* enchantPrice = "enchantPrice";
    static constexpr const char* enchantRate_30 = "enchantRate_30";
    static constexpr const char* enchantRate_60 = "enchantRate_60";
    static constexpr const char* enchantRate_90 = "enchantRate_90";
    static constexpr const char* enchantLast = "enchantLast";

    /// The detail panel's enchant button: shows the panel.
    void EnchantScrollSelect();
    /// The confirm button: one attempt on the item shown in the detail panel with the
    /// chosen scrolls; the choice is cleared afterwards in every case.
    void Enchant();
    /// The back button: clears the choice and hides the panel.
    void Back() override;

protected:
    std::vector<Action> Actions() override;
    std::vector<std::string> PartNames() const override;
    void Refresh(const Items& item) override;
};

}  // namespace items
