#pragma once
// The item icons: registers a procedural picture for every item type and icon number
// under the catalogue's asset names ("Item/Weapon/Weapon_01" ... "Item/Belt/Belt_07"),
// plus "Item/Unknown". A picture file of the same name (an art pack) still wins.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace items {

/// Registers the icon generators with `assets`.
void RegisterItemIcons(engine::AssetRegistry& assets);

/// The icon of item type 1 to 13 and icon number, 64 x 64 units painted at `detail` pixels
/// a unit (the unknown-item picture for anything else).
engine::Image PaintItemIcon(int type, int iconNum, float detail = 1.0f);

}  // namespace items
