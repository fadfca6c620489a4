#pragma once
// Procedural icons of the worn gear: weapons, shields, armour, helmets, gloves and boots,
// 64 x 64 pixels, coloured by tier (icon number 1 to 7; weapons have 14 icons).
#include "engine/assets/Image.h"

namespace art {

/// Paints the icons of item types 3 to 8.
class EquipmentIcons {
public:
    static constexpr int kSize = 64;

    /// A sword of icon 1 to 14 (4 is a halberd, 11 a drumstick on a bone).
    static engine::Image Weapon(int icon, float detail = 1.0f);
    static engine::Image Shield(int tier, float detail = 1.0f);
    static engine::Image Armor(int tier, float detail = 1.0f);
    static engine::Image Helmet(int tier, float detail = 1.0f);
    static engine::Image Gloves(int tier, float detail = 1.0f);
    static engine::Image Shoes(int tier, float detail = 1.0f);
};

}  // namespace art
