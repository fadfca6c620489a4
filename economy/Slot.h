#pragma once
// One bag slot: shows the item with `key` (picture, grade-tinted frame, stack count,
// "+n" enchant text, power badge, lock mark), or nothing for key 0. Child parts by name:
// "Icon", "Count", "Enchant", "Power" (with "Power/Text") and "Lock"; the frame is the
// slot's own picture.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Math.h"

namespace items {
class Items;
}

namespace economy {

class Slot : public engine::ComponentOf<Slot> {
public:
    /// Grade colour of `level` 0..6; white for any other number.
    static engine::Color GradeColor(int level);

    void Awake() override;
    void OnDestroy() override;
    /// Redraws the slot every frame while it is shown.
    void Update() override;

    /// Redraws the slot from the item list; a key with no item becomes 0.
    void Slots();
    /// Opens the item for this slot (nothing for key 0). The item detail panel is not part
    /// of the bag; until it exists the click only records the opened key.
    void Click();

    std::int32_t key = 0;     ///< list key of the shown item; 0 for an empty slot
    bool locksSw = false;     ///< the shown item is locked
    std::int32_t opened = 0;  ///< key of the last item opened from this slot

private:
    int listener_ = 0;
};

}  // namespace economy
