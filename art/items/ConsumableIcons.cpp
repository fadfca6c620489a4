/*
 * Paints scrolls, potions and the placeholder tile on the 64x64 drawing grid. The icon number
 * decides everything: for a scroll it picks the seal's colour and emblem, for a potion it is split
 * into a colour and a size. Scroll and Potion bring their own colours instead of a tier palette,
 * so they add a fixed dark outline themselves before taking the image. Shapes are laid from back
 * to front, which makes the order of the calls matter.
 */
#include "art/items/ConsumableIcons.h"

#include <cmath>
#include <numbers>

#include "art/items/EquipmentIcons.h"
#include "art/items/ItemIconPalette.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

/// Seal colour of each scroll icon: return, three enchant strengths, dark, steel, gold,
/// power, magic, plus.
Color SealColor(int icon) {
    switch (icon) {
        case 1: return Paint::Rgb(0x3fae49);
        case 2: return Paint::Rgb(0x7cc8ff);
        case 3: return Paint::Rgb(0x3f86e0);
        case 4: return Paint::Rgb(0x3a48b8);
        case 5: return Paint::Rgb(0x3a2048);
        case 6: return Paint::Rgb(0x8d99a6);
        case 7: return Paint::Rgb(0xe6b530);
        case 8: return Paint::Rgb(0xe0452c);
        case 9: return Paint::Rgb(0xa15be8);
        // Icon 10 has no case of its own and lands here, together with any number outside the
        // list.
        default: return Paint::Rgb(0x2fc9c0);
    }
}

void Star(Paint& p, float cx, float cy, float r, Color color) {
    // Four tips at distance r alternate with inner corners a quarter of r out along both axes,
    // which gives a thin, sparkling star.
    p.Polygon({{cx, cy - r},
               {cx + r * 0.25f, cy - r * 0.25f},
               {cx + r, cy},
               {cx + r * 0.25f, cy + r * 0.25f},
               {cx, cy + r},
               {cx - r * 0.25f, cy + r * 0.25f},
               {cx - r, cy},
               {cx - r * 0.25f, cy - r * 0.25f}},
              color);
}

}  // namespace

engine::Image ConsumableIcons::Scroll(int icon, float detail) {
    Paint p = IconCanvas(detail);
    // Icon 5 alone swaps paper, rolls and ink for dark tones; all other scrolls share the same
    // parchment.
    const bool dark = icon == 5;
    const Color paper = dark ? Paint::Rgb(0x5b4a6a) : Paint::Rgb(0xf3e4bb);
    const Color paperShade = dark ? Paint::Rgb(0x2e2238) : Paint::Rgb(0xd6bb84);
    const Color roll = dark ? Paint::Rgb(0x241a2c) : Paint::Rgb(0xb8925a);
    // The sheet runs from y = 12 to 52, and the rolls are centred on exactly those edges, so
    // painting them afterwards hides the sheet's ends.
    p.Rect(14, 12, 36, 40, Brush::Vertical(paper, paperShade));
    p.Ellipse(32, 12, 21, 5, Brush::Vertical(Paint::Shade(roll, 0.3f), roll));
    p.Ellipse(32, 52, 21, 5, Brush::Vertical(Paint::Shade(roll, 0.3f), roll));
    const Color ink = dark ? Paint::Rgb(0xb69ad0) : Paint::Rgb(0x8a6a3a);
    for (float y : {20.0f, 25.0f, 30.0f}) p.Line(19, y, 45, y, 1.2f, Paint::WithAlpha(ink, 0.8f));
    const Color seal = SealColor(icon);
    p.Circle(32, 41, 7, Brush::Vertical(Paint::Shade(seal, 0.35f), seal))
        .CircleOutline(32, 41, 7, 1.2f, Paint::Shade(seal, -0.5f));
    // Only icons 10, 8 and 1 carry an emblem, centred near the seal's middle at (32, 41); the
    // others are told apart by the seal's colour.
    if (icon == 10) p.Rect(31, 37, 2, 8, Color::White()).Rect(28, 40, 8, 2, Color::White());
    if (icon == 8) Star(p, 32, 41, 5, Paint::Rgb(0xfff0a0));
    if (icon == 1) p.Polygon({{28, 42}, {32, 37}, {36, 42}, {34, 42}, {34, 45}, {30, 45}, {30, 42}}, Color::White());
    p.Outline(Paint::WithAlpha(Paint::Rgb(0x2a1a0a), 0.9f), 1.5f);
    return p.Take();
}

engine::Image ConsumableIcons::Potion(int icon, float detail) {
    Paint p = IconCanvas(detail);
    const bool hp = icon % 2 == 1;
    // Each size covers two icons, the odd one red and the even one blue. Integer division pairs
    // them: 11 gives 12 / 2 = 6, and 12 gives 13 / 2 = 6 as well.
    const int size = (icon + 1) / 2;  // 1 small ... 6 ultra
    const float r = 9.0f + size * 2.0f;
    // The centre follows the radius so that every flask stands on y = 58. Size 1 has r = 11 and cy
    // = 47; size 6 has r = 21 and cy = 37, with its cork starting at y = 1, so there is hardly any
    // room for a larger one.
    const float cy = 58.0f - r;
    const Color liquid = hp ? Paint::Rgb(0xe0303a) : Paint::Rgb(0x2f6fe0);
    const Color deep = Paint::Shade(liquid, -0.35f - size * 0.04f);
    const Color glass = Paint::Rgb(0xdfeef5, 0.55f);
    // The neck reaches 4 pixels into the round body and the cork 2 pixels over the neck, so no gap
    // opens at any size.
    p.Rect(27, cy - r - 10, 10, 14, glass);
    p.Rect(26, cy - r - 15, 12, 7, Paint::Rgb(0x9a6b3c));
    p.Circle(32, cy, r, glass);
    // The liquid's radius is 2.5 smaller than the glass, which leaves a pale rim around it.
    p.Circle(32, cy, r - 2.5f, Brush::Vertical(Paint::Shade(liquid, 0.25f), deep));
    p.Ellipse(32 - r * 0.35f, cy - r * 0.35f, r * 0.25f, r * 0.4f, Paint::WithAlpha(Color::White(), 0.55f));
    p.CircleOutline(32, cy, r, 1.5f, Paint::Rgb(0x9fb7c4));
    // Icons 9 to 12 get a star, and the top size, 11 and 12, a second one at the lower left.
    if (size >= 5) {
        Star(p, 32 + r * 0.9f, cy - r * 0.8f, 6, Paint::Rgb(0xffe36a));
        if (size == 6) Star(p, 32 - r * 0.95f, cy + r * 0.5f, 5, Paint::Rgb(0xffe36a));
    }
    p.Outline(Paint::WithAlpha(Paint::Rgb(0x101820), 0.9f), 1.5f);
    return p.Take();
}

engine::Image ConsumableIcons::Unknown(float detail) {
    Paint p = IconCanvas(detail);
    p.RoundedRect(6, 6, 52, 52, 10, Brush::Vertical(Paint::Rgb(0x9aa0a6), Paint::Rgb(0x5f666d)));
    p.RoundedRectOutline(6, 6, 52, 52, 10, 2, Paint::Rgb(0x33393f));
    // The question mark: an open arc, its stem and the dot.
    const Color mark = Color::White();
    const int steps = 10;
    // Ten short chords follow a circle of radius 10 around (32, 24), from angle pi to 2.4 pi. As y
    // grows downwards, the arc starts at the left, passes over the top and ends at the lower
    // right. The float factor comes first, so i / steps is never an integer division.
    for (int i = 0; i < steps; ++i) {
        const float a0 = std::numbers::pi_v<float> * (1.0f + 1.4f * i / steps),
                    a1 = std::numbers::pi_v<float> * (1.0f + 1.4f * (i + 1) / steps);
        p.Line(32 + 10 * std::cos(a0), 24 + 10 * std::sin(a0), 32 + 10 * std::cos(a1), 24 + 10 * std::sin(a1), 5, mark);
    }
    // The stem starts where the arc ends, at 1.0 + 1.4 = 2.4 pi, about (35, 33.5); changing the
    // arc's sweep means changing this angle too.
    p.Line(32 + 10 * std::cos(std::numbers::pi_v<float> * 2.4f), 24 + 10 * std::sin(std::numbers::pi_v<float> * 2.4f),
           32, 40, 5, mark);
    p.Circle(32, 48, 3.5f, mark);
    return p.Take();
}

}  // namespace art
