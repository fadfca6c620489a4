#pragma once
// The power-up panel `powerUpPanel`: the item, the Power Scroll slot, the chance (or "Low
// Level" at the power cap), the stat gain, the price and the confirm button `PowerUp`. It
// stays open after an attempt, so power-ups can be repeated.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "items/panel/EnchantPanelBase.h"

namespace items {

class PowerUpPanel : public engine::ComponentOf<PowerUpPanel, EnchantPanelBase> {
public:
    /// Parts of the panel, by name ("scrollCount" is the owned Power Scrolls).
    static constexpr const char* powerUpPrice = "powerUpPrice";
    static constexpr const char* powerUpRate = "powerUpRate";
    static constexpr const char* powerUpStat = "powerUpStat";
    /// Colours of the rate line: a chance, and no chance ("Low Level").
    static constexpr engine::Color kChance = engine::Color::Bytes(142, 224, 142, 255);
    static constexpr engine::Color kNoChance = engine::Color::Bytes(255, 96, 96, 255);

    /// The detail panel's button: shows the panel.
    void PowerSelect();
    /// The confirm button: one attempt with a Power Scroll. It takes `pricePower`, the
    /// price the panel shows.
    void PowerUp();
    /// Chance in percent of the shown item.
    float PowerUpRate() const;

protected:
    std::vector<Action> Actions() override;
    std::vector<std::string> PartNames() const override;
    void Refresh(const Items& item) override;
};

}  // namespace items
