#pragma once
// The pictures every fight shares: the monsters' HP bar (frame and fill) and the soft
// shadow under a monster.
namespace engine {
class AssetRegistry;
}

namespace art {

class CombatArt {
public:
    /// Registers "Combat/HpBarBack", "Combat/HpBarFill" and "Combat/Shadow". The bar's
    /// pictures are `hpBarWidth` world units wide.
    static void Register(engine::AssetRegistry& assets, float hpBarWidth);
};

}  // namespace art
