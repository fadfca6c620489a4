#pragma once
// The golden temple map's pictures, painted in code: a treasure hall rather than the
// desert outside it.
//   "Background/GoldenTemple"       the hall behind the map (1280 x 720): columns, lamps,
//                                   a door of light and heaps of gold
//   "Map/Ground_Temple"             a 10-unit stretch of its gilded floor
//   "Map/Floor_Temple_<tenths>"     a gold slab <tenths>/10 units wide
//   "Temple/CoinHeap", "Temple/Chest", "Temple/Brazier"   what stands about on the floor
// Terrain and props are 100 px a unit like the other maps' pictures.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class TempleArt {
public:
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Background();
    static engine::Image Ground();
    /// A slab `width` units wide.
    static engine::Image Floor(float width);
    static engine::Image CoinHeap();
    static engine::Image Chest();
    static engine::Image Brazier();
};

}  // namespace art
