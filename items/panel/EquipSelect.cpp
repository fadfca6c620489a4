/*
 * Turns a click on an equipment position into an opened detail panel. The digits in the object's
 * name give the position, the position gives an equipment type, and the worn record of that type
 * supplies the key passed to Option.
 */
#include "items/panel/EquipSelect.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "items/ItemType.h"
#include "items/WornItems.h"
#include "items/panel/Equipment.h"
#include "items/panel/Option.h"
#include "persistence/ItemDatabase.h"

namespace items {

void EquipSelect::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener(*this, [this] { Click(); });
}

int EquipSelect::Position() const {
    std::string digits;
    for (char c : gameObject().name())
        if (c >= '0' && c <= '9') digits += c;
    // Four digits at most keep std::stoi within int range; "Equip_12" yields 12, which Click then
    // rejects.
    if (digits.empty() || digits.size() > 4) return -1;
    return std::stoi(digits);
}

void EquipSelect::Click() {
    const int p = Position();
    const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    Option* panel = Option::Instance();
    if (p < 0 || p >= Equipment::kPositions || !store || !panel) return;
    const Items* worn = WornItem(store->itemList, ItemType::OfEquipmentSlot(p));
    if (worn) panel->Setting(worn->key);
}

}  // namespace items
