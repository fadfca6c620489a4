#pragma once
// Pictures of the villages, painted in code: the four tappable buildings, the villagers and
// their speech bubble.
//   "Village/Enchant"       the blacksmith's smithy
//   "Village/Potion"        the potion shop
//   "Village/BossRaid"      the raid gate
//   "Village/GoldenTemple"  the golden temple
//   "Village/Npc_<n>"       villager n (0 smith, 1 herbalist, 2 guard, 3 elder)
//   "Village/Bubble"        the speech bubble, 440 pixels wide
//   "Village/Bubble_<w>"    the same bubble <w> pixels wide (fitted to a line)
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class VillageArt {
public:
    static void Register(engine::AssetRegistry& assets);

    static engine::Image Smithy();
    static engine::Image PotionShop();
    static engine::Image RaidGate();
    static engine::Image GoldenTemple();
    static engine::Image Villager(int look);
    /// The bubble is `width` pixels wide (kept within kBubbleMin..kBubbleMax) at 100 pixels
    /// a unit, its tail in the middle.
    static constexpr int kBubbleWidth = 440;
    static constexpr int kBubbleMin = 120;
    static constexpr int kBubbleMax = 640;
    static engine::Image Bubble(int width = kBubbleWidth);
};

}  // namespace art
