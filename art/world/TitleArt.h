#pragma once
// Pictures of the title screen and the hunting-ground shell, painted in code: the title's
// dawn landscape with a castle on the far hill ("Title/Background", 1280 x 720, the top
// third kept calm for the game's name) and the strip of grass and earth the character
// stands on ("Map/Ground", 1280 x 64).
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class TitleArt {
public:
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Background();
    static engine::Image Ground();
};

}  // namespace art
