// Small crawlers and fliers: snails, beetles, scorpions, spiders, worms, snakes, frogs,
// bats and turtles.
#include <cmath>

#include "art/monsters/MonsterArtShapes.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// Thin insect legs under a body: `count` legs from x0 to x1 at hip height `hipY`,
/// alternating with the walk cycle.
void InsectLegs(MonsterArtPen& p, float x0, float x1, float hipY, int count, float length, Color color) {
    // The hips are spread evenly with both ends included: 16 to 42 with three legs gives 16, 29
    // and 42. The std::max keeps a single leg from dividing by zero; that leg then stands at x0.
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * i / std::max(1, count - 1);
        // Even and odd legs get opposite signs, so neighbours swing against each other. The knee
        // moves by this amount and the foot by one and a half times it, which is 3.75 units at a
        // step of 1.
        const float swing = (i % 2 == 0 ? 1.0f : -1.0f) * p.pose().step * 2.5f;
        p.Line(x, hipY, x + 3 + swing, hipY + length * 0.55f, 2.0f, color);
        p.Line(x + 3 + swing, hipY + length * 0.55f, x + 1 + swing * 1.5f, hipY + length, 1.8f, color);
    }
}

// The stretch goes into the foot's width and into the position of each head part, so the front
// slides while the tail end and the shell stay put. The returned numbers do not pass through the
// pen's Map: they are design units without lean, bob or squash, and y 20 is the top of the shell
// (37 - 17).
MonsterHead Snail(MonsterArtPen& p, const MonsterPalette& c) {
    const float stretch = p.pose().step * 2.0f;
    // The soft foot with its raised head and eye stalks.
    p.RRect(6, 50, 52 + stretch, 12, 6, p.Vertical(c.light, c.body, 50, 62));
    p.Ellipse(50 + stretch, 44, 8, 10, p.Vertical(c.light, c.body, 34, 54));
    p.Line(48 + stretch, 37, 45 + stretch, 25, 2.0f, c.body).Line(53 + stretch, 37, 56 + stretch, 25, 2.0f, c.body);
    p.Eye(45 + stretch, 24, 3.0f, c);
    p.Eye(56 + stretch, 24, 3.0f, c);
    p.Mouth(54 + stretch, 47, 4, c);
    // The spiral shell.
    p.Circle(26, 37, 17, p.Vertical(c.accentLight, c.accentDark, 20, 54));
    // Two rings and a dot suggest the spiral, each smaller and a little further right than the
    // last, with centres at x 27, 29 and 30.
    p.EllipseRing(27, 37, 12, 12, 1.8f, Paint::WithAlpha(c.accentDark, 0.8f));
    p.EllipseRing(29, 36, 7, 7, 1.6f, Paint::WithAlpha(c.accentDark, 0.8f));
    p.Circle(30, 36, 2.5f, c.accentDark);
    p.Shine(19, 28, 5, 3.5f, 0.45f);
    return {26, 20, 22};
}

MonsterHead Beetle(MonsterArtPen& p, const MonsterPalette& c) {
    // Hip height 50 plus length 12 puts the feet at y 62, the pen's ground line, so changing one
    // of the two means adjusting the other.
    InsectLegs(p, 16, 42, 50, 3, 12, Paint::Shade(c.accent, -0.5f));
    // Head with feelers, then the domed wing case split down the middle.
    p.Circle(50, 46, 9, p.Vertical(c.accentLight, c.accent, 37, 55));
    p.Line(55, 39, 60, 29, 1.4f, c.accentDark).Line(52, 38, 53, 28, 1.4f, c.accentDark);
    p.Circle(60, 29, 1.5f, c.accentDark).Circle(53, 28, 1.5f, c.accentDark);
    // Painted after the head so that it covers the back of it: the case reaches x 51 while the
    // head begins at x 41. The eye is drawn later for the same reason.
    p.Ellipse(29, 42, 22, 16, p.Vertical(c.light, c.dark, 26, 58));
    p.Ellipse(29, 54, 20, 4, Paint::WithAlpha(c.dark, 0.7f));
    p.Line(40, 29, 20, 54, 1.2f, Paint::WithAlpha(c.dark, 0.8f));
    p.Circle(24, 38, 3, Paint::WithAlpha(c.accent, 0.7f)).Circle(32, 46, 2.5f, Paint::WithAlpha(c.accent, 0.7f));
    p.Shine(22, 32, 8, 4);
    p.Eye(53, 45, 2.6f, c);
    return {30, 26, 24};
}

MonsterHead Scorpion(MonsterArtPen& p, const MonsterPalette& c) {
    // True on the second attack frame only, so the wind-up keeps the tail in its resting curl.
    const bool strike = p.pose().attack == 2;
    InsectLegs(p, 22, 42, 52, 3, 9, c.accentDark);
    // The tail curls over the back; on a strike the sting swings forward.
    const Vec2 tail[] = {{14, 50}, {8, 42},  {8, 32},
                         {13, 24}, {21, 19}, {strike ? 36.0f : 29.0f, strike ? 20.0f : 18.0f}};
    // Both this bound and the tail[5] below rely on the array holding six points. The radii shrink
    // from 6 at the root to 3.5 at the tip.
    for (int i = 0; i < 6; ++i)
        p.Circle(tail[i].x, tail[i].y, 6.0f - i * 0.5f, p.Vertical(c.light, c.body, tail[i].y - 6, tail[i].y + 6));
    const Vec2 s = tail[5];
    // The sting is placed relative to the last tail point, so it follows the tip from (29, 18) to
    // (36, 20) without a case of its own.
    p.Poly({{s.x + 2, s.y - 3}, {s.x + 9, s.y + 4}, {s.x + 1, s.y + 3}}, c.accentDark);
    // Segmented body and the claws held forward.
    for (int i = 0; i < 4; ++i) p.Ellipse(20 + i * 7.0f, 50, 7, 6, p.Vertical(c.light, c.body, 44, 56));
    p.Line(44, 50, 54, 45, 3.5f, c.body);
    p.Ellipse(58, 42, 5, 3, c.body).Ellipse(59, 47, 4.5f, 2.5f, c.dark);
    p.Line(44, 52, 52, 55, 3, c.dark);
    p.Ellipse(56, 55, 4, 2.5f, c.dark);
    p.Circle(44, 48, 5, p.Vertical(c.light, c.body, 43, 53));
    p.Circle(45, 46, 1.4f, c.eye).Circle(48, 47, 1.2f, c.eye);
    return {40, 38, 14};
}

MonsterHead Spider(MonsterArtPen& p, const MonsterPalette& c) {
    // Eight legs bent at the knee, four a side.
    const Color leg = Paint::Shade(c.body, -0.25f);
    // Each pass draws one leg reaching back and one reaching forward from a shared hip at x 30,
    // 34, 38 or 42. The swing is added on one side and subtracted on the other, so the two move in
    // opposite directions, while the feet keep to y 61.
    for (int i = 0; i < 4; ++i) {
        const float swing = (i % 2 == 0 ? 1.0f : -1.0f) * p.pose().step * 2.0f;
        const float hip = 30 + i * 4.0f;
        p.Line(hip, 44, hip - 12 + i * 2 + swing, 30, 2.4f, leg)
            .Line(hip - 12 + i * 2 + swing, 30, hip - 16 + i * 5 + swing, 61, 2.0f, leg);
        p.Line(hip, 44, hip + 10 + i * 2 - swing, 32, 2.4f, c.body)
            .Line(hip + 10 + i * 2 - swing, 32, hip + 12 + i * 3 - swing, 61, 2.0f, c.body);
    }
    // Abdomen with crystal marks, then the head with its cluster of eyes.
    p.Ellipse(24, 38, 16, 13, p.Vertical(c.light, c.dark, 25, 51));
    for (Vec2 g : {Vec2{20, 34}, Vec2{28, 31}, Vec2{25, 41}}) {
        p.Poly({{g.x, g.y - 4}, {g.x + 3, g.y}, {g.x, g.y + 4}, {g.x - 3, g.y}}, c.accent);
        // This triangle covers the upper right quarter of the diamond just drawn, which makes it
        // look like a lit facet.
        p.Poly({{g.x, g.y - 4}, {g.x + 3, g.y}, {g.x, g.y}}, c.accentLight);
    }
    p.Shine(18, 30, 5, 3, 0.35f);
    p.Circle(43, 44, 9, p.Vertical(c.light, c.body, 35, 53));
    for (Vec2 e : {Vec2{45, 41}, Vec2{49, 42}, Vec2{44, 45}, Vec2{48, 46}}) p.GlowEye(e.x, e.y, 1.3f, c.eye);
    p.Line(49, 50, 51, 55, 1.6f, c.accentLight).Line(45, 51, 46, 56, 1.6f, c.accentLight);
    return {30, 25, 22};
}

MonsterHead Worm(MonsterArtPen& p, const MonsterPalette& c) {
    const float sway = p.pose().step * 3.0f + (p.pose().attack == 2 ? 6.0f : 0.0f);
    // Segments rising out of a mound, thinner towards the head.
    p.Ellipse(20, 60, 18, 4, Paint::Shade(c.body, -0.45f));
    const int n = 7;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / (n - 1);
        // Multiplying sway by t pins the base and gives the head the full movement. At t = 1 these
        // formulas yield the hx and hy used for the mouth below, so a change here has to be
        // repeated there or the mouth comes off the last segment.
        const float x = 16 + t * 26 + std::sin(t * 3.0f) * 4 + sway * t;
        const float y = 58 - t * 36;
        const float r = 11 - t * 3;
        p.Circle(x, y, r, p.Vertical(c.light, c.body, y - r, y + r));
        p.Line(x - r * 0.8f, y + 1, x + r * 0.8f, y - 1, 1.2f, Paint::WithAlpha(c.accent, 0.8f));
    }
    // The round mouth with a ring of teeth, facing forward.
    const float hx = 42 + std::sin(3.0f) * 4 + sway, hy = 22;
    p.Ellipse(hx + 4, hy + 1, 5, 7, c.accentDark);
    // Any non-zero attack value opens the mouth, so it already gapes on the wind-up, before the
    // body sways forward.
    p.Ellipse(hx + 5, hy + 1, 3, p.pose().attack ? 5.5f : 4.0f, Paint::Rgb(0x4a1010));
    for (int i = 0; i < 5; ++i) {
        // The angles run from -1.2 to 1.2 radians, where the cosine is positive, so the teeth sit
        // only on the front half of the mouth. The middle one lands at (hx + 8, hy + 1).
        const float a = -1.2f + i * 0.6f;
        const float tx = hx + 4 + std::cos(a) * 4, ty = hy + 1 + std::sin(a) * 6;
        p.Poly({{tx, ty - 1}, {tx + 2.5f, ty}, {tx, ty + 1}}, Paint::Rgb(0xfff4dc));
    }
    p.Eye(hx - 3, hy - 6, 2.4f, c);
    return {hx - 2, hy - 9, 16};
}

MonsterHead Snake(MonsterArtPen& p, const MonsterPalette& c) {
    // This offset is added to x values: the head, hood and tongue slide forward by 5 on the strike
    // while the neck's lower end stays at (34, 46) in the coils.
    const float rise = p.pose().attack == 2 ? 5.0f : p.pose().step * 1.5f;
    // Coils on the ground, the neck rising to a hooded head.
    p.Ellipse(28, 55, 22, 7, p.Vertical(c.light, c.dark, 48, 62));
    p.Ellipse(28, 48, 16, 6, p.Vertical(c.light, c.body, 42, 54));
    for (int i = 0; i < 5; ++i) p.Line(14 + i * 7.0f, 56, 17 + i * 7.0f, 52, 1.4f, Paint::WithAlpha(c.accent, 0.8f));
    p.Line(34, 46, 42 + rise, 26, 8, c.body);
    p.Ellipse(42 + rise, 28, 9, 12, p.Vertical(c.accentLight, c.accent, 16, 40));
    p.Ellipse(42 + rise, 30, 5, 8, p.Vertical(c.light, c.body, 22, 38));
    p.Ellipse(47 + rise, 19, 8, 5.5f, p.Vertical(c.light, c.body, 14, 24));
    p.Eye(48 + rise, 17, 2.3f, c, true);
    const Color tongue = Paint::Rgb(0xe8304a);
    p.Line(54 + rise, 21, 59 + rise, 21, 1.0f, tongue).Line(59 + rise, 21, 61 + rise, 19, 0.9f, tongue);
    p.Line(59 + rise, 21, 61 + rise, 23, 0.9f, tongue);
    p.Shine(22, 45, 5, 2, 0.35f);
    return {46 + rise, 14, 14};
}

MonsterHead Frog(MonsterArtPen& p, const MonsterPalette& c) {
    // Only a positive step lifts the body, so of the two walk frames the first stays down and the
    // second rises by 3. The haunch takes 0.3 of that and the feet none, which stretches the front
    // leg.
    const float hop = p.pose().step > 0 ? -3.0f : 0.0f;
    // Haunch, body with a pale belly, front legs, then the big eyes on top.
    p.Ellipse(18, 54 + hop * 0.3f, 10, 7, p.Vertical(c.body, c.dark, 47, 61));
    p.Ellipse(33, 47 + hop, 20, 13, p.Vertical(c.light, c.body, 34, 60));
    p.Ellipse(38, 53 + hop, 12, 7, Paint::WithAlpha(c.accent, 0.9f));
    p.Line(44, 54 + hop, 47, 61, 3, c.body).Ellipse(49, 61, 4, 1.6f, c.dark);
    p.Line(26, 58, 30, 61, 3, c.dark);
    p.Circle(36, 34 + hop, 6.5f, p.Vertical(c.light, c.body, 27, 40))
        .Circle(48, 34 + hop, 6.5f, p.Vertical(c.light, c.body, 27, 40));
    p.Eye(37, 33 + hop, 4.0f, c);
    p.Eye(49, 33 + hop, 4.0f, c);
    // The pen's closed mouth is a small smile, so the wide resting line is drawn by hand and Mouth
    // is called only in the poses where it draws an open one.
    if (p.pose().attack || p.pose().hurt) p.Mouth(47, 43 + hop, 9, c);
    else p.Line(36, 44 + hop, 53, 42 + hop, 1.3f, c.ink);
    p.Shine(25, 40 + hop, 5, 3, 0.35f);
    return {42, 27 + hop, 26};
}

MonsterHead Bat(MonsterArtPen& p, const MonsterPalette& c) {
    // The fixed -8 keeps the bat in the air; every y below includes h, so wings, body and face
    // move together.
    const float h = -8 + p.pose().step * 1.5f;
    // A step of zero takes the lowered branch too, so outside the walk the wings hang down. They
    // are raised only on the first walk frame.
    const float up = p.pose().step < 0 ? -8.0f : 4.0f;
    // Scalloped wings up or down with the flap, a round furry body between them.
    for (float side : {-1.0f, 1.0f}) {
        const float cx = 32;
        // The outline is mirrored through side around x 32. Points next to the body ignore up and
        // stay attached, the outer tips take all of it and the two between take half, so the wing
        // bends instead of shifting as a block.
        std::vector<Vec2> wing{{cx + side * 4, 30 + h},
                               {cx + side * 16, 22 + h + up},
                               {cx + side * 29, 24 + h + up},
                               {cx + side * 25, 34 + h + up * 0.5f},
                               {cx + side * 20, 31 + h + up * 0.5f},
                               {cx + side * 16, 40 + h},
                               {cx + side * 11, 35 + h},
                               {cx + side * 6, 42 + h}};
        p.Poly(wing, p.Vertical(c.body, c.dark, 22 + h, 42 + h));
        p.Line(cx + side * 4, 30 + h, cx + side * 29, 24 + h + up, 1.0f, Paint::WithAlpha(c.accent, 0.6f));
    }
    p.Poly({{25, 26 + h}, {27, 16 + h}, {31, 25 + h}}, c.body).Poly({{33, 25 + h}, {37, 16 + h}, {39, 26 + h}}, c.body);
    p.Circle(32, 34 + h, 10, p.Vertical(c.light, c.body, 24 + h, 44 + h));
    p.Ellipse(32, 38 + h, 6, 5, Paint::WithAlpha(c.accent, 0.6f));
    p.GlowEye(29, 31 + h, 1.8f, c.eye);
    p.GlowEye(36, 31 + h, 1.8f, c.eye);
    p.Poly({{29, 38 + h}, {30, 41 + h}, {31, 38 + h}}, Color::White())
        .Poly({{33, 38 + h}, {34, 41 + h}, {35, 38 + h}}, Color::White());
    return {32, 18 + h, 14};
}

MonsterHead Turtle(MonsterArtPen& p, const MonsterPalette& c) {
    const Color skin = Paint::Mix(c.body, c.accent, 0.35f);
    // Added to the back leg and subtracted from the front one, so the two close up on one walk
    // frame and spread on the other.
    const float step = p.pose().step * 2.0f;
    // Stubby legs, head forward, then the high shell with glowing cracks between plates.
    p.RRect(14 + step, 50, 9, 12, 4, Paint::Shade(skin, -0.2f)).RRect(38 - step, 50, 9, 12, 4, skin);
    p.Ellipse(53, 46, 8, 7, p.Vertical(Paint::Shade(skin, 0.3f), skin, 39, 53));
    p.Eye(56, 44, 2.6f, c, true);
    p.Mouth(58, 49, 3, c);
    p.Ellipse(30, 40, 23, 17, p.Vertical(c.light, c.dark, 23, 57));
    p.Ellipse(30, 52, 25, 5, Paint::Shade(c.dark, -0.2f));
    const Color crack = c.accent;
    // Four of these strokes enclose a diamond plate with corners at (18, 38), (30, 31), (42, 38)
    // and (30, 45); the others run outward from its corners. They come after the dark rim because
    // the lower ones end on top of it.
    p.Line(18, 38, 30, 31, 1.6f, crack).Line(30, 31, 42, 38, 1.6f, crack).Line(30, 31, 30, 24, 1.6f, crack);
    p.Line(18, 38, 20, 50, 1.6f, crack).Line(42, 38, 40, 50, 1.6f, crack).Line(18, 38, 30, 45, 1.6f, crack);
    p.Line(42, 38, 30, 45, 1.6f, crack).Line(30, 45, 30, 51, 1.6f, crack);
    p.Shine(22, 29, 6, 3, 0.3f);
    return {30, 23, 22};
}

}  // namespace

const std::vector<MonsterShape>& CritterShapes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The drawing functions have internal linkage, which makes this table their way out: a
    // new creature needs an entry here to be reachable from elsewhere.
    static const std::vector<MonsterShape> kShapes{
        {"snail", Snail}, {"beetle", Beetle}, {"scorpion", Scorpion}, {"spider", Spider}, {"worm", Worm},
        {"snake", Snake}, {"frog", Frog},     {"bat", Bat},           {"turtle", Turtle},
    };
    return kShapes;
}

}  // namespace art
