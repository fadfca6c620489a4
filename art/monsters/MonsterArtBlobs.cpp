// Round and floating monsters: slimes, plants, mushrooms, spirits and the rare chest.
#include <cmath>

#include "art/monsters/MonsterArtShapes.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// Floating shapes rise and sink a little with the walk cycle instead of stepping.
float Hover(const MonsterArtPen& pen) { return pen.pose().step * 1.5f; }

// No coordinate here depends on the pose: the slime's outline is the same in every frame.
MonsterHead Slime(MonsterArtPen& p, const MonsterPalette& c) {
    // A dome with a flat, slightly spread foot; the accent pools at the bottom.
    p.Ellipse(32, 44, 25, 18, p.Vertical(c.light, c.body, 26, 58));
    // The foot begins at y = 44, where the dome is widest, and spans the same x range, 7 to 57.
    // The sides therefore meet without a step; resize one and the other has to follow.
    p.RRect(7, 44, 50, 18, 9, p.Vertical(c.body, c.dark, 44, 62));
    p.Ellipse(32, 57, 22, 4.5f, Paint::WithAlpha(c.accent, 0.55f));
    // A drip on the back and a bubble inside.
    p.Ellipse(12, 52, 3.5f, 6, c.body);
    p.Circle(20, 49, 2.2f, Paint::WithAlpha(c.light, 0.7f));
    p.Shine(21, 35, 7, 4.5f);
    p.Circle(14, 41, 1.6f, Paint::Rgb(0xffffff, 0.7f));
    p.Eye(38, 43, 4.2f, c);
    p.Eye(49, 43, 3.8f, c);
    p.Mouth(44, 51, 6, c);
    p.Ellipse(33, 49, 3, 1.6f, Paint::Rgb(0xff8a9a, 0.45f));
    return {33, 27, 30};
}

MonsterHead Sprout(MonsterArtPen& p, const MonsterPalette& c) {
    // The sway grows along the plant: none at the root of the stem, half at its top, all of it at
    // the leaves.
    const float sway = p.pose().step * 2.0f;
    // Two leaves on a stem, swaying as it walks.
    p.Line(32, 34, 32 + sway * 0.5f, 20, 2.6f, c.accentDark);
    // Both leaves start from the same point near the stem's top, with the same half sway, so they
    // stay attached while their outer points move twice as far.
    p.Poly({{32 + sway * 0.5f, 21}, {18 + sway, 12}, {12 + sway, 18}, {24 + sway, 24}},
           p.Vertical(c.accentLight, c.accent, 12, 24));
    p.Poly({{32 + sway * 0.5f, 21}, {46 + sway, 10}, {54 + sway, 15}, {42 + sway, 24}},
           p.Vertical(c.accentLight, c.accent, 10, 24));
    p.Line(21 + sway, 18, 30, 21.5f, 1.0f, c.accentDark);
    p.Line(43 + sway, 16, 34, 21.5f, 1.0f, c.accentDark);
    // Root feet and the round bulb of a body.
    p.Legs(32, 54, 12, 6, 4, c.dark, c.accentDark);
    // The bulb is painted after stem and legs and hides where they join it: its top is at y = 31,
    // above the stem's root at 34.
    p.Ellipse(32, 45, 16, 14, p.Vertical(c.light, c.body, 31, 59));
    p.Ellipse(32, 54, 12, 4, Paint::WithAlpha(c.dark, 0.45f));
    p.Shine(25, 38, 5, 3.5f);
    p.Eye(36, 44, 3.4f, c);
    p.Eye(45, 44, 3.0f, c);
    p.Mouth(41, 51, 4.5f, c);
    p.Ellipse(31, 49, 2.5f, 1.4f, Paint::Rgb(0xff8a9a, 0.5f));
    return {32, 22, 20};
}

MonsterHead Mushroom(MonsterArtPen& p, const MonsterPalette& c) {
    p.Legs(32, 56, 12, 5, 5, c.accentDark, c.accentDark);
    // The stem carries the face; the cap sits on top with its spots.
    p.RRect(19, 32, 26, 27, 11, p.Vertical(c.accentLight, c.accent, 32, 59));
    p.Ellipse(32, 34, 15, 4, Paint::WithAlpha(c.accentDark, 0.5f));
    p.Ellipse(32, 28, 28, 17, p.Vertical(c.light, c.body, 11, 38));
    // The dark underside goes over the lower part of the cap, so it must come after it. The face
    // is drawn later still and stays clear of both.
    p.Ellipse(32, 36, 26, 5, c.dark);
    const Color spot = Paint::Rgb(0xfff6e6);
    p.Circle(20, 22, 4.5f, spot);
    p.Circle(35, 17, 3.5f, spot);
    p.Circle(48, 26, 4, spot);
    p.Circle(29, 29, 2.5f, spot);
    p.Shine(18, 17, 6, 3, 0.4f);
    p.Eye(34, 45, 3.4f, c);
    p.Eye(42, 45, 3.0f, c);
    p.Mouth(38, 52, 4.5f, c);
    // The width of 34 is that of the wide cap. DrawBossCrown limits it to 30, so a crown here
    // would be 27 wide.
    return {32, 12, 34};
}

MonsterHead Cactus(MonsterArtPen& p, const MonsterPalette& c) {
    // The arms take the wave with opposite signs, so one hand rises as the other sinks. An attack
    // shifts it by -3: left hand 3 up, right hand 3 down.
    const float wave = p.pose().step * 2.0f + (p.pose().attack ? -3.0f : 0.0f);
    const Brush green = p.Vertical(c.light, c.dark, 12, 62);
    // Arms bent upwards on both sides, then the tall ribbed trunk.
    p.Line(20, 40, 10, 40, 7, c.body).Line(10, 40, 10, 28 + wave, 7, c.body);
    p.Line(44, 36, 54, 36, 7, c.body).Line(54, 36, 54, 25 - wave, 7, c.body);
    p.RRect(21, 14, 22, 47, 11, green);
    for (float x : {27.0f, 32.0f, 37.0f}) p.Line(x, 19, x, 58, 1.0f, Paint::WithAlpha(c.dark, 0.6f));
    // Spines.
    const Color spine = Paint::Rgb(0xfff4c8);
    // The spines point away from the trunk's middle at x = 32. The one at 21, 24 gets dir = -1 and
    // ends at 18, 22.5; those on the right are mirrored.
    for (Vec2 s : {Vec2{21, 24}, Vec2{43, 22}, Vec2{21, 50}, Vec2{43, 52}, Vec2{10, 30}, Vec2{54, 27}}) {
        const float dir = s.x < 32 ? -1.0f : 1.0f;
        p.Line(s.x, s.y, s.x + dir * 3, s.y - 1.5f, 0.9f, spine);
    }
    p.Shine(27, 22, 3, 6, 0.35f);
    // A flower on top in the accent colour.
    for (int i = 0; i < 5; ++i) {
        // 1.2566 is a fifth of a full turn, so the five petals are evenly spaced. Radii of 4 and 3
        // flatten the ring as if seen from the side.
        const float a = i * 1.2566f;
        p.Circle(32 + std::cos(a) * 4, 13 + std::sin(a) * 3, 3, c.accent);
    }
    p.Circle(32, 13, 2.2f, Paint::Shade(c.accent, -0.3f));
    p.Eye(35, 31, 3.2f, c);
    p.Eye(42, 31, 2.9f, c);
    p.Mouth(38.5f, 38, 4, c);
    return {32, 10, 20};
}

/// The wavy hem of a floating sheet from x0 to x1 at height y.
std::vector<Vec2> SheetOutline(float x0, float x1, float top, float y, float cx, float waves, float phase) {
    std::vector<Vec2> pts;
    // The dome's radius is half the sheet's width. cx has to be the midpoint of x0 and x1, as in
    // Ghost (12, 52 and 32), or the dome will not line up with the hem.
    const float rx = (x1 - x0) * 0.5f;
    // Thirteen points trace the half circle from pi to two pi: from the left side, over the
    // highest point at y = top, to the right side.
    for (int i = 0; i <= 12; ++i) {
        const float a = 3.14159265f + i * 3.14159265f / 12;
        pts.push_back({cx + std::cos(a) * rx, top + rx + std::sin(a) * rx});
    }
    // Each wave needs two segments, a low and a raised point. `waves` must be at least 0.5, since
    // n is a divisor below; a whole number makes n even, so both corners end on the low line.
    const int n = static_cast<int>(waves * 2);
    for (int i = 0; i <= n; ++i) {
        // The hem runs from right to left because the dome ended on the right; this keeps the
        // outline in one direction. With Ghost's values the second point is at x = 45.3, raised by
        // 5.
        const float x = x1 - (x1 - x0) * i / n;
        pts.push_back({x, y + ((i % 2 == 0) ? 0.0f : -5.0f) + std::sin(phase + i) * 1.2f});
    }
    return pts;
}

MonsterHead Ghost(MonsterArtPen& p, const MonsterPalette& c) {
    // The ghost floats 4 units up, and h goes into every y below, gradient included, so the parts
    // move as one.
    const float h = Hover(p) - 4;
    const float arm = p.pose().attack ? -5.0f : 0.0f;
    // The step also serves as the phase of the hem's ripple, so the edge changes by up to 1.2
    // units as the ghost bobs.
    p.Poly(SheetOutline(12, 52, 14 + h, 56 + h, 32, 3, p.pose().step), p.Vertical(c.light, c.body, 14 + h, 56 + h));
    // Little arms reaching forward.
    p.Ellipse(50, 38 + h + arm, 6, 3.5f, c.body);
    p.Ellipse(14, 40 + h, 5, 3, c.dark);
    p.Shine(24, 24 + h, 6, 4);
    // Hollow eyes and a round mouth.
    if (p.pose().hurt) {
        p.Line(33, 30 + h, 39, 30 + h, 2, c.eye).Line(43, 30 + h, 49, 30 + h, 2, c.eye);
    } else {
        p.Ellipse(36, 30 + h, 3.5f, 5, c.eye);
        p.Ellipse(46, 30 + h, 3.2f, 4.6f, c.eye);
        p.Circle(35, 28 + h, 1.1f, Color::White());
        p.Circle(45, 28 + h, 1.0f, Color::White());
    }
    // The mouth grows from 2.5 to 4.5 in vertical radius while attacking, as if the ghost were
    // wailing.
    p.Ellipse(42, 40 + h, 3, p.pose().attack ? 4.5f : 2.5f, c.eye);
    p.Ellipse(30, 36 + h, 3, 1.6f, Paint::WithAlpha(c.accent, 0.6f));
    return {32, 14 + h, 26};
}

MonsterHead Wraith(MonsterArtPen& p, const MonsterPalette& c) {
    const float h = Hover(p) - 2;
    // The arm shoots out by 8 units at attack 2 alone. Hand and claws share the offset, so the
    // claws stay on the hand.
    const float reach = p.pose().attack == 2 ? 8.0f : 0.0f;
    // A hooded cloak with a ragged hem.
    std::vector<Vec2> cloak{{32, 8 + h},  {44, 14 + h}, {50, 30 + h}, {54, 58 + h}, {48, 52 + h},
                            {43, 60 + h}, {37, 53 + h}, {31, 61 + h}, {25, 53 + h}, {19, 60 + h},
                            {15, 51 + h}, {10, 57 + h}, {14, 30 + h}, {20, 14 + h}};
    p.Poly(cloak, p.Vertical(c.light, c.dark, 8 + h, 60 + h));
    p.Poly({{20, 34 + h}, {32, 30 + h}, {44, 34 + h}, {40, 58 + h}, {24, 58 + h}}, Paint::WithAlpha(c.dark, 0.6f));
    // A clawed arm reaching out.
    p.Line(40, 34 + h, 52 + reach, 38 + h, 5, c.body);
    for (int i = -1; i <= 1; ++i) p.Line(52 + reach, 38 + h, 58 + reach, 37 + h + i * 3, 1.6f, c.accentLight);
    // The dark hood opening with glowing eyes.
    p.Ellipse(36, 24 + h, 9, 9, Paint::Shade(c.dark, -0.6f));
    p.GlowEye(34, 24 + h, 2.0f, c.eye);
    p.GlowEye(41, 24 + h, 1.8f, c.eye);
    p.Line(26, 14 + h, 32, 9 + h, 1.2f, Paint::WithAlpha(c.light, 0.6f));
    return {32, 10 + h, 18};
}

MonsterHead Wisp(MonsterArtPen& p, const MonsterPalette& c) {
    const float h = Hover(p) - 3;
    // The flicker is added to some tongues and subtracted from others, so the flame changes shape
    // instead of leaning as a whole. The points at the base have no f and stay steady.
    const float f = p.pose().step * 2.5f;
    // A living flame: a wide glow, three licking tongues over a round base, a bright core.
    p.Circle(32, 40 + h, 24, Paint::WithAlpha(c.body, 0.16f));
    p.Circle(32, 42 + h, 17, Paint::WithAlpha(c.accent, 0.22f));
    p.Poly({{16, 44 + h},
            {15, 32 + h},
            {20 + f, 20 + h},
            {24, 30 + h},
            {29 - f, 13 + h},
            {32 + f, 6 + h},
            {36, 18 + h},
            {41 + f, 10 + h},
            {45, 24 + h},
            {49 - f, 22 + h},
            {49, 34 + h},
            {48, 46 + h},
            {40, 56 + h},
            {32, 58 + h},
            {24, 56 + h}},
           p.Vertical(Paint::Mix(c.body, Color::White(), 0.3f), c.body, 4 + h, 58 + h));
    // The inner flame has one moving tip, with half the flicker, so it follows the outer flame
    // more calmly.
    p.Poly({{21, 44 + h},
            {23, 34 + h},
            {28, 28 + h},
            {31 + f * 0.5f, 18 + h},
            {35, 28 + h},
            {40, 30 + h},
            {43, 42 + h},
            {38, 52 + h},
            {26, 52 + h}},
           p.Vertical(c.accentLight, c.accent, 18 + h, 52 + h));
    p.Ellipse(32, 44 + h, 9, 8, p.Vertical(Color::White(), c.accentLight, 36 + h, 52 + h));
    p.Eye(29, 43 + h, 2.8f, c);
    p.Eye(37, 43 + h, 2.5f, c);
    p.Mouth(33, 49 + h, 3.5f, c);
    // The sparks subtract f from their height: as the step grows they climb by 2.5 per unit,
    // against the body's own small drop.
    for (Vec2 s : {Vec2{10, 22}, Vec2{54, 14}, Vec2{56, 48}, Vec2{9, 50}})
        p.Circle(s.x, s.y + h - f, 1.5f, c.accentLight);
    return {32, 10 + h, 16};
}

MonsterHead Sprite(MonsterArtPen& p, const MonsterPalette& c) {
    const float h = Hover(p) - 6;
    const float flap = p.pose().step * 4.0f;
    // Four see-through wings, then a round fairy body with a puff of cloud at the bottom.
    const Color wing = Paint::WithAlpha(c.accentLight, 0.55f);
    // Upper and lower wings beat against each other: at step 1 the upper pair rises by 4 while the
    // lower pair sinks by 2.
    p.Ellipse(20, 26 + h - flap, 12, 7, wing).Ellipse(44, 24 + h - flap, 12, 7, wing);
    p.Ellipse(20, 38 + h + flap * 0.5f, 9, 5, wing).Ellipse(44, 38 + h + flap * 0.5f, 9, 5, wing);
    p.Circle(22, 52 + h, 7, c.light).Circle(32, 54 + h, 8, c.body).Circle(42, 52 + h, 7, c.light);
    p.Circle(32, 36 + h, 13, p.Vertical(Color::White(), c.body, 23 + h, 49 + h));
    p.Line(30, 24 + h, 25, 14 + h, 1.2f, c.accentDark).Line(35, 24 + h, 40, 14 + h, 1.2f, c.accentDark);
    p.Circle(25, 14 + h, 2, c.accent).Circle(40, 14 + h, 2, c.accent);
    p.Eye(34, 35 + h, 3.2f, c);
    p.Eye(41, 35 + h, 2.8f, c);
    p.Mouth(37, 42 + h, 3.5f, c);
    p.Ellipse(29, 40 + h, 2.2f, 1.3f, Paint::Rgb(0xff8aa8, 0.5f));
    return {32, 22 + h, 18};
}

MonsterHead Eclipse(MonsterArtPen& p, const MonsterPalette& c) {
    const float h = Hover(p) - 4;
    // The flare enlarges the halo and the ray tips by a quarter; the disc and its rim keep their
    // size.
    const float flare = p.pose().attack ? 1.25f : 1.0f;
    // A corona of rays around a black sun, then the rim of light and two narrow eyes.
    p.Circle(32, 36 + h, 27 * flare, Paint::WithAlpha(c.accent, 0.16f));
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is a twelfth of a full turn, which spaces the rays evenly. The step turns the
        // whole ring by a tenth of a radian per unit.
        const float a = i * 0.5236f + p.pose().step * 0.1f;
        // Long and short rays alternate, 29 and 25, or 36.25 and 31.25 when flaring. Their bases
        // at radius 18 lie under the rim of radius 19 drawn next, so no gap shows.
        const float r0 = 18, r1 = (i % 2 ? 25.0f : 29.0f) * flare;
        p.Poly({{32 + std::cos(a - 0.12f) * r0, 36 + h + std::sin(a - 0.12f) * r0},
                {32 + std::cos(a) * r1, 36 + h + std::sin(a) * r1},
                {32 + std::cos(a + 0.12f) * r0, 36 + h + std::sin(a + 0.12f) * r0}},
               c.accent);
    }
    p.Circle(32, 36 + h, 19, c.accentLight);
    // The disc is one unit right of the rim's centre, so the ring of light is 3 units thick on the
    // left and 1 on the right.
    p.Circle(33, 36 + h, 17, p.Vertical(c.light, c.body, 20 + h, 52 + h));
    p.Ellipse(27, 29 + h, 5, 3, Paint::Rgb(0xffffff, 0.12f));
    if (p.pose().hurt) {
        p.Line(30, 36 + h, 36, 36 + h, 1.5f, c.eye).Line(39, 36 + h, 45, 36 + h, 1.5f, c.eye);
    } else {
        p.Ellipse(34, 36 + h, 3.2f, 1.6f, c.eye).Ellipse(42, 36 + h, 3.0f, 1.5f, c.eye);
    }
    return {32, 17 + h, 22};
}

MonsterHead Treasure(MonsterArtPen& p, const MonsterPalette& c) {
    const bool open = p.pose().attack || p.pose().step > 0;
    p.Legs(32, 52, 18, 8, 4, c.dark, Paint::Rgb(0x6a4a20));
    // A chest of gold with a lid that pops while it runs, coins peeking out.
    p.RRect(12, 34, 40, 22, 4, p.Vertical(c.body, c.dark, 34, 56));
    p.Rect(12, 42, 40, 3, c.accent);
    // The opened lid rises by 5 and spans y = 17 to 30, leaving a gap above the box at 34 where
    // the glow drawn next can be seen.
    const float lid = open ? -5.0f : 0.0f;
    if (open) p.Ellipse(32, 34, 16, 4, Paint::Rgb(0xfff0a0));
    p.RRect(11, 22 + lid, 42, 13, 6, p.Vertical(c.light, c.body, 22 + lid, 35 + lid));
    p.Rect(30, 22 + lid, 4, 13, c.accent);
    // The lock does not move with the lid. It straddles the seam and is painted after the lid, so
    // it stays whole.
    p.RRect(28, 33, 8, 8, 2, Paint::Rgb(0x7a5a1a));
    p.Eye(38, 48, 3.0f, c);
    p.Eye(46, 48, 2.7f, c);
    p.Shine(20, 26 + lid, 5, 2.5f);
    for (Vec2 s : {Vec2{8, 18}, Vec2{56, 22}, Vec2{52, 10}}) {
        p.Line(s.x - 3, s.y, s.x + 3, s.y, 1.2f, Paint::Rgb(0xffffff, 0.9f));
        p.Line(s.x, s.y - 3, s.x, s.y + 3, 1.2f, Paint::Rgb(0xffffff, 0.9f));
    }
    // The anchor rises with the lid, from 18 to 13, so a crown would not sink into the open chest.
    return {32, 18 + lid, 30};
}

}  // namespace

// Built once on the first call and kept until the program ends, like BeastShapes. The boss table
// refers to "slime" by this string, so the two spellings must agree.
const std::vector<MonsterShape>& BlobShapes() {
    static const std::vector<MonsterShape> kShapes{
        {"slime", Slime},   {"sprout", Sprout}, {"mushroom", Mushroom}, {"cactus", Cactus},   {"ghost", Ghost},
        {"wraith", Wraith}, {"wisp", Wisp},     {"sprite", Sprite},     {"eclipse", Eclipse}, {"treasure", Treasure},
    };
    return kShapes;
}

}  // namespace art
