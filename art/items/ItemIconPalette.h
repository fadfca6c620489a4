#pragma once
// Colours of the procedural item icons: one palette per equipment tier (wood, copper,
// steel, obsidian, titanium, paladin, dark knight) and one per extra weapon.
#include "engine/Math.h"

namespace engine {
struct Image;
class Paint;
}  // namespace engine

namespace art {

/// Four colours an icon is painted with.
struct ItemIconPalette {
    engine::Color main;    ///< body of the item
    engine::Color light;   ///< highlights and edges catching light
    engine::Color dark;    ///< shadows and the outline
    engine::Color accent;  ///< gems, trims, emblems

    /// Palette of equipment tier 1 (wood) to 7 (dark knight); other numbers wrap.
    static ItemIconPalette Tier(int tier);
    /// Palette of weapon icon 1 to 14: tiers for 1 to 7, the weapon's own colours after.
    static ItemIconPalette Weapon(int icon);
};

/// A blank 64 x 64 icon to paint on, `detail` picture pixels a unit.
engine::Paint IconCanvas(float detail = 1.0f);
/// Draws the icon's dark outline around everything painted and hands the picture over.
engine::Image FinishIcon(engine::Paint& p, const ItemIconPalette& c);

}  // namespace art
