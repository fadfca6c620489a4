#pragma once
// Pictures of the hunting grounds' terrain, painted in code: the ground strip and the
// floating floors of each region, and the portal.
//   "Map/Ground_<region>"             a 10-unit stretch of the lowest floor
//   "Map/Floor_<region>_<tenths>"     a floor <tenths>/10 units wide
//   "Map/Portal"                      the portal's glowing gate
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class MapArt {
public:
    /// Pixels per world unit of every terrain picture (the camera's scale, so nothing is
    /// scaled when drawn).
    static constexpr float kPixelsPerUnit = 100.0f;
    /// Width of one ground piece, world units.
    static constexpr float kGroundPiece = 10.0f;

    static void Register(engine::AssetRegistry& assets);

    static engine::Image Ground(int region);
    /// A floor `width` units wide.
    static engine::Image Floor(int region, float width);
    static engine::Image Portal();
};

}  // namespace art
