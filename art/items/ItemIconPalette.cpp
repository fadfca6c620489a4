#include "art/items/ItemIconPalette.h"

#include "engine/assets/Paint.h"

namespace art {
namespace {

ItemIconPalette Make(unsigned main, unsigned light, unsigned dark, unsigned accent) {
    using engine::Paint;
    return {Paint::Rgb(main), Paint::Rgb(light), Paint::Rgb(dark), Paint::Rgb(accent)};
}

}  // namespace

ItemIconPalette ItemIconPalette::Tier(int tier) {
    switch ((tier - 1 + 70) % 7 + 1) {
        case 1: return Make(0x9c6b3c, 0xd3a46e, 0x4e3017, 0x6e9a3a);   // wood, a leaf of green
        case 2: return Make(0xc8733a, 0xf4ac72, 0x6b3513, 0x3fa37a);   // copper, verdigris
        case 3: return Make(0x97a3b0, 0xe4ebf1, 0x434d58, 0x4f7fb8);   // steel
        case 4: return Make(0x3b3148, 0x8a78a6, 0x120e18, 0xb257f0);   // obsidian, violet glint
        case 5: return Make(0xb4ccd6, 0xf6fcff, 0x55737f, 0x32c2ea);   // titanium
        case 6: return Make(0xe0ae34, 0xfff1a6, 0x7d5a10, 0xf7f4ea);   // paladin gold and white
        default: return Make(0x4c1a25, 0xa23a4c, 0x100408, 0xf0323e);  // dark knight, red glow
    }
}

ItemIconPalette ItemIconPalette::Weapon(int icon) {
    switch (icon) {
        case 8: return Make(0xb2bac2, 0xf0f4f7, 0x4a3420, 0x8a5a2b);   // kukri: steel, wooden grip
        case 9: return Make(0xd8e2ee, 0xffffff, 0x3a4a6a, 0xe6b530);   // caliburn: bright blade, gold hilt
        case 10: return Make(0x9fe3ff, 0xf2fcff, 0x2f6f95, 0x5fb0e8);  // icicle
        case 11: return Make(0xc9833e, 0xf6d7a0, 0x5a3310, 0xfff5e6);  // chicken rod: roast and bone
        case 12: return Make(0xa9b0b6, 0xe9edf0, 0x3c4248, 0xd0452c);  // saw blade, red grip
        case 13: return Make(0xf3d33a, 0xfffbd0, 0x4a2c7a, 0x8e5ae8);  // thunderstorm
        case 14: return Make(0x3fbfae, 0xc9fff5, 0x184a45, 0xd94f9a);  // twist sword
        default: return Tier(icon);
    }
}

engine::Paint IconCanvas(float detail) { return engine::Paint::Detailed(64, 64, detail); }

engine::Image FinishIcon(engine::Paint& p, const ItemIconPalette& c) {
    p.Outline(engine::Paint::WithAlpha(engine::Paint::Shade(c.dark, -0.5f), 0.9f), 1.5f);
    return p.Take();
}

}  // namespace art
