/*
 * Paints weapons, shields and armour pieces on the 64x64 drawing grid. Weapons are coloured by
 * icon number, the other pieces by tier, and every picture goes from palette to canvas to shapes
 * to FinishIcon. Most weapons are one parametric sword: Weapon fills a BladeShape and Sword turns
 * it into an outline, using coordinates that run along and across the diagonal and are mapped to
 * pixels by At. The armour pieces are fixed shapes to which higher tiers add ornaments. Later
 * shapes cover earlier ones throughout.
 */
#include "art/items/EquipmentIcons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "art/items/ItemIconPalette.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// How a blade is shaped, in pixels along and across the sword's diagonal.
struct BladeShape {
    // Weapon fills these fields by position, so their order is part of the meaning of its tables;
    // values left out at the end keep the defaults given here.
    float length = 40;    ///< guard to tip
    float halfWidth = 4;  ///< half the width at the guard
    // Part of the length, not added to it: the long sword's 44 is 35 of body and 9 of taper.
    float tipLength = 9;  ///< length of the taper to the point
    float guard = 9;      ///< half the length of the cross guard
    // A positive bend leans towards the lower right, a negative one towards the upper left,
    // following kAcross.
    float curve = 0;      ///< sideways bend of the tip (kukri)
    float zigzag = 0;     ///< amplitude of a lightning zigzag
    int teeth = 0;        ///< saw teeth on one edge
    int bands = 0;        ///< twisted bands across the blade
};

// The sword lies on the diagonal from the lower left (pommel) to the upper right (tip).
const Vec2 kAlong = Vec2{1, -1}.Normalized();
// At right angles to kAlong. As y grows downwards, it points to the lower right.
const Vec2 kAcross = Vec2{1, 1}.Normalized();
// The origin of the sword's own coordinates, which is what At(0, 0) returns.
const Vec2 kPommel{12, 52};
// Distance from the pommel to the guard, where the blade begins.
constexpr float kGrip = 13;

// Takes t pixels along the sword and s across it. Both axes have length 1, so distances stay true:
// At(13, 0), the middle of the guard, is about (21.2, 42.8).
Vec2 At(float t, float s) { return kPommel + kAlong * t + kAcross * s; }

void Segment(Paint& p, Vec2 a, Vec2 b, float thickness, const Brush& brush) {
    p.Line(a.x, a.y, b.x, b.y, thickness, brush);
}

// The blade is one closed polygon: up one edge, over the tip and back down the other edge. Guard,
// grip and pommel are painted afterwards and cover its foot.
void Sword(Paint& p, const BladeShape& b, const ItemIconPalette& c) {
    const float base = kGrip;
    const int steps = 12;
    auto centre = [&](float u) {  // u from 0 (guard) to 1 (tip)
        // The square keeps the blade nearly straight at the guard and bends it towards the tip: a
        // curve of -7 shifts the middle by -1.75 and the tip by the full -7.
        float s = b.curve * u * u;
        // The centre line jumps to the other side at every eighth of the blade: u = 0.1 gives 0.4
        // and the plus side, u = 0.2 gives 0.8 and the minus side.
        if (b.zigzag > 0) s += b.zigzag * (std::fmod(u * 4.0f, 1.0f) < 0.5f ? 1.0f : -1.0f);
        return s;
    };
    std::vector<Vec2> edgeA, edgeB;
    for (int i = 0; i <= steps; ++i) {
        const float u = static_cast<float>(i) / steps;
        // In this loop u covers only the part below the taper, whereas centre expects a fraction
        // of the whole blade, hence the rescaling below. With length 42 and tipLength 18, u = 1
        // means t = 13 + 24 = 37 and centre(24 / 42).
        const float t = base + u * (b.length - b.tipLength);
        // The blade narrows by a quarter up to the taper: a half width of 8 ends as 6.
        float w = b.halfWidth * (1.0f - 0.25f * u);
        // Odd steps push out edgeA alone by 3 pixels, so the saw has one toothed and one smooth
        // edge.
        float toothOut = (b.teeth > 0 && i % 2 == 1) ? 3.0f : 0.0f;
        edgeA.push_back(At(t, centre(u * (b.length - b.tipLength) / b.length) + w + toothOut));
        edgeB.push_back(At(t, centre(u * (b.length - b.tipLength) / b.length) - w));
    }
    std::vector<Vec2> blade = edgeA;
    blade.push_back(At(base + b.length, centre(1.0f)));
    // The second edge is walked backwards, from tip to guard; in forward order the polygon would
    // cross itself.
    for (auto it = edgeB.rbegin(); it != edgeB.rend(); ++it) blade.push_back(*it);
    p.Polygon(blade, Brush::Vertical(c.light, c.main));
    p.PolygonOutline(blade, 1.5f, c.dark);
    // The fuller: a line of light down the middle of the blade.
    Segment(p, At(base + 3, centre(0)), At(base + b.length - b.tipLength, centre(0.8f)), 1.2f,
            Paint::WithAlpha(c.light, 0.8f));
    // Dividing by bands + 1 keeps the bands off both guard and tip. Four bands on a blade of 42
    // lie 8.4 apart, the first at t = 21.4, each slanted by 4 pixels along the blade.
    for (int k = 1; k <= b.bands; ++k) {
        const float t = base + b.length * k / (b.bands + 1.0f);
        Segment(p, At(t - 2, -b.halfWidth), At(t + 2, b.halfWidth), 2.0f, c.accent);
    }
    Segment(p, At(base, -b.guard), At(base, b.guard), 5.0f, Brush::Vertical(c.accent, Paint::Shade(c.accent, -0.4f)));
    Segment(p, At(2, 0), At(base - 1, 0), 5.0f, Paint::Shade(c.dark, 0.25f));
    p.Circle(At(2, 0).x, At(2, 0).y, 3.5f, c.accent);
}

void Halberd(Paint& p, const ItemIconPalette& c) {
    // Drawn in plain pixel coordinates, not in the sword's frame. The shaft comes first so that
    // the axe head covers its upper end.
    p.Line(10, 56, 50, 14, 4.0f, Paint::Rgb(0x6b4a2a));
    // The axe head on one side of the shaft, a spike on the other and at the top.
    p.Polygon({{36, 16}, {50, 8}, {58, 24}, {48, 34}, {42, 24}}, Brush::Vertical(c.light, c.main));
    // Repeats the points of the fill above; the two lists have to change together.
    p.PolygonOutline({{36, 16}, {50, 8}, {58, 24}, {48, 34}, {42, 24}}, 1.5f, c.dark);
    p.Polygon({{40, 22}, {32, 18}, {36, 26}}, c.main);
    p.Polygon({{48, 14}, {56, 4}, {52, 16}}, c.light);
    p.Circle(10, 56, 3, c.accent);
}

void Drumstick(Paint& p, const ItemIconPalette& c) {
    p.Line(12, 52, 34, 30, 6.0f, c.accent);
    // Two knobs on either side of the bone's end at (12, 52).
    p.Circle(10, 50, 4, c.accent);
    p.Circle(14, 54, 4, c.accent);
    std::vector<Vec2> meat;
    // The meat is an oval of radii 17 and 11 turned onto the sword's diagonal, so it is built from
    // 24 points along kAlong and kAcross. The first one, at angle 0, lies near (54, 10).
    for (int i = 0; i < 24; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / 24;
        const Vec2 local{std::cos(a) * 17.0f, std::sin(a) * 11.0f};
        meat.push_back(Vec2{42, 22} + kAlong * local.x + kAcross * local.y);
    }
    p.Polygon(meat, Brush::Vertical(c.light, c.main));
    p.PolygonOutline(meat, 1.5f, c.dark);
    p.Ellipse(44, 16, 5, 3, Paint::WithAlpha(Color::White(), 0.5f));
}

}  // namespace

engine::Image EquipmentIcons::Weapon(int icon, float detail) {
    const ItemIconPalette c = ItemIconPalette::Weapon(icon);
    Paint p = IconCanvas(detail);
    BladeShape b;
    // Most cases only fill the blade's measures and go on to Sword. Cases 4 and 11 are not swords:
    // they paint themselves, finish the icon and return. Unlisted numbers get a plain straight
    // sword.
    switch (icon) {
        case 1: b = {34, 5, 8, 8}; break;     // wooden sword: short and blunt
        case 2: b = {44, 3.5f, 9, 9}; break;  // long sword
        case 3: b = {30, 6, 10, 8}; break;    // gladius: short and broad
        case 4: Halberd(p, c); return FinishIcon(p, c);
        case 5: b = {42, 8, 12, 12}; break;     // titan: a great blade
        case 6: b = {44, 4.5f, 10, 13}; break;  // lancelot: wide guard
        case 7: b = {44, 5, 14, 10, 3}; break;  // blade: slightly swept
        case 8: b = {34, 5, 10, 6, -7}; break;  // kukri: bent forward
        case 9: b = {42, 4.5f, 9, 12}; break;   // caliburn
        case 10: b = {42, 5, 18, 7}; break;     // icicle: long taper
        case 11: Drumstick(p, c); return FinishIcon(p, c);
        case 12: b = {40, 6, 8, 8, 0, 0, 7}; break;       // saw blade
        case 13: b = {42, 4.5f, 8, 9, 0, 2.5f}; break;    // thunderstorm
        case 14: b = {42, 5, 10, 10, 0, 0, 0, 4}; break;  // twist sword
        default: b = {40, 4, 9, 9}; break;
    }
    Sword(p, b, c);
    // The icicle's pale glint has to follow Sword, or the blade would cover it.
    if (icon == 10) p.Polygon({{40, 26}, {46, 12}, {44, 28}}, Paint::WithAlpha(Color::White(), 0.7f));
    return FinishIcon(p, c);
}

engine::Image EquipmentIcons::Shield(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // Mirrors around x = 32, so the x values of a pair add up to 64.
    const std::vector<Vec2> shape{{10, 8},  {54, 8},  {54, 30}, {50, 42}, {42, 52},
                                  {32, 59}, {22, 52}, {14, 42}, {10, 30}};
    p.Polygon(shape, Brush::Vertical(c.light, c.main));
    p.PolygonOutline(shape, 3.0f, Paint::Shade(c.dark, 0.2f));
    switch (tier) {
        case 1:  // planks
            // The middle line runs down to 55 because the shield is deepest there; the outer two
            // stop at 48, before the slanting lower edge.
            for (float x : {21.0f, 32.0f, 43.0f}) p.Line(x, 11, x, x == 32.0f ? 55 : 48, 1.5f, c.dark);
            break;
        case 2: p.Circle(32, 28, 8, c.accent).CircleOutline(32, 28, 8, 2, c.dark); break;
        case 3: p.Rect(29, 10, 6, 46, c.accent).Rect(12, 24, 40, 6, c.accent); break;
        case 4: p.Polygon({{32, 14}, {42, 30}, {32, 46}, {22, 30}}, c.accent); break;
        case 5: p.Polygon({{16, 16}, {32, 30}, {48, 16}, {48, 24}, {32, 40}, {16, 24}}, c.accent); break;
        case 6:
            p.Rect(28, 12, 8, 40, c.accent).Rect(16, 22, 32, 8, c.accent);
            p.RectOutline(28, 12, 8, 40, 1, c.dark);
            break;
        // Tier 7, and any number without a case, gets a dark mask with two eyes in the accent
        // colour.
        default:
            p.Polygon({{20, 18}, {32, 26}, {44, 18}, {40, 36}, {32, 46}, {24, 36}}, c.dark);
            p.Circle(27, 28, 2.5f, c.accent).Circle(37, 28, 2.5f, c.accent);
            break;
    }
    return FinishIcon(p, c);
}

engine::Image EquipmentIcons::Armor(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    const std::vector<Vec2> body{{6, 18},  {20, 8},  {26, 8},  {32, 16}, {38, 8},  {44, 8}, {58, 18},
                                 {52, 30}, {48, 28}, {48, 56}, {16, 56}, {16, 28}, {12, 30}};
    p.Polygon(body, Brush::Vertical(c.light, c.main));
    p.PolygonOutline(body, 2.0f, c.dark);
    p.Line(32, 18, 32, 54, 1.5f, Paint::WithAlpha(c.dark, 0.7f));
    p.Rect(16, 44, 32, 5, c.accent);
    // The ornaments add up: tier 3 brings shoulder plates, tier 5 a chest gem, and tier 7 has both
    // plus spikes.
    if (tier >= 3) p.Circle(13, 17, 6, Paint::Shade(c.main, 0.2f)).Circle(51, 17, 6, Paint::Shade(c.main, 0.2f));
    if (tier >= 5) p.Polygon({{32, 24}, {38, 32}, {32, 40}, {26, 32}}, c.accent);
    if (tier == 7) p.Polygon({{8, 12}, {4, 4}, {14, 10}}, c.accent).Polygon({{56, 12}, {60, 4}, {50, 10}}, c.accent);
    return FinishIcon(p, c);
}

engine::Image EquipmentIcons::Helmet(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // Painted before the dome, which hides the plume's lower part from y = 12 down. Tier 7 goes
    // without it, as it gets horns instead.
    if (tier >= 5 && tier != 7) p.Ellipse(32, 10, 6, 8, c.accent);  // plume
    p.RoundedRect(12, 12, 40, 44, 18, Brush::Vertical(c.light, c.main));
    p.RoundedRectOutline(12, 12, 40, 44, 18, 2, c.dark);
    p.Rect(17, 32, 30, 5, c.dark);  // visor slit
    // The nose guard crosses the slit and splits it into two eye holes, so it must come after it.
    p.Rect(30, 18, 4, 32, Paint::Shade(c.main, -0.25f));
    p.Rect(12, 48, 40, 4, c.accent);
    if (tier == 7) {
        p.Polygon({{14, 20}, {2, 4}, {20, 14}}, c.light).Polygon({{50, 20}, {62, 4}, {44, 14}}, c.light);
        // Laid over the nose guard and a little smaller than the slit, so a dark edge remains
        // around the glow.
        p.Rect(19, 33, 26, 3, c.accent);  // glowing eyes
    }
    return FinishIcon(p, c);
}

engine::Image EquipmentIcons::Gloves(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    // One brush for fingers, palm and thumb, so the overlapping parts shade as a single hand.
    const Brush fill = Brush::Vertical(c.light, c.main, 8, 50);
    // The outer two fingers start 5 pixels lower, giving tops at 13, 8, 8 and 13. All of them end
    // below y = 22, where the palm begins and covers their roots.
    for (int i = 0; i < 4; ++i) p.RoundedRect(20 + i * 7.0f, 8 + (i == 0 || i == 3 ? 5 : 0), 7, 24, 3.5f, fill);
    p.RoundedRect(19, 22, 29, 26, 8, fill);
    std::vector<Vec2> thumb;
    for (int i = 0; i < 16; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / 16;
        const Vec2 local{std::cos(a) * 10.0f, std::sin(a) * 4.5f};
        const Vec2 axis = Vec2{1, -1.2f}.Normalized();
        // Swapping the parts of the axis and negating one gives its perpendicular, so the thumb
        // stays a true oval, 20 by 9 pixels, leaning up and to the right.
        const Vec2 side{-axis.y, axis.x};
        thumb.push_back(Vec2{17, 32} + axis * local.x + side * local.y);
    }
    p.Polygon(thumb, fill);
    // The cuff starts at 46, above the palm's lower edge at 48, and hides the wrist.
    p.Rect(17, 46, 33, 12, Brush::Vertical(c.accent, Paint::Shade(c.accent, -0.35f)));
    p.RectOutline(17, 46, 33, 12, 1.5f, c.dark);
    if (tier >= 4) p.Circle(33, 34, 4, c.accent);
    return FinishIcon(p, c);
}

engine::Image EquipmentIcons::Shoes(int tier, float detail) {
    const ItemIconPalette c = ItemIconPalette::Tier(tier);
    Paint p = IconCanvas(detail);
    const Brush fill = Brush::Vertical(c.light, c.main, 6, 54);
    p.RoundedRect(16, 8, 22, 40, 5, fill);
    // The leg and the foot overlap between y = 34 and 48 and share a brush, which joins them into
    // one boot; the sole then covers the foot's rounded bottom.
    p.RoundedRect(16, 34, 38, 18, 8, fill);
    p.Rect(16, 50, 38, 5, c.dark);
    p.Rect(16, 8, 22, 6, c.accent);
    if (tier >= 3) p.Line(22, 22, 32, 22, 2, c.dark).Line(22, 29, 32, 29, 2, c.dark);
    // A small point at the toe, starting at x = 54, where the foot ends.
    if (tier >= 6) p.Polygon({{54, 40}, {60, 36}, {58, 44}}, c.accent);
    return FinishIcon(p, c);
}

}  // namespace art
