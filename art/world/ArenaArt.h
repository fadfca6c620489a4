#pragma once
// The boss arena's pictures, painted in code: a colosseum at dusk, built for one fight.
//   "Background/BossArena"        the arena behind the map (1280 x 720): tiers of stone seats
//                                 full of watchers, banners, torches and a burning sky
//   "Map/Ground_Arena"            a 10-unit stretch of its sand floor and stone rim
//   "Map/Floor_Arena_<tenths>"    a stone ledge <tenths>/10 units wide, bound in iron
//   "Arena/Torch"                 a torch standing at the foot of the wall
// Terrain and props are 100 px a unit like the other maps' pictures.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class ArenaArt {
public:
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Background();
    static engine::Image Ground();
    /// A ledge `width` units wide.
    static engine::Image Floor(float width);
    static engine::Image Torch();
};

}  // namespace art
