#pragma once
// Pictures of the shop, painted in code:
//   "Shop/Coins_<n>"  the coin article n (0 to 5): a pile of coins that grows with n, the
//                     last ones with a full purse beside it
//   "Shop/Skin_<n>"   the outfits not yet for sale (0 a knight's tabard, 1 a mage's robe,
//                     2 a ranger's cloak), on a hanger
//   "Shop/Pet_<n>"    pet n's portrait on its card (1 the cream puppy with golden ears, 2 the
//                     blue dragonling, 3 the fox spirit with its flame-tipped tail)
//   "Shop/Owned"      the tick on an owned pet's cover
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class ShopArt {
public:
    static constexpr int kSize = 128;

    static void Register(engine::AssetRegistry& assets);

    static engine::Image Coins(int n);
    static engine::Image Skin(int n);
    static engine::Image Pet(int n);
    static engine::Image Owned();
};

}  // namespace art
