#pragma once
// Procedural icons of scrolls (icon 1 to 10) and potions (icon 1 to 12: odd red HP, even
// blue MP, growing with the size), and the picture of an unknown item, 64 x 64 pixels.
#include "engine/assets/Image.h"

namespace art {

/// Paints the icons of item types 1 and 2 and the unknown-item picture.
class ConsumableIcons {
public:
    static engine::Image Scroll(int icon, float detail = 1.0f);
    static engine::Image Potion(int icon, float detail = 1.0f);
    /// A grey tile with a question mark, for catalogue numbers with no row.
    static engine::Image Unknown(float detail = 1.0f);
};

}  // namespace art
