#pragma once
// Procedural icons of cloaks, earrings, pendants, rings and belts, 64 x 64 pixels,
// coloured by tier (icon number 1 to 7).
#include "engine/assets/Image.h"

namespace art {

/// Paints the icons of item types 9 to 13.
class AccessoryIcons {
public:
    static engine::Image Cloak(int tier, float detail = 1.0f);
    static engine::Image Earrings(int tier, float detail = 1.0f);
    static engine::Image Pendant(int tier, float detail = 1.0f);
    static engine::Image Ring(int tier, float detail = 1.0f);
    static engine::Image Belt(int tier, float detail = 1.0f);
};

}  // namespace art
