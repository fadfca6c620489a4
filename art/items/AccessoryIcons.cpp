/*
 * Paints the icons of worn accessories on the 64x64 drawing grid. Each method takes the same path:
 * it looks up the tier's palette, opens a canvas at the wanted detail, lays shapes from back to
 * front and closes with FinishIcon. The tier mainly acts through the palette, while a few tiers
 * get shapes, sizes or gem colours of their own. The two helpers draw the stones, Gem for pendants
 * and rings, Drop for the plainer earrings.
 */
#include "art/items/AccessoryIcons.h"

#include <vector>

#include "art/items/EquipmentIcons.h"
#include "art/items/ItemIconPalette.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// A cut gem: a diamond with a light facet.
void Gem(Paint& p, float cx, float cy, float r, Color color) {
    // The radius is measured from the centre to each corner, so the stone is 2 r wide and high.
    // The white facet covers part of the upper right, and the outline comes last to keep its edge
    // crisp.
    p.Polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}},
              Brush::Vertical(Paint::Shade(color, 0.4f), color));
    p.Polygon({{cx, cy - r}, {cx + r * 0.5f, cy - r * 0.3f}, {cx, cy}}, Paint::WithAlpha(Color::White(), 0.55f));
    p.PolygonOutline({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, 1.0f, Paint::Shade(color, -0.5f));
}

/// A drop-shaped gem hanging from its top.
void Drop(Paint& p, float cx, float top, float r, Color color) {
    // The triangle's lower corners, 0.8 r to each side, fall inside the circle painted next, which
    // hides the seam. The whole drop is 2.5 r high: with r = 7 and top = 27 it ends at 44.5.
    p.Polygon({{cx, top}, {cx + r * 0.8f, top + r * 1.1f}, {cx - r * 0.8f, top + r * 1.1f}}, color);
    p.Circle(cx, top + r * 1.5f, r, Brush::Vertical(Paint::Shade(color, 0.35f), color));
    p.Circle(cx - r * 0.35f, top + r * 1.3f, r * 0.3f, Paint::WithAlpha(Color::White(), 0.6f));
}

}  // namespace

engine::Image AccessoryIcons::Cloak(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // The points run clockwise from the neck and mirror around x = 32; the lower ones alternate
    // between about 56 and 52 to make a ragged hem.
    const std::vector<Vec2> cape{{22, 10}, {42, 10}, {50, 30}, {56, 56}, {46, 52}, {38, 57},
                                 {32, 52}, {26, 57}, {18, 52}, {8, 56},  {14, 30}};
    p.Polygon(cape, Brush::Vertical(c.light, c.main));
    p.PolygonOutline(cape, 1.5f, c.dark);
    // Folds of the cloth.
    p.Line(26, 18, 20, 50, 2, Paint::WithAlpha(c.dark, 0.5f)).Line(38, 18, 44, 50, 2, Paint::WithAlpha(c.dark, 0.5f));
    p.Line(32, 20, 32, 50, 1.5f, Paint::WithAlpha(c.light, 0.6f));
    // The dark ellipse reads as the neck opening, with the clasp on top of it.
    p.Ellipse(32, 11, 13, 5, Paint::Shade(c.main, -0.35f));
    p.Circle(32, 13, 4, c.accent);
    return FinishIcon(p, c);
}

engine::Image AccessoryIcons::Earrings(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // Every shape is placed relative to x, so both earrings of the pair come out alike.
    for (float x : {20.0f, 44.0f}) {
        p.CircleOutline(x, 14, 5, 2.5f, c.main);
        p.Line(x, 19, x, 28, 2, c.light);
        if (tier == 4) {
            // The obsidian rose: petals around a centre.
            for (float dx : {-4.0f, 4.0f}) p.Circle(x + dx, 36, 5, c.main);
            // The centre follows the petals, or they would cover it.
            p.Circle(x, 32, 5, c.main).Circle(x, 36, 3.5f, c.accent);
        } else if (tier == 5) {
            p.Polygon({{x, 26},
                       {x + 3, 33},
                       {x + 10, 34},
                       {x + 4, 38},
                       {x + 6, 46},
                       {x, 41},
                       {x - 6, 46},
                       {x - 4, 38},
                       {x - 10, 34},
                       {x - 3, 33}},
                      Brush::Vertical(c.light, c.main));
        } else if (tier == 6) {
            p.Circle(x, 37, 8, Brush::Vertical(c.light, c.main)).Circle(x, 37, 4, c.accent);
        } else {
            // Tiers 1, 2, 3 and 7 come here. The drop grows with the tier, from r = 6.5 at tier 1
            // to 9.5 at tier 7, and tier 1 takes the plain main colour instead of the accent.
            Drop(p, x, 27, 6 + tier * 0.5f, tier == 1 ? c.main : c.accent);
        }
    }
    return FinishIcon(p, c);
}

engine::Image AccessoryIcons::Pendant(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // The ribbon has neither chain nor disc, so this tier is finished here and skips the rest.
    if (tier == 7) {
        // The dark knight's ribbon: two loops and two tails.
        p.Polygon({{32, 30}, {12, 18}, {12, 42}}, Brush::Vertical(c.light, c.main));
        p.Polygon({{32, 30}, {52, 18}, {52, 42}}, Brush::Vertical(c.light, c.main));
        p.Polygon({{30, 32}, {22, 58}, {28, 54}, {32, 58}}, c.main).Polygon({{34, 32}, {42, 58}, {36, 54}, {32, 58}}, c.main);
        // The knot goes on last to cover the point where loops and tails meet.
        p.Circle(32, 30, 5, c.accent);
        return FinishIcon(p, c);
    }
    p.Line(12, 6, 32, 34, 2, c.light).Line(52, 6, 32, 34, 2, c.light);
    // Beads at sixths of each chain line, leaving out both ends. For i = 3, t is 0.5 and the pair
    // sits at (22, 20) and (42, 20), halfway down.
    for (int i = 1; i < 6; ++i) {
        const float t = i / 6.0f;
        p.Circle(12 + 20 * t, 6 + 28 * t, 1.5f, c.main).Circle(52 - 20 * t, 6 + 28 * t, 1.5f, c.main);
    }
    p.Circle(32, 44, 12, Brush::Vertical(c.light, c.main)).CircleOutline(32, 44, 12, 2, c.dark);
    Gem(p, 32, 44, 7, tier == 3 ? Paint::Rgb(0x2ecc71) : c.accent);  // the emerald pendant
    return FinishIcon(p, c);
}

engine::Image AccessoryIcons::Ring(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    p.EllipseOutline(32, 40, 18, 15, 6, Brush::Vertical(c.light, c.main, 24, 56));
    p.EllipseOutline(32, 40, 18, 15, 1, c.dark);
    // The setting bridges the band and the stone. Even the smallest gem, r = 6.6 at tier 1,
    // reaches down to 23.6 and so overlaps the setting's top at 22.
    p.Rect(26, 22, 12, 6, c.main);
    // The gem grows by 0.6 a tier; at tier 7 its radius is 10.2 and its top is at 6.8, still
    // inside the icon.
    Gem(p, 32, 17, 6 + tier * 0.6f, tier == 1 ? Paint::Rgb(0x6e9a3a) : c.accent);
    return FinishIcon(p, c);
}

engine::Image AccessoryIcons::Belt(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    p.RoundedRect(3, 23, 58, 18, 3, Brush::Vertical(c.light, c.main));
    p.Line(5, 27, 59, 27, 1, Paint::WithAlpha(c.dark, 0.5f)).Line(5, 37, 59, 37, 1, Paint::WithAlpha(c.dark, 0.5f));
    for (float x : {47.0f, 54.0f}) p.Circle(x, 32, 2.2f, c.dark);
    // Only a frame is drawn, so the strap shows through the buckle and the tongue can lie across
    // it. The holes above are placed to the right, clear of the frame.
    p.RoundedRectOutline(18, 16, 22, 32, 4, 5, Brush::Vertical(c.accent, Paint::Shade(c.accent, -0.35f)));
    p.Line(23, 32, 38, 32, 3, Paint::Shade(c.accent, 0.3f));
    if (tier >= 5) p.Circle(29, 16, 3.5f, c.light);
    return FinishIcon(p, c);
}

}  // namespace art
