#pragma once
// The capacity line of the shown bag tab (used room / capacity, coloured by how much is
// left), the warning mark shown while any tab is full, and the purchase of more room with
// gems: +5 slots for an equipment tab up to slotMax, +50 weight for the use tab up to
// weightMax.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace economy {

class SlotPanel : public engine::ComponentOf<SlotPanel>, public core::Singleton<SlotPanel> {
public:
    /// Gems asked for the next step of tab `id` at capacity `nowSlot`: tabs 0..2
    /// nowSlot x 10 - 150, tab 3 (nowSlot - 300) / 50 x 50 + 50 (integer division).
    static std::int32_t Price(int id, std::int32_t nowSlot);
    /// Room added by one purchase: 5 slots, or 50 weight for tab 3.
    static std::int32_t Step(int id);
    /// Notice key of a purchase of tab `id` at `nowSlot` with `cash` gems and the ceilings:
    /// "buySuccess", "notEnoughGem" (price above cash) or "slotFull".
    static std::string BuyResult(int id, std::int32_t nowSlot, std::int32_t cash, std::int32_t slotMax,
                                 std::int32_t weightMax);
    /// Colour of the capacity line: white while nowSlot / 2 < emptySlot, orange while
    /// emptySlot >= 1, else red.
    static engine::Color WeightColor(std::int32_t nowSlot, std::int32_t emptySlot);
    /// Capacity line: "<used>/<capacity>", with "무게 " / "KG " before it on tab 3.
    static std::string WeightText(int id, std::int32_t nowSlot, std::int32_t emptySlot, bool korean);

    /// JSON links: "red", "weight", "slotPanel", "cost", "count", "buyButton", "openButton".
    void Load(const engine::ContentReader& reader) override;
    void Start() override;
    /// The capacity line, the warning mark and, while shown, the purchase panel's texts.
    void Update() override;

    /// Capacity value of tab `id` (SlotCount_<id>); 0 for another number.
    std::int32_t Slot(int id) const;
    /// Free room of tab `id` (SlotCheck); 0 for another number.
    std::int32_t SlotEmpty(int id) const;
    /// Shows the purchase panel.
    void WeightSlotOpen();
    /// Buys one step of room for the current tab, or refuses with a notice; hides the
    /// purchase panel and commits the record in every case.
    void WeightBuy();
    /// Applies a bought step to tab `id`: saves the new capacity and, for tabs 0..2, adds
    /// five slot objects to the tab.
    void SlotSave(int id);

    int id = 0;                       ///< current tab
    std::int32_t nowSlot = 0;         ///< capacity of the current tab
    std::int32_t emptySlot = 0;       ///< free room of the current tab
    std::int32_t nowSlotCheck = 0;    ///< scratch while checking all tabs
    std::int32_t emptySlotCheck = 0;  ///< scratch while checking all tabs
    bool redShown = false;            ///< the warning mark is shown

    static constexpr engine::Color kWhite = engine::Color::Bytes(255, 255, 255);
    static constexpr engine::Color kOrange = engine::Color::Bytes(255, 125, 0);
    static constexpr engine::Color kRed = engine::Color::Bytes(255, 0, 0);

private:
    engine::Link<> red_{"red"}, slotPanel_{"slotPanel"};
    engine::Link<engine::ui::Text> weight_{"weight"}, cost_{"cost"}, count_{"count"};
    engine::Link<engine::ui::Button> buyButton_{"buyButton"}, openButton_{"openButton"};
};

}  // namespace economy
