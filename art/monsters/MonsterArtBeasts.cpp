// Four-legged and winged beasts: boars, wolves, bunnies, penguins, yetis, lizards,
// crocodiles, drakes, dragons, birds, harpies, griffins, sphinxes and basilisks.
#include <cmath>

#include "art/monsters/MonsterArtShapes.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// Four legs under a body: the far pair darker and drawn first, pairs swinging opposite.
void FourLegs(MonsterArtPen& p, float backX, float frontX, float hipY, float length, float width, Color color) {
    // The feet swing three units for each unit of step while the hips stay put, so a leg leans
    // instead of sliding. The near back and far front feet move one way together, the other two
    // the opposite way.
    const float s = p.pose().step * 3.0f;
    const Color far = Paint::Shade(color, -0.3f);
    // The far hips sit 3 and 2 units inside the near ones, so at step 0 the far legs still show
    // beside the near pair instead of vanishing behind it.
    p.Line(backX + 3, hipY, backX + 3 - s, hipY + length, width, far)
        .Line(frontX - 2, hipY, frontX - 2 + s, hipY + length, width, far);
    p.Line(backX, hipY, backX + s, hipY + length, width, color).Line(frontX, hipY, frontX - s, hipY + length, width, color);
    const Color hoof = Paint::Shade(color, -0.55f);
    // The hooves repeat the near feet's x formulas, backX + s and frontX - s. Change the swing in
    // one place alone and they come off the legs. The far pair gets none.
    for (float fx : {backX + s, frontX - s}) p.Ellipse(fx + 0.8f, hipY + length, width * 0.65f, width * 0.4f, hoof);
}

/// A feathered wing from the shoulder: a fan of long flight feathers under a row of
/// coverts, raised (`up` > 0) or lowered (< 0).
void Wing(MonsterArtPen& p, float sx, float sy, float span, float up, Color top, Color bottom, Color feather) {
    // y grows downwards, so adding to pi tilts the wing up: up = 1 gives about 4.04 radians, whose
    // cosine (-0.62) and sine (-0.78) point back and up. A negative value drops it below the
    // horizontal.
    const float main = 3.14159265f + up * 0.9f;  // pointing back, tilted up by `up`
    auto dir = [](float a) { return Vec2{std::cos(a), std::sin(a)}; };
    // Counting down paints the lowest feather first, so each higher one overlaps its neighbour.
    // The fan runs from main - 0.61 at i = 4 to main + 0.35 at i = 0.
    for (int i = 4; i >= 0; --i) {
        const float a = main + 0.35f - i * 0.24f;
        // The feather at i = 1 has the full span; length falls by a tenth per place away from it,
        // giving 0.9 at i = 0 and 0.7 at i = 4.
        const float len = span * (1.0f - 0.1f * std::fabs(i - 1.0f));
        const Vec2 d = dir(a), n{-d.y, d.x};
        // The five feathers share this root, a fifth of the span along the main direction. Their
        // tips are measured from the shoulder, so moving the root does not change the wing's
        // reach.
        const Vec2 base{sx + dir(main).x * span * 0.2f, sy + dir(main).y * span * 0.2f};
        const Vec2 tip{sx + d.x * len, sy + d.y * len};
        const Vec2 mid{base.x + (tip.x - base.x) * 0.6f, base.y + (tip.y - base.y) * 0.6f};
        const float w = span * 0.11f;
        const Color c = Paint::Mix(top, bottom, i / 4.0f);
        // n is d turned a quarter, hence still of unit length, so the offsets are true widths: 1.2
        // w at the root, 2 w at mid, then a point at the tip.
        p.Poly({{base.x - n.x * w * 0.6f, base.y - n.y * w * 0.6f},
                {mid.x - n.x * w, mid.y - n.y * w},
                tip,
                {mid.x + n.x * w, mid.y + n.y * w},
                {base.x + n.x * w * 0.6f, base.y + n.y * w * 0.6f}},
               c);
        p.Line(base.x, base.y, mid.x + (tip.x - mid.x) * 0.5f, mid.y + (tip.y - mid.y) * 0.5f, 0.7f,
               Paint::WithAlpha(feather, 0.6f));
    }
    const Vec2 m = dir(main);
    // The coverts go on after the feathers because they hide the place where the feather roots
    // pile up on each other.
    p.Ellipse(sx + m.x * span * 0.28f, sy + m.y * span * 0.28f + 1, span * 0.3f, span * 0.16f, top);
    p.Ellipse(sx + m.x * span * 0.22f, sy + m.y * span * 0.22f, span * 0.2f, span * 0.1f, Paint::Shade(top, 0.2f));
}

/// A leathery wing (drakes, dragons): an arm to the wrist, three finger bones and a
/// membrane scalloped between them; `up` raises it.
void MembraneWing(MonsterArtPen& p, float sx, float sy, float span, float up, Color membrane, Color bone) {
    auto mix = [](Vec2 a, Vec2 b, float t) { return Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const Vec2 shoulder{sx, sy};
    // Raising the wing moves mostly the wrist. For the drake at rest (span 26, up 0.8, shoulder
    // 32, 32) it lands at about 22.9, 13.4.
    const Vec2 wrist{sx - span * 0.35f, sy - span * 0.75f * up - 3};
    // The effect of `up` fades from finger to finger: 0.55 of the span at the first tip, 0.05 at
    // the second, none at the third, so the wing opens like a fan instead of shifting as a whole.
    const Vec2 tips[3] = {
        {sx - span, sy - span * 0.55f * up}, {sx - span * 0.85f, sy - span * 0.05f * up + 4}, {sx - span * 0.5f, sy + 5}};
    const Vec2 back{sx - span * 0.1f, sy + 6};
    // The points must follow the wing's edge in order: shoulder, wrist, then tips and scallops by
    // turns, then the back. Another order would make the polygon cross itself.
    std::vector<Vec2> skin{shoulder, wrist, tips[0]};
    for (int i = 1; i < 3; ++i) {
        // A scallop is the midpoint of two neighbouring tips pulled 30% of the way to the wrist.
        // The last one, towards the back, is pulled 20%.
        skin.push_back(mix(mix(tips[i - 1], tips[i], 0.5f), wrist, 0.3f));
        skin.push_back(tips[i]);
    }
    skin.push_back(mix(mix(tips[2], back, 0.5f), wrist, 0.2f));
    skin.push_back(back);
    p.Poly(skin, p.Vertical(Paint::Shade(membrane, 0.2f), Paint::Shade(membrane, -0.25f), wrist.y, sy + 6));
    // Arm and fingers are drawn over the finished skin; drawn earlier they would be covered by it.
    p.Line(shoulder.x, shoulder.y, wrist.x, wrist.y, 3.0f, bone);
    for (const Vec2& t : tips) p.Line(wrist.x, wrist.y, t.x, t.y, 1.3f, bone);
    p.Poly({{wrist.x - 1, wrist.y}, {wrist.x + 2, wrist.y - 4}, {wrist.x + 2, wrist.y + 1}}, Paint::Rgb(0xf0e6cc));
}

MonsterHead Boar(MonsterArtPen& p, const MonsterPalette& c) {
    FourLegs(p, 18, 38, 48, 13, 5, c.dark);
    p.Line(9, 38, 5, 34, 1.6f, c.dark).Circle(5, 33, 1.5f, c.dark);
    p.Ellipse(28, 41, 21, 13, p.Vertical(c.light, c.dark, 28, 54));
    // Six bristles, 5 units apart and 6 wide, so neighbours overlap slightly. Odd ones start one
    // unit higher on the left, which breaks up the row.
    for (int i = 0; i < 6; ++i)
        p.Poly({{14 + i * 5.0f, 31.0f - static_cast<float>(i % 2)}, {17 + i * 5.0f, 24}, {20 + i * 5.0f, 30}}, c.dark);
    p.Ellipse(47, 41, 11, 10, p.Vertical(c.light, c.body, 31, 51));
    p.Poly({{41, 33}, {44, 25}, {48, 33}}, c.dark);
    const Color snout = Paint::Mix(c.body, Paint::Rgb(0xf0a0a0), 0.45f);
    p.RRect(53, 39, 9, 9, 3, snout);
    p.Circle(57, 42, 0.9f, c.ink).Circle(60, 42, 0.9f, c.ink);
    p.Poly({{53, 47}, {58, 49}, {61, 42}, {60, 47}, {55, 51}}, c.accent);
    p.Eye(49, 37, 2.4f, c, true);
    p.Shine(22, 33, 7, 3, 0.3f);
    // The head anchor, used by DrawBossCrown: x is the middle of the crown, y the height of its
    // band, and the third value the head width from which its size is taken.
    return {46, 30, 16};
}

MonsterHead Wolf(MonsterArtPen& p, const MonsterPalette& c) {
    FourLegs(p, 17, 38, 44, 17, 4.2f, c.body);
    const float wag = p.pose().step * 3.0f;
    // Just the two outer points of the tail take the wag; the two at the rump are fixed, so the
    // tail bends without coming loose.
    p.Poly({{13, 38}, {5 + wag, 28}, {2 + wag, 32}, {6, 42}}, p.Vertical(c.light, c.accent, 28, 42));
    p.Ellipse(27, 39, 17, 10, p.Vertical(c.light, c.accent, 29, 49));
    p.Ellipse(40, 40, 8, 9, p.Vertical(c.light, c.body, 31, 49));
    // Head with a long muzzle and tall ears.
    p.Poly({{40, 20}, {43, 10}, {47, 21}}, c.accent).Poly({{46, 20}, {51, 10}, {53, 22}}, c.body);
    p.Ellipse(47, 28, 9, 8, p.Vertical(c.light, c.body, 20, 36));
    p.Poly({{50, 26}, {61, 30}, {60, 34}, {50, 35}}, p.Vertical(c.light, c.body, 26, 35));
    p.Circle(60.5f, 30.5f, 1.6f, c.ink);
    // Any non-zero attack value opens the mouth. The patch goes over the muzzle, so it has to
    // follow it.
    if (p.pose().attack) p.Poly({{52, 34}, {60, 34}, {55, 38}}, Paint::Rgb(0x5a1a22));
    p.Eye(50, 26, 2.4f, c, true);
    return {47, 19, 14};
}

MonsterHead Bunny(MonsterArtPen& p, const MonsterPalette& c) {
    // The hop has two positions, not a glide: a positive step lifts the bunny by 4, zero or a
    // negative step leaves it down. Each part above the feet must add `hop`, or it stays behind in
    // the jump.
    const float hop = p.pose().step > 0 ? -4.0f : 0.0f;
    // When hurt, the first ear slides 6 left and 6 down, from 35, 18 to 29, 24 on the ground. The
    // second ear keeps its place.
    const float flop = p.pose().hurt ? 6.0f : 0.0f;
    // The feet leave out `hop` on purpose of the pose: they stay on the ground line while the body
    // rises above them.
    p.Ellipse(24, 58, 8, 3.5f, c.dark).Ellipse(40, 59, 6, 3, c.body);
    p.Circle(13, 48 + hop, 5, Color::White());
    p.Ellipse(28, 48 + hop, 16, 12, p.Vertical(c.light, c.body, 36, 60));
    // Long ears with pink insides.
    p.Ellipse(35 - flop, 18 + hop + flop, 4.5f, 12, c.body).Ellipse(35 - flop, 19 + hop + flop, 2.2f, 9, c.accent);
    p.Ellipse(44, 16 + hop, 4.5f, 13, c.light).Ellipse(44, 17 + hop, 2.2f, 10, c.accent);
    p.Circle(41, 36 + hop, 11, p.Vertical(c.light, c.body, 25, 47));
    p.Eye(42, 35 + hop, 3.2f, c);
    p.Eye(49, 35 + hop, 2.8f, c);
    p.Ellipse(51, 40 + hop, 1.6f, 1.2f, c.accent);
    p.Ellipse(40, 41 + hop, 2.4f, 1.4f, Paint::WithAlpha(c.accent, 0.6f));
    p.Shine(22, 42 + hop, 5, 3, 0.4f);
    // The anchor carries the hop as well, so anything placed on the head jumps with it.
    return {42, 26 + hop, 18};
}

MonsterHead Penguin(MonsterArtPen& p, const MonsterPalette& c) {
    // The waddle moves feet and flipper tips apart and together: at step 1 the feet go from 26 and
    // 38 to 24 and 40. The flippers' upper points do not move, so they pivot at the shoulder.
    const float waddle = p.pose().step * 2.0f;
    const Color orange = Paint::Rgb(0xf2a23a);
    p.Ellipse(26 - waddle, 60, 6, 2.5f, orange).Ellipse(38 + waddle, 60, 6, 2.5f, orange);
    p.Ellipse(32, 38, 16, 21, p.Vertical(c.light, c.body, 17, 59));
    // The belly is centred 3 units to the right of the body, towards the side the beak points to,
    // which gives the round body a turned look.
    p.Ellipse(35, 42, 11, 16, p.Vertical(c.accent, c.accentDark, 26, 58));
    p.Ellipse(38, 25, 8, 6, c.accent);
    p.Poly({{17, 34}, {10 - waddle, 50}, {18, 46}}, c.dark).Poly({{46, 36}, {53 + waddle, 48}, {45, 46}}, c.body);
    p.Poly({{44, 27}, {53, 29}, {44, 31}}, orange);
    p.Eye(39, 24, 2.8f, c);
    p.Ellipse(35, 30, 2.2f, 1.3f, Paint::Rgb(0xff8aa8, 0.5f));
    p.Shine(24, 24, 4, 6, 0.3f);
    return {33, 17, 20};
}

MonsterHead Yeti(MonsterArtPen& p, const MonsterPalette& c) {
    const float s = p.pose().step * 2.5f;
    // The attack lifts both hands in two stages: their y goes from 50 to 44 at attack 1 and to 34
    // at attack 2.
    const float raise = p.pose().attack == 2 ? -16.0f : (p.pose().attack == 1 ? -6.0f : 0.0f);
    // Each leg takes the opposite sign of s from the arm on its side, so arms and legs swing
    // against each other as in a walk.
    p.RRect(20 + s, 50, 10, 12, 4, c.dark).RRect(36 - s, 50, 10, 12, 4, c.body);
    p.Line(18, 32, 12 - s, 50 + raise, 8, c.dark).Circle(12 - s, 51 + raise, 5, c.dark);
    // A shaggy body: a big rounded mass edged with tufts.
    p.Ellipse(32, 36, 19, 19, p.Vertical(c.light, c.body, 17, 55));
    // The tufts run from 2.4 to 6.4 radians: from the lower left, up over the top and down to the
    // right flank. The lower right edge stays smooth.
    for (int i = 0; i < 9; ++i) {
        const float a = 2.4f + i * 0.5f;
        p.Circle(32 + std::cos(a) * 18, 38 + std::sin(a) * 17, 4, c.body);
    }
    p.Ellipse(32, 46, 13, 9, Paint::WithAlpha(c.dark, 0.25f));
    // This arm comes after the body and the other one came before it, which puts the body between
    // them and gives depth.
    p.Line(46, 32, 52 + s, 50 + raise, 8, c.body).Circle(52 + s, 51 + raise, 5, c.light);
    // The bare face in the accent colour.
    p.Ellipse(41, 26, 9, 8, p.Vertical(c.accentLight, c.accent, 18, 34));
    p.Eye(39, 24, 2.4f, c, true);
    p.Eye(45, 24, 2.2f, c, true);
    p.Mouth(43, 30, 5, c);
    p.Poly({{39, 29}, {40, 32}, {41, 29}}, Color::White()).Poly({{45, 29}, {46, 32}, {47, 29}}, Color::White());
    return {36, 17, 22};
}

MonsterHead Lizard(MonsterArtPen& p, const MonsterPalette& c) {
    const float s = p.pose().step * 3.0f;
    // The tail's two tip points move up and down with the step while the root stays at x = 18,
    // under the body ellipse painted later.
    p.Poly({{18, 44}, {4, 56 - s}, {2, 54 - s}, {18, 50}}, p.Vertical(c.body, c.dark, 44, 56));
    // The two feet of a pair close and open like scissors: they are 13 - 2s apart, so 7 at step 1
    // and 19 at step -1.
    for (float x : {20.0f, 40.0f}) {
        p.Line(x, 50, x - 5 + s, 60, 3.5f, c.dark).Line(x + 4, 50, x + 8 - s, 60, 3.5f, c.body);
    }
    p.Ellipse(30, 46, 17, 8, p.Vertical(c.light, c.dark, 38, 54));
    p.Ellipse(30, 50, 13, 3.5f, Paint::WithAlpha(c.accent, 0.8f));
    for (int i = 0; i < 5; ++i) p.Poly({{18 + i * 5.0f, 40}, {20.5f + i * 5.0f, 34}, {23 + i * 5.0f, 40}}, c.accent);
    p.Ellipse(50, 42, 10, 6.5f, p.Vertical(c.light, c.body, 36, 48));
    p.Line(52, 46, 59, 45, 1.1f, c.ink);
    // The tongue starts at 59, 45, exactly where the mouth line ends; move both together.
    if (p.pose().attack) p.Line(59, 45, 63, 43, 1.0f, Paint::Rgb(0xe8304a));
    p.Eye(51, 40, 2.4f, c, true);
    return {48, 35, 14};
}

MonsterHead Crocodile(MonsterArtPen& p, const MonsterPalette& c) {
    const float s = p.pose().step * 3.0f;
    // Opening the mouth lifts the upper jaw's tip by 6 and drops the lower one by 1.8. The points
    // at x = 58 do not move and act as the hinge.
    const float jaw = p.pose().attack ? 6.0f : 0.0f;
    p.Poly({{22, 46}, {3, 56 + s * 0.5f}, {2, 58}, {24, 56}}, p.Vertical(c.body, c.dark, 46, 58));
    for (float x : {28.0f, 50.0f})
        p.Line(x, 52, x - 4 + s, 61, 4.5f, c.dark).Line(x + 4, 52, x + 7 - s, 61, 4.5f, c.body);
    p.Ellipse(40, 49, 24, 9, p.Vertical(c.light, c.dark, 40, 58));
    p.Ellipse(40, 54, 20, 3.5f, Paint::WithAlpha(c.accent, 0.9f));
    for (int i = 0; i < 8; ++i) p.Poly({{18 + i * 5.0f, 42}, {20.5f + i * 5.0f, 37}, {23 + i * 5.0f, 42}}, c.dark);
    // The long jaws with a row of teeth; they gape on an attack.
    p.Poly({{58, 44}, {84, 47 - jaw}, {84, 50 - jaw}, {58, 50}}, p.Vertical(c.light, c.body, 42, 50));
    p.Poly({{58, 50}, {83, 51 + jaw * 0.3f}, {82, 54 + jaw * 0.3f}, {58, 55}}, c.body);
    // The teeth hang from the upper jaw's lower edge, which rises evenly from the hinge at x = 58
    // to the tip at 84, hence the division by 26. For the last tooth, x = 80.5, an open jaw lifts
    // it by about 5.2.
    for (int i = 0; i < 6; ++i) {
        const float x = 63 + i * 3.5f;
        p.Poly(
            {{x, 50 - jaw * (x - 58) / 26}, {x + 1.2f, 52.5f - jaw * (x - 58) / 26}, {x + 2.4f, 50 - jaw * (x - 58) / 26}},
            Color::White());
    }
    p.Circle(62, 42, 4, c.body);
    p.Eye(62, 41, 2.2f, c, true);
    // The anchor sits over the eye bump and not over the snout, so it needs no jaw term and holds
    // still during a bite.
    return {60, 36, 12};
}

MonsterHead Drake(MonsterArtPen& p, const MonsterPalette& c) {
    const float flap = p.pose().step * 4.0f;
    // The flap works out at 0.2 per unit of step, so the wing moves between 0.6 and 1.0 for steps
    // of -1 and 1. It is drawn first so that the body covers the shoulder.
    MembraneWing(p, 32, 32, 26, 0.8f + flap * 0.05f, c.accent, c.dark);
    p.Poly({{18, 42}, {2, 36}, {4, 40}, {18, 50}}, p.Vertical(c.body, c.dark, 36, 50));
    p.Poly({{3, 36}, {1, 31}, {8, 36}}, c.accent);
    p.Legs(30, 48, 10, 13, 6, c.body, c.dark);
    p.Ellipse(30, 42, 15, 12, p.Vertical(c.light, c.dark, 30, 54));
    p.Ellipse(33, 46, 9, 7, Paint::WithAlpha(c.accent, 0.8f));
    p.Line(38, 36, 46, 24, 8, c.body);
    p.Ellipse(50, 22, 9, 7, p.Vertical(c.light, c.body, 15, 29));
    p.Poly({{44, 16}, {40, 7}, {48, 15}}, c.accentLight).Poly({{49, 15}, {50, 6}, {53, 16}}, c.accentLight);
    p.Eye(52, 20, 2.4f, c, true);
    p.Line(53, 26, 58, 25, 1.1f, c.ink);
    // The puff of fire belongs to attack 2 alone, while other shapes open their mouths at any
    // attack value.
    if (p.pose().attack == 2) p.Ellipse(62, 25, 3, 2.5f, Paint::Rgb(0xffb030, 0.9f));
    return {49, 15, 14};
}

MonsterHead Dragon(MonsterArtPen& p, const MonsterPalette& c) {
    // The strike adds 0.25 to the wing's lift. At step 0 that takes the wrist from y = 8.1 up to
    // about 1.4.
    const float flap = p.pose().step * 0.12f + (p.pose().attack == 2 ? 0.25f : 0.0f);
    MembraneWing(p, 40, 30, 36, 0.7f + flap, c.accent, c.dark);
    p.Poly({{22, 46}, {4, 50}, {2, 56}, {24, 54}}, p.Vertical(c.body, c.dark, 46, 56));
    p.Poly({{4, 48}, {-2, 52}, {4, 58}, {6, 52}}, c.accent);
    FourLegs(p, 24, 48, 48, 13, 6.5f, c.body);
    p.Ellipse(36, 42, 20, 12, p.Vertical(c.light, c.dark, 30, 54));
    p.Ellipse(40, 47, 14, 6, Paint::WithAlpha(c.accentLight, 0.5f));
    // Each spine is as wide as the spacing, 6 units, so the crest is an unbroken saw edge from x =
    // 22 to 52.
    for (int i = 0; i < 5; ++i) p.Poly({{22 + i * 6.0f, 32}, {25 + i * 6.0f, 25}, {28 + i * 6.0f, 32}}, c.accent);
    // A long neck up to a horned head with a heavy jaw.
    p.Line(50, 38, 60, 22, 9, c.body);
    p.Ellipse(64, 20, 10, 7.5f, p.Vertical(c.light, c.body, 12, 28));
    p.Poly({{68, 22}, {76, 24}, {75, 27}, {66, 27}}, c.body);
    p.Poly({{58, 14}, {50, 6}, {60, 12}}, c.accentLight).Poly({{63, 13}, {60, 3}, {66, 12}}, c.accentLight);
    p.GlowEye(66, 18, 2.0f, c.eye);
    if (p.pose().attack) p.Poly({{68, 26}, {76, 27}, {70, 30}}, Paint::Rgb(0xffb030));
    return {62, 12, 16};
}

MonsterHead Bird(MonsterArtPen& p, const MonsterPalette& c) {
    // The bird hangs 6 units above its drawn height and bobs by 1.5 per step. Every y below adds
    // h, gradient ends included, so the shading travels with the body.
    const float h = -6 + p.pose().step * 1.5f;
    // The wings snap between two positions. They are up for a negative step, which is also when h
    // is at its highest, and slightly below level otherwise, standing still included.
    const float up = p.pose().step < 0 ? 1.0f : -0.3f;
    Wing(p, 32, 32 + h, 26, up, c.dark, c.body, c.light);
    p.Poly({{20, 36 + h}, {6, 38 + h}, {8, 44 + h}, {22, 40 + h}}, c.dark);
    p.Ellipse(32, 36 + h, 13, 9, p.Vertical(c.light, c.body, 27 + h, 45 + h));
    p.Line(30, 44 + h, 29, 54 + h, 1.6f, c.accent).Line(35, 44 + h, 36, 54 + h, 1.6f, c.accent);
    p.Circle(44, 28 + h, 7, p.Vertical(c.light, c.body, 21 + h, 35 + h));
    p.Poly({{49, 26 + h}, {57, 29 + h}, {50, 33 + h}}, c.accent);
    p.Eye(45, 27 + h, 2.2f, c, true);
    // The near wing is painted last, over the body, in lighter colours and with 0.8 of the lift.
    // That keeps it in time with the far wing without hiding it completely.
    Wing(p, 34, 33 + h, 24, up * 0.8f, c.light, c.body, c.dark);
    return {44, 21 + h, 10};
}

MonsterHead Harpy(MonsterArtPen& p, const MonsterPalette& c) {
    const float h = -6 + p.pose().step * 1.5f;
    const float up = p.pose().step < 0 ? 1.0f : -0.2f;
    // The skin is a fixed colour outside the palette, so recoloured harpies keep the same face.
    const Color skin = Paint::Rgb(0xf6d6bc);
    Wing(p, 30, 30 + h, 26, up, c.body, c.dark, c.light);
    p.Ellipse(32, 40 + h, 9, 11, p.Vertical(c.light, c.body, 29 + h, 51 + h));
    p.Line(30, 50 + h, 28, 58 + h, 1.8f, c.dark).Line(35, 50 + h, 37, 58 + h, 1.8f, c.dark);
    // A girl's face framed by hair in the accent colour.
    p.Ellipse(35, 24 + h, 10, 9, c.accent).Poly({{26, 24 + h}, {22, 36 + h}, {30, 30 + h}}, c.accent);
    // The face goes between two layers of hair: the mass behind it is already drawn, and the
    // fringe that follows covers its upper edge.
    p.Circle(37, 26 + h, 7, skin);
    p.Ellipse(37, 19 + h, 8, 3.5f, c.accent);
    p.Eye(39, 26 + h, 2.0f, c);
    p.Ellipse(36, 30 + h, 1.8f, 1.0f, Paint::Rgb(0xff8a9a, 0.6f));
    Wing(p, 33, 32 + h, 24, up * 0.8f, c.light, c.body, c.dark);
    return {36, 16 + h, 14};
}

MonsterHead Griffin(MonsterArtPen& p, const MonsterPalette& c) {
    // Any attack value adds 0.2 to the lift, on top of 0.1 per step, so the wing goes from 0.9 at
    // rest to 1.1 when striking.
    const float flap = p.pose().step * 0.1f + (p.pose().attack ? 0.2f : 0.0f);
    Wing(p, 32, 32, 28, 0.9f + flap, c.accent, Paint::Shade(c.accent, -0.15f), c.body);
    p.Line(12, 40, 4, 32, 2, c.body).Circle(4, 31, 3, c.dark);
    FourLegs(p, 18, 42, 46, 14, 5, c.body);
    p.Ellipse(30, 41, 18, 11, p.Vertical(c.light, c.dark, 30, 52));
    // The eagle's head and hooked beak on a feathered chest.
    p.Ellipse(44, 36, 9, 11, p.Vertical(Color::White(), c.accent, 25, 47));
    p.Circle(48, 24, 8, p.Vertical(Color::White(), c.accent, 16, 32));
    p.Poly({{54, 21}, {62, 25}, {57, 30}, {54, 27}}, Paint::Rgb(0xf2b030));
    p.Eye(50, 22, 2.2f, c, true);
    return {47, 16, 14};
}

MonsterHead Sphinx(MonsterArtPen& p, const MonsterPalette& c) {
    // The sphinx lies down, so there are no legs to swing; the step slides the front and rear paws
    // in opposite directions instead.
    const float s = p.pose().step * 2.0f;
    p.Line(10, 44, 4, 52, 2, c.dark);
    p.Ellipse(26, 50, 20, 10, p.Vertical(c.light, c.dark, 40, 60));
    p.RRect(34 + s, 55, 24, 6, 3, c.body).RRect(14 - s, 56, 14, 6, 3, c.dark);
    p.Ellipse(42, 44, 9, 12, p.Vertical(c.light, c.body, 32, 56));
    // The striped headdress falling to the shoulders, a calm face inside it.
    const Color gold = Paint::Rgb(0xf2c14e);
    p.Poly({{36, 16}, {52, 16}, {57, 40}, {31, 40}}, p.Vertical(c.accentLight, c.accent, 16, 40));
    // Four stripes, 5 units apart from y = 22 to 37, each reaching 0.8 further right than the
    // last. The face is painted next and covers their middle, leaving them visible at the sides.
    for (int i = 0; i < 4; ++i) p.Line(34 + i * 0.2f, 22 + i * 5.0f, 54 - i * 0.2f + i, 22 + i * 5.0f, 1.4f, gold);
    p.Ellipse(45, 27, 7, 9, p.Vertical(c.light, c.body, 18, 36));
    p.Rect(38, 17, 14, 4, gold);
    p.Eye(47, 26, 2.0f, c);
    p.Line(45, 32, 49, 32, 1.0f, c.ink);
    p.RRect(44, 35, 3, 5, 1, gold);
    return {45, 15, 16};
}

MonsterHead Basilisk(MonsterArtPen& p, const MonsterPalette& c) {
    const float s = p.pose().step * 3.0f;
    // An attack rears the head up by 4. The neck's lower end has no `rise`, so the neck stretches,
    // while head, crest, mouth, eye and anchor move as one.
    const float rise = p.pose().attack ? -4.0f : 0.0f;
    // A serpent body with short legs, and a crowned crest over a deadly stare.
    p.Poly({{20, 48}, {8, 52 - s}, {2, 58 - s}, {6, 60}, {22, 56}}, p.Vertical(c.body, c.dark, 48, 60));
    for (float x : {24.0f, 40.0f})
        p.Line(x, 52, x - 4 + s, 61, 3.5f, c.dark).Line(x + 4, 52, x + 7 - s, 61, 3.5f, c.body);
    p.Ellipse(32, 49, 17, 8, p.Vertical(c.light, c.dark, 41, 57));
    p.Line(44, 46, 50, 34 + rise, 9, c.body);
    p.Ellipse(52, 32 + rise, 10, 7, p.Vertical(c.light, c.body, 25 + rise, 39 + rise));
    // The middle spike is 4 units taller, with its tip at y = 14 against 18 for the outer two,
    // which makes the crest read as a crown.
    for (int i = 0; i < 3; ++i)
        p.Poly({{45 + i * 4.0f, 27 + rise}, {46 + i * 4.0f, 18 + rise - (i == 1 ? 4 : 0)}, {49 + i * 4.0f, 27 + rise}},
               c.accent);
    p.Line(55, 36 + rise, 61, 35 + rise, 1.1f, c.ink);
    p.GlowEye(55, 30 + rise, 2.2f, c.eye);
    for (int i = 0; i < 4; ++i) p.Circle(22 + i * 6.0f, 47, 1.4f, Paint::WithAlpha(c.accent, 0.7f));
    return {50, 22 + rise, 14};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. The boss table names yeti, sphinx, dragon and griffin as its bases, so a renamed entry
// must be changed there too. Crocodile and dragon, which reach furthest right (x = 84 and 76), are
// the two that set a third value.
const std::vector<MonsterShape>& BeastShapes() {
    static const std::vector<MonsterShape> kShapes{
        {"boar", Boar},
        {"wolf", Wolf},
        {"bunny", Bunny},
        {"penguin", Penguin},
        {"yeti", Yeti},
        {"lizard", Lizard},
        {"crocodile", Crocodile, 1.35f},
        {"drake", Drake},
        {"dragon", Dragon, 1.2f},
        {"bird", Bird},
        {"harpy", Harpy},
        {"griffin", Griffin},
        {"sphinx", Sphinx},
        {"basilisk", Basilisk},
    };
    return kShapes;
}

}  // namespace art
