#pragma once
// One bag slot: shows the item with `key` (picture, grade-tinted frame, stack count,
// "+n" enchant text, power badge, lock mark), or nothing for key 0. Its parts are links,
// by default to the children "Icon", "Count", "Enchant", "Power" (with "Power/Text") and
// "Lock"; the frame is the slot's own picture. Copies of the template link their own parts.
// A click opens the item's panel, and so does a finger held on the slot (touch screens
// have no click to spare); the mouse resting on it shows the small card of SlotTooltip,
// which goes when the mouse moves on.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/content/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace items {
class Items;
}

namespace economy {

class Slot : public engine::ComponentOf<Slot> {
public:
    /// Grade colour of `level` 0..6; white for any other number.
    static engine::Color GradeColor(int level);

    /// JSON links: "icon", "count", "enchant", "power", "powerText", "lock".
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// Redraws the slot every frame while it is shown.
    void Update() override;

    /// Redraws the slot from the item list; a key with no item becomes 0.
    void Slots();
    /// Opens the item detail panel for this slot's item (nothing for key 0), with the
    /// button groups of a bag slot.
    void Click();

    std::int32_t key = 0;     ///< list key of the shown item; 0 for an empty slot
    bool locksSw = false;     ///< the shown item is locked
    std::int32_t opened = 0;  ///< key of the last item opened from this slot

    /// Seconds a finger (or the mouse button) holds a slot before its item opens.
    static constexpr float kHoldSeconds = 0.5f;

    void OnDisable() override;

private:
    /// The card while the mouse rests; the item's panel once a press is held long enough.
    void HoverOrHold();
    engine::Link<engine::ui::Image> icon_{"Icon"}, power_{"Power"};
    engine::Link<engine::ui::Text> count_{"Count"}, enchant_{"Enchant"}, powerText_{"Power/Text"};
    engine::Link<> lock_{"Lock"};
    float hovered_ = 0.0f, held_ = 0.0f;
    bool holdDone_ = false;
};

}  // namespace economy
