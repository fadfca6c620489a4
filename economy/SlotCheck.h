#pragma once
// Free room of the four bag tabs, asked by every part that gives the player an item. The
// three equipment tabs count slots (each unworn piece takes one); the use tab counts
// weight (each single scroll or potion weighs one, worn or not). Recomputed every frame.
#include <array>
#include <cstdint>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace items {
class Items;
}

namespace economy {

class SlotCheck : public engine::ComponentOf<SlotCheck>, public core::Singleton<SlotCheck> {
public:
    /// Free room of tabs 0 to 3 from the capacity values `counts` (SlotCount_0..3) and the
    /// item list (key 0, the placeholder, is skipped). May be 0 or negative.
    static std::array<std::int32_t, 4> FreeRoom(const std::vector<items::Items>& list,
                                                const std::array<std::int32_t, 4>& counts);

    /// Recomputes at once so callers in the first frame see real values.
    void Awake() override;
    /// Recomputes the four values.
    void Update() override;
    /// Reads the character record and the item list; all 0 without them.
    void Recount();

    std::int32_t slot_0 = 0;  ///< free weapon slots
    std::int32_t slot_1 = 0;  ///< free armour slots
    std::int32_t slot_2 = 0;  ///< free accessory slots
    std::int32_t slot_3 = 0;  ///< free weight of the use tab
};

}  // namespace economy
