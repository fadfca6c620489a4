#pragma once
// What a field drop is (coins, a scroll or potion, a piece of equipment with its grade), how
// it looks (coin picture or catalogue icon, grade aura) and how it enters the character's
// stores when collected.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

class Item_Drop : public engine::ComponentOf<Item_Drop> {
public:
    /// Coin amounts from this size up show the coin pile instead of the spinning coin.
    static constexpr std::int32_t kPileCoins = 1000;

    /// JSON: "aura" (path of the glow child; "aura" by default), "itemNum", "coin", "level".
    void Load(const engine::ContentReader& reader) override;
    /// Shows the catalogue icon (non-coin drops) and sets up the aura for the grade.
    void Start() override;

    /// Hands the drop over: coins to the record (cap rule), scrolls and potions stacked
    /// onto an existing item or appended, equipment appended with a random enchant stat.
    /// Shows the matching information line. Does nothing when the tab has no room.
    void Plus();

    /// Picture asset shown for `itemNum` (0: none, the template's coin stays).
    static std::string IconFor(std::int32_t itemNum);

    /// The glow sprite object behind graded equipment.
    engine::Link<> aura{"aura"};
    /// Catalogue number; 0 for coins.
    std::int32_t itemNum = 0;
    /// Coin amount (coins only).
    std::int32_t coin = 0;
    /// Equipment grade 0..3 (Normal, Rare, Epik, Unique); 0 for everything else.
    std::int32_t level = 0;

private:
};

}  // namespace world
