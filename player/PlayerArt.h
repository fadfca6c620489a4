#pragma once
// The boy and girl pictures of the character, drawn in code: a small adventurer facing
// right, 64 x 80 pixels (0.64 x 0.8 world units), feet at the bottom edge.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace player {

class PlayerArt {
public:
    /// Registers "Player/Player_B" (boy) and "Player/Player_G" (girl).
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Boy();
    static engine::Image Girl();
};

}  // namespace player
