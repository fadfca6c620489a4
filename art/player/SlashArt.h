#pragma once
// The pictures of a sword swing's slash: a crescent of light sweeping from above the
// shoulder down in front of the character, in four frames (the leading edge coming in, the
// whole arc at the moment the blade cuts, its tail, its last glow). Each picture is
// 1.3 x 1.0 world units, the size of the sword's hit box, so that what is drawn is what
// hits: a monster inside the arc is struck.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class SlashArt {
public:
    /// Frames of the slash.
    static constexpr int kFrames = 4;
    /// Size of a frame, world units (the hit box's size).
    static constexpr float kWidth = 1.3f, kHeight = 1.0f;

    /// Registers "Player/Slash_0" to "Player/Slash_3".
    static void Register(engine::AssetRegistry& assets);
    /// Frame `frame` (0 to 3).
    static engine::Image Frame(int frame);
};

}  // namespace art
