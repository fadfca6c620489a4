#pragma once
// Where the parts and buttons of the item detail panel sit under its root object (the
// layout of content/prefabs/item_panel.json), and which action each button runs. Content
// may move a part by giving its field name with another path.
#include <utility>

#include "items/Option.h"

namespace items::option_layout {

/// Field name and default path of every part.
inline constexpr std::pair<const char*, const char*> kDefaultPaths[] = {
    {"panel", "ItemWindow"},
    {"itemLevel", "ItemWindow/Window/Card/ItemLevel"},
    {"itemIcon", "ItemWindow/Window/Card/ItemLevel/ItemIcon"},
    {"enchant", "ItemWindow/Window/Card/ItemLevel/Enchant"},
    {"powerIcon", "ItemWindow/Window/Card/ItemLevel/Power"},
    {"lockIcon", "ItemWindow/Window/Card/ItemLevel/Lock"},
    {"names", "ItemWindow/Window/Names"},
    {"type", "ItemWindow/Window/Lines/Type"},
    {"itemLevelText", "ItemWindow/Window/Lines/ItemLevelText"},
    {"equipmentLv", "ItemWindow/Window/Lines/EquipmentLv"},
    {"stat", "ItemWindow/Window/Lines/Stat"},
    {"count", "ItemWindow/Window/Lines/Count"},
    {"enchantLast", "ItemWindow/Window/Lines/EnchantLast"},
    {"price", "ItemWindow/Window/Lines/Price"},
    {"desc", "ItemWindow/Window/Desc"},
    {"magicTitle", "ItemWindow/Window/Magic/MagicTitle"},
    {"magic1", "ItemWindow/Window/Magic/Magic1"},
    {"magic2", "ItemWindow/Window/Magic/Magic2"},
    {"magic3", "ItemWindow/Window/Magic/Magic3"},
    {"equipButton", "ItemWindow/Window/Buttons/hidePanel2/Equip"},
    {"hidePanel0", "ItemWindow/Window/Buttons/hidePanel0"},
    {"hidePanel1", "ItemWindow/Window/Buttons/hidePanel1"},
    {"hidePanel2", "ItemWindow/Window/Buttons/hidePanel2"},
    {"hidePanel3", "ItemWindow/Window/Buttons/hidePanel3"},
    {"hidePanel4", "ItemWindow/Window/Buttons/hidePanel4"},
    {"hidePanel5", "ItemWindow/Window/Buttons/hidePanel5"},
    {"sellPanel", "sellPanel"},
    {"sellCountPanel", "sellCountPanel"},
    {"itemDestroyPanel", "itemDestroyPanel"},
    {"itemDestroyCountPanel", "itemDestroyCountPanel"},
    {"priceText_1", "sellPanel/Window/PriceText"},
    {"priceText_2", "sellCountPanel/Window/PriceText"},
    {"inputField", "sellCountPanel/Window/InputField"},
    {"inputField_2", "itemDestroyCountPanel/Window/InputField"},
    {"enchantPanel", "EnchantPanels/EnchantPanels/enchantPanel"},
    {"upgradePanel", "EnchantPanels/EnchantPanels/upgradePanel"},
    {"powerUpPanel", "EnchantPanels/EnchantPanels/powerUpPanel"},
    {"magicPanel", "EnchantPanels/EnchantPanels/magicPanel"},
};

// Buttons and the action each runs (paths under the root; a missing button is skipped).
inline constexpr std::pair<const char*, void (Option::*)()> kButtons[] = {
    {"ItemWindow/Window/Buttons/hidePanel0/Sell", &Option::SellPanel},
    {"ItemWindow/Window/Buttons/hidePanel2/Equip", &Option::Equip},
    {"ItemWindow/Window/Buttons/hidePanel2/Lock", &Option::Lock},
    {"ItemWindow/Window/Buttons/hidePanel2/UnLock", &Option::UnLock},
    {"ItemWindow/Window/Buttons/hidePanel2/Destroy", &Option::ItemDestroyPanel},
    {"ItemWindow/Window/Buttons/hidePanel3/Use", &Option::Using},
    {"ItemWindow/Window/Buttons/hidePanel3/EquipPotion", &Option::EquipPotion},
    {"ItemWindow/Window/Buttons/hidePanel3/Lock", &Option::Lock},
    {"ItemWindow/Window/Buttons/hidePanel3/UnLock", &Option::UnLock},
    {"ItemWindow/Window/Buttons/hidePanel3/Destroy", &Option::ItemDestroyPanel},
    {"ItemWindow/Window/Buttons/hidePanel4/UnEquip", &Option::UnEquip},
    {"ItemWindow/Window/Buttons/hidePanel5/Use", &Option::Using},
    {"ItemWindow/Window/Buttons/hidePanel5/Destroy", &Option::ItemDestroyPanel},
    {"ItemWindow/Window/CloseButton", &Option::ClosePanel},
    {"sellPanel/Window/SellConfirm", &Option::Sell},
    {"sellCountPanel/Window/SellConfirm", &Option::Sell},
    {"itemDestroyPanel/Window/DestroyConfirm", &Option::ItemDestroy},
    {"itemDestroyCountPanel/Window/DestroyConfirm", &Option::ItemDestroy},
};

// Buttons that show one of the improvement panels.
inline constexpr std::pair<const char*, const char*> kPanelButtons[] = {
    {"ItemWindow/Window/Buttons/hidePanel1/Enchant", "enchantPanel"},
    {"ItemWindow/Window/Buttons/hidePanel1/Upgrade", "upgradePanel"},
    {"ItemWindow/Window/Buttons/hidePanel1/PowerUp", "powerUpPanel"},
    {"ItemWindow/Window/Buttons/hidePanel1/Magic", "magicPanel"},
};


}  // namespace items::option_layout
