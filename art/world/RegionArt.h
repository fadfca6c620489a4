#pragma once
// The ten region backgrounds, painted in code at 1280 x 720: the loading screen shows the
// one of the region being entered and the hunting-ground shell uses it as its backdrop.
// Region 1 green meadows, 2 desert, 3 snowy peaks, 4 marsh, 5 golden ruins, 6 volcano,
// 7 crystal caves, 8 sky islands, 9 the dark castle, 10 the starry abyss.
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class RegionArt {
public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    /// Asset name of region `region`'s picture (1 to 10): "Background/Region_<region>".
    static std::string Name(int region);
    /// Registers the ten pictures.
    static void Register(engine::AssetRegistry& assets);
    /// Paints region `region` (1 to 10; anything else paints region 1).
    static engine::Image Paint(int region);

private:
    static engine::Image Meadow();
    static engine::Image Desert();
    static engine::Image Snow();
    static engine::Image Marsh();
    static engine::Image Ruins();
    static engine::Image Volcano();
    static engine::Image Crystal();
    static engine::Image SkyIslands();
    static engine::Image Castle();
    static engine::Image Abyss();
};

}  // namespace art
