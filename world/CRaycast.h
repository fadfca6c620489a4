#pragma once
// A tappable village building. When the primary touch is released over it (and not over the
// interface), the building's name says what opens: "Enchant" the bag at the blacksmith,
// "Potion" the shop's potion tab, "BossRaid" the boss raid panel, "GoldenTemple" the golden
// temple panel. Buildings sit on layer 20 with a collider.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace world {

class CRaycast : public engine::ComponentOf<CRaycast> {
public:
    /// Panel names the buildings open, as the panel manager holds them.
    static constexpr const char* kBossRaidPanel = "bossRaidPanel";
    static constexpr const char* kShopPanel = "shopPanel";
    static constexpr const char* kGoldenTemplePanel = "goldenTemplePanel";

    /// Checks this frame's releases of the primary touch.
    void Update() override;

    /// The tap test for a release at `screen` (reference pixels): true when the first
    /// layer-20 collider under the point is this building's, in which case it acts.
    bool Tap(engine::Vec2 screen);
    /// Runs the action of this building's name; false for a name with no action, or when
    /// the panel it opens is not in the scene.
    bool Act();
};

}  // namespace world
