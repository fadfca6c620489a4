#pragma once
// One bag tab: the kind comes from the object's name ("Weapon", "Armor", "Acc", "Use"),
// which fixes the item types shown and how many slot objects it makes. It fills its slots
// from the item list in list order; a worn item takes no slot and goes to the equipment
// view instead. The slot container is the first child of the first child; the slot
// template is the link "slot" (the child "SlotTemplate" by default).
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "items/panel/BagView.h"

namespace engine {
class GameObject;
}

namespace economy {

class Slot;

class Inventory : public engine::ComponentOf<Inventory>, public items::BagTab {
public:
    /// Number of slot objects of the use tab (its limit is weight, not slots).
    static constexpr int kUseSlots = 60;

    /// Builds the tab on its first activation, then fills it.
    /// JSON: "slot" (a link to the slot template).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    /// The keyboard focus goes to the first slot once the tab is in view.
    void OnEnable() override;
    /// The tab must refill when it is next shown.
    void OnDisable() override;
    /// Refills once after becoming visible, and puts the focus on the first slot.
    void Update() override;

    /// Refills the slots from the item list (ignored while the tab or the bag is hidden,
    /// unless the tab has not filled yet).
    void Inventorys();
    /// Inventorys, for the item panels.
    void Refill() override { Inventorys(); }
    /// Adds `count` empty slot objects.
    void InputSlot(int count);
    /// The tab's slots in order.
    const std::vector<engine::Ref<Slot>>& Slots() const { return slots_; }

    engine::Ref<engine::GameObject> panel;  ///< container of the slot objects
    engine::Link<> slot{"SlotTemplate"};    ///< template copied for each slot
    int type_S = 0, type_E = 0;             ///< first and last item type shown
    int tabId = -1;                         ///< 0..3 from the object name; -1 for another
    bool firstSw = true;                    ///< true until the first fill
    bool sw = true;                         ///< refill when next shown

private:
    void Build();
    bool built_ = false;
    bool focusFirst_ = false;
    std::vector<engine::Ref<Slot>> slots_;
};

}  // namespace economy
