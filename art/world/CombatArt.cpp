/*
 * Registers the small pictures that fights share and paints them on request. Bar draws both halves
 * of the HP bar on the same 64 x 10 canvas, so frame and fill line up when laid over each other at
 * the same spot.
 */
#include "art/world/CombatArt.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

constexpr float kBarWidthPx = 64.0f;

engine::Image Bar(engine::Color top, engine::Color bottom, bool frame, float width) {
    engine::Paint p(64, 10);
    if (frame) {
        p.RoundedRect(0, 0, 64, 10, 4, engine::Paint::Rgb(0x14101e, 0.85f));
        p.RoundedRect(1, 1, 62, 8, 3,
                      engine::Brush::Vertical(engine::Paint::Rgb(0x3a2230), engine::Paint::Rgb(0x22141c)));
    } else {
        // The same 62 x 8 area as the trough in the frame, leaving its 1 px border visible around
        // a full bar.
        p.Rect(1, 1, 62, 8, engine::Brush::Vertical(top, bottom));
        p.Rect(1, 1, 62, 2, engine::Paint::WithAlpha(engine::Color::White(), 0.35f));
    }
    engine::Image img = p.Take();
    // Scales the fixed canvas to the wanted world width: for 1.6 units, 64 / 1.6 = 40 px per unit.
    // The width must not be zero.
    img.pixelsPerUnit = kBarWidthPx / width;
    return img;
}

}  // namespace

void CombatArt::Register(engine::AssetRegistry& assets, float hpBarWidth) {
    assets.RegisterImage("Combat/HpBarBack", [hpBarWidth](const std::string&) { return Bar({}, {}, true, hpBarWidth); });
    assets.RegisterImage("Combat/HpBarFill", [hpBarWidth](const std::string&) {
        return Bar(engine::Paint::Rgb(0xff5a4a), engine::Paint::Rgb(0xc0202a), false, hpBarWidth);
    });
    assets.RegisterImage("Combat/Shadow", [](const std::string&) {
        engine::Paint p(48, 14);
        p.Ellipse(24, 7, 23, 6.5f, engine::Paint::Rgb(0x000000, 0.28f));
        engine::Image img = p.Take();
        img.pixelsPerUnit = 64.0f;
        return img;
    });
}

}  // namespace art
