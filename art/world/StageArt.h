#pragma once
// The pictures of the boss raid and golden temple panels and of the stage countdown,
// painted in code (an art pack replaces any of them by name):
//   "UI/Stage/Lock"        the padlock of a stage not open yet
//   "UI/Stage/Clear"       the golden seal of a stage done for today
//   "UI/Stage/Hourglass"   the countdown's icon
//   "UI/Stage/Raid"        the raid panel's crest: crossed swords over a shield
//   "UI/Stage/Temple_<n>"  the picture of temple stage n (0 to 2): its treasure hall
// The temple map's and the arena's own pictures are TempleArt's and ArenaArt's.
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class StageArt {
public:
    /// Registers these pictures and the temple map's and the arena's.
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Lock();
    static engine::Image Clear();
    static engine::Image Hourglass();
    static engine::Image Raid();
    /// Temple stage `stage` (0 to 2; others paint stage 0).
    static engine::Image Temple(int stage);
};

}  // namespace art
