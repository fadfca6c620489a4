// Upright figures: mummies, golems, imps, trolls, skeletons, knights, gargoyles, vampires
// and jackal-headed priests.
#include <cmath>

#include "art/monsters/MonsterArtShapes.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

/// How far a held weapon or reaching arm is swung: back on the wind-up, forward on the strike.
float Swing(const MonsterArtPen& p) { return p.pose().attack == 2 ? 1.0f : (p.pose().attack == 1 ? -0.6f : 0.0f); }

MonsterHead Mummy(MonsterArtPen& p, const MonsterPalette& c) {
    // Gives -3 on the wind-up and 5 on the strike. Only the hand ends of the two arms use it, so
    // the arms shorten and lengthen from fixed shoulders. Swing reads the attack phase but not the
    // move number, so both attacks share this motion and differ only in the pen's lean, squash and
    // bob.
    const float reach = Swing(p) * 5.0f;
    p.Legs(32, 46, 10, 14, 6, c.accent, c.accentDark);
    p.Line(24, 32, 16, 44, 5, c.accent);
    p.RRect(22, 27, 20, 23, 8, p.Vertical(c.light, c.body, 27, 50));
    for (int i = 0; i < 5; ++i)
        p.Line(22, 30 + i * 4.5f, 42, 27 + i * 4.5f, 1.1f, Paint::WithAlpha(c.accentDark, 0.7f));
    // Arms held out in front, trailing a loose strip of cloth.
    p.Line(38, 32, 54 + reach, 33, 5, c.body).Line(38, 37, 52 + reach, 39, 4.5f, c.light);
    p.Poly({{26, 44}, {18, 56}, {21, 57}, {28, 46}}, c.light);
    p.Circle(34, 18, 10, p.Vertical(c.light, c.body, 8, 28));
    for (int i = 0; i < 4; ++i)
        p.Line(25, 13 + i * 4.0f, 43, 11 + i * 4.5f, 1.1f, Paint::WithAlpha(c.accentDark, 0.7f));
    // The dark slot has to follow the bandage lines, which would otherwise cross it, and come
    // before the eye that glows inside it.
    p.Rect(33, 16, 11, 4, Paint::Rgb(0x2a2018));
    p.GlowEye(39, 18, 1.6f, c.eye);
    return {34, 8, 18};
}

MonsterHead Golem(MonsterArtPen& p, const MonsterPalette& c) {
    const float s = p.pose().step * 2.0f;
    // Because y grows downward, the negative factor turns the strike into a rise of 10 and the
    // wind-up into a drop of 6. The far arm uses 0.3 of it, so it moves along only slightly.
    const float lift = Swing(p) * -10.0f;
    p.RRect(18 + s, 48, 11, 14, 3, c.dark).RRect(35 - s, 48, 11, 14, 3, c.body);
    p.RRect(4, 22 + lift * 0.3f, 11, 24, 5, p.Vertical(c.body, c.dark, 22, 46));
    p.RRect(2, 42 + lift * 0.3f, 14, 11, 4, c.dark);
    // A heavy block of a body with cracks and a glowing core.
    p.RRect(12, 18, 40, 32, 7, p.Vertical(c.light, c.dark, 18, 50));
    p.Line(18, 24, 24, 32, 1.3f, c.accentDark).Line(24, 32, 21, 40, 1.3f, c.accentDark);
    p.Line(44, 22, 40, 30, 1.3f, c.accentDark).Line(46, 40, 40, 46, 1.3f, c.accentDark);
    p.Poly({{32, 29}, {37, 34}, {32, 39}, {27, 34}}, c.eye);
    p.Circle(32, 34, 7, Paint::WithAlpha(c.eye, 0.25f));
    p.Shine(20, 22, 6, 2.5f, 0.3f);
    p.RRect(25, 6, 16, 14, 4, p.Vertical(c.light, c.body, 6, 20));
    p.Rect(27, 11, 13, 4, Paint::Shade(c.dark, -0.4f));
    p.GlowEye(31, 13, 1.5f, c.eye);
    p.GlowEye(37, 13, 1.5f, c.eye);
    // The near arm comes after the body so that it passes in front. Arm, gradient and fist share
    // the same lift; the fist starts 4 units above the arm's lower end, and that overlap hides the
    // joint.
    p.RRect(48, 22 + lift, 11, 24, 5, p.Vertical(c.light, c.body, 22 + lift, 46 + lift));
    p.RRect(47, 42 + lift, 14, 11, 4, c.body);
    p.Circle(14, 19, 3, Paint::WithAlpha(c.accent, 0.8f)).Circle(48, 18, 2.5f, Paint::WithAlpha(c.accent, 0.8f));
    return {33, 6, 20};
}

MonsterHead Imp(MonsterArtPen& p, const MonsterPalette& c) {
    const float poke = Swing(p) * 6.0f;
    const float flap = p.pose().step * 3.0f;
    // Only the two outer wing points take the flap. The notch between them and the points at the
    // body are fixed, so the wing stays joined to the back.
    p.Poly({{28, 34}, {12, 22 - flap}, {14, 30}, {8, 34 - flap}, {26, 42}}, p.Vertical(c.accent, c.accentDark, 22, 42));
    p.Line(24, 46, 12, 52, 1.6f, c.dark).Poly({{12, 48}, {7, 53}, {13, 56}}, c.dark);
    p.Legs(32, 48, 8, 12, 3.5f, c.dark, c.dark);
    p.Ellipse(32, 42, 10, 10, p.Vertical(c.light, c.body, 32, 52));
    // The pitchfork, then the grinning horned head.
    p.Line(36 + poke, 54, 50 + poke, 22, 1.8f, Paint::Rgb(0x5a3a2a));
    // Repeats the upper end of the shaft from the line above; the crossbar and prongs are placed
    // from it, so the two have to change together.
    const Vec2 t{50 + poke, 22};
    p.Line(t.x - 3, t.y + 1, t.x + 3, t.y - 1, 1.6f, Paint::Rgb(0xc8c8d0));
    // The 0.33 slope makes each prong start on the tilted crossbar: for dx of -3 the base is about
    // one unit below t.y, and for 3 about one above.
    for (float dx : {-3.0f, 0.0f, 3.0f})
        p.Line(t.x + dx, t.y - dx * 0.33f, t.x + dx + 0.8f, t.y - 6 - dx * 0.33f, 1.3f, Paint::Rgb(0xc8c8d0));
    p.Circle(46 + poke * 0.6f, 40, 3, c.body);
    p.Circle(35, 28, 11, p.Vertical(c.light, c.body, 17, 39));
    p.Poly({{27, 20}, {24, 10}, {31, 18}}, c.accentLight).Poly({{39, 18}, {43, 9}, {44, 20}}, c.accentLight);
    p.Eye(37, 27, 2.8f, c, true);
    p.Eye(43, 27, 2.5f, c, true);
    p.Line(36, 34, 44, 33, 1.2f, c.ink);
    p.Poly({{38, 34}, {39, 36}, {40, 34}}, Color::White());
    return {35, 17, 18};
}

MonsterHead Troll(MonsterArtPen& p, const MonsterPalette& c) {
    // Only the sign matters in this figure: it selects one of three fixed positions for the hand
    // and for the club's head, with no blending between them.
    const float raise = Swing(p);
    const float s = p.pose().step * 2.5f;
    p.RRect(20 + s, 48, 10, 14, 4, c.dark).RRect(35 - s, 48, 10, 14, 4, c.body);
    p.Line(16, 30, 10, 50, 7, c.dark).Circle(10, 51, 4.5f, c.dark);
    p.Ellipse(30, 36, 20, 17, p.Vertical(c.light, c.body, 19, 53));
    p.Poly({{16, 44}, {44, 44}, {42, 54}, {18, 54}}, Paint::Rgb(0x7a5a3a));
    // The club: down by the side, raised high on the wind-up, smashed forward on the strike.
    const Vec2 hand{raise > 0 ? 56.0f : (raise < 0 ? 46.0f : 52.0f), raise > 0 ? 46.0f : (raise < 0 ? 22.0f : 44.0f)};
    // The cases must match those of the hand, since the shaft is drawn between the two points. On
    // the wind-up the hand is at (46, 22) and the head at (42, 6); on the strike they are at (56,
    // 46) and (62, 58).
    const Vec2 head{raise > 0 ? 62.0f : (raise < 0 ? 42.0f : 58.0f), raise > 0 ? 58.0f : (raise < 0 ? 6.0f : 58.0f)};
    p.Line(44, 30, hand.x, hand.y, 7, c.body);
    p.Line(hand.x, hand.y, head.x, head.y, 4.5f, Paint::Rgb(0x8a5a32));
    p.Circle(head.x, head.y, 5, Paint::Rgb(0x6a4224));
    // Painted over the meeting point of arm and shaft, so the fist appears to grip the club.
    p.Circle(hand.x, hand.y, 4.5f, c.light);
    p.Ellipse(46, 28, 9, 8, p.Vertical(c.light, c.body, 20, 36));
    p.Ellipse(53, 29, 4, 3.5f, c.light);
    p.Eye(47, 24, 2.0f, c, true);
    p.Poly({{47, 33}, {48, 29}, {49, 33}}, Paint::Rgb(0xfff4dc));
    p.Ellipse(40, 22, 4, 2.5f, c.accent);
    return {44, 19, 14};
}

MonsterHead Skeleton(MonsterArtPen& p, const MonsterPalette& c) {
    const float swing = Swing(p);
    const Color bone = c.body, shade = c.accent;
    const float s = p.pose().step * 3.0f;
    // The legs take s with opposite signs, so the stride opens on one walk frame and crosses on
    // the other. The feet repeat the same offsets and stay on y 61.
    p.Line(28, 44, 26 - s, 61, 2.6f, shade).Line(36, 44, 38 + s, 61, 2.6f, bone);
    p.Ellipse(26 - s, 61, 3, 1.4f, shade).Ellipse(39 + s, 61, 3, 1.4f, bone);
    p.Ellipse(32, 43, 7, 3.5f, bone);
    p.Line(32, 26, 32, 42, 2.4f, bone);
    for (int i = 0; i < 3; ++i) p.Ellipse(32, 29 + i * 4.0f, 8 - i, 1.6f, bone);
    p.Line(26, 28, 22, 42, 2.2f, shade);
    // Sword arm: the blade held up, back on the wind-up, swept down on the strike.
    const Vec2 hand{swing > 0 ? 48.0f : 42.0f, swing > 0 ? 36.0f : 38.0f};
    // Measured in radians from straight up, with positive values leaning forward. The resting -0.2
    // tips the blade slightly back.
    const float ang = swing > 0 ? 1.2f : (swing < 0 ? -0.9f : -0.2f);
    p.Line(37, 28, hand.x, hand.y, 2.2f, bone);
    // Sine goes to x and negated cosine to y, because zero means up and y grows downward. On the
    // strike, 1.2 radians from (48, 36) puts the tip near (64.8, 29.5).
    const Vec2 tip{hand.x + std::sin(ang) * 18, hand.y - std::cos(ang) * 18};
    p.Line(hand.x, hand.y, tip.x, tip.y, 2.6f, Paint::Rgb(0xc8d0dc));
    // The guard uses (cos, sin), which is at right angles to the blade's (sin, -cos), so it stays
    // square to the sword at any angle.
    p.Line(hand.x - std::cos(ang) * 3, hand.y - std::sin(ang) * 3, hand.x + std::cos(ang) * 3,
           hand.y + std::sin(ang) * 3, 2, Paint::Rgb(0x8a6a3a));
    // The skull with glowing sockets.
    p.Circle(35, 17, 9, p.Vertical(Paint::Shade(bone, 0.3f), bone, 8, 26));
    p.RRect(31, 22, 10, 6, 2, bone);
    p.Circle(34, 17, 2.8f, Paint::Rgb(0x1a1414)).Circle(40, 17, 2.5f, Paint::Rgb(0x1a1414));
    // Drawn over the dark sockets. In the hurt pose GlowEye leaves just a dim line, and the
    // sockets still show around it.
    p.GlowEye(34, 17, 1.1f, c.eye);
    p.GlowEye(40, 17, 1.0f, c.eye);
    for (int i = 0; i < 3; ++i) p.Line(33 + i * 2.5f, 24, 33 + i * 2.5f, 27, 0.8f, shade);
    return {35, 8, 16};
}

MonsterHead Knight(MonsterArtPen& p, const MonsterPalette& c) {
    const float swing = Swing(p);
    const float s = p.pose().step * 2.5f;
    const Color steel = c.body, trim = Paint::Mix(c.body, Paint::Rgb(0xc8c8d8), 0.5f);
    // The cape goes first so that legs and armour cover it. Only its rear hem corner takes the
    // step, which makes it trail without moving at the shoulders.
    p.Poly({{24, 22}, {40, 22}, {44, 56}, {16 - s, 58}}, p.Vertical(c.accent, c.accentDark, 22, 58));
    p.RRect(22 + s, 46, 8, 16, 3, Paint::Shade(steel, -0.3f)).RRect(34 - s, 46, 8, 16, 3, steel);
    p.RRect(21, 22, 22, 26, 6, p.Vertical(Paint::Shade(steel, 0.4f), steel, 22, 48));
    p.Rect(21, 40, 22, 3, trim);
    p.Line(32, 24, 32, 39, 1.2f, Paint::WithAlpha(trim, 0.6f));
    // The sword on the far side, then the helmet with its slit and plume, then the shield.
    const float ang = swing > 0 ? 1.3f : (swing < 0 ? -0.8f : 0.3f);
    // Unlike the skeleton's, this hand does not move between attack phases; the sword only turns
    // about it. On the wind-up the tip comes to about (28, 19), inside the helmet's box, and the
    // helmet painted later hides it.
    const Vec2 hand{44, 34};
    p.Line(hand.x, hand.y, hand.x + std::sin(ang) * 22, hand.y - std::cos(ang) * 22, 3, Paint::Rgb(0xd8e0ec));
    p.Circle(hand.x, hand.y, 3, trim);
    p.Ellipse(30, 8, 4.5f, 4.5f, c.accent).Ellipse(25, 9, 4.5f, 3.5f, c.accentDark);
    p.RRect(25, 6, 18, 18, 7, p.Vertical(Paint::Shade(steel, 0.5f), steel, 6, 24));
    p.Rect(33, 13, 10, 3, Paint::Rgb(0x0c0a12));
    p.GlowEye(39, 14.5f, 1.3f, c.eye);
    p.Line(34, 18, 42, 18, 0.9f, Paint::WithAlpha(trim, 0.7f));
    p.Poly({{14, 27}, {26, 27}, {26, 40}, {20, 47}, {14, 40}}, p.Vertical(trim, steel, 27, 47));
    // The emblem repeats the shield's outline about 3 units further in, leaving a rim of the trim
    // gradient; reshaping one means reshaping the other.
    p.Poly({{17, 30}, {23, 30}, {23, 39}, {20, 43}, {17, 39}}, c.accent);
    return {34, 6, 18};
}

MonsterHead Gargoyle(MonsterArtPen& p, const MonsterPalette& c) {
    // Both attack frames raise the wings by 5, since the test is for any attack phase. The outer
    // points take the full flap, the next one half, and the rest hold still at the shoulders.
    const float flap = p.pose().step * 3.0f + (p.pose().attack ? -5.0f : 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        const float x = 30 + side * 4;
        p.Poly({{x, 28},
                {x + side * 13, 10 + flap},
                {x + side * 25, 16 + flap},
                {x + side * 22, 26 + flap * 0.5f},
                {x + side * 18, 24},
                {x + side * 14, 34},
                {x + side * 8, 30}},
               p.Vertical(c.accent, c.accentDark, 10, 34));
    }
    p.Line(18, 50, 6, 54, 2.0f, c.dark).Poly({{6, 51}, {2, 55}, {7, 57}}, c.dark);
    // Crouched on its haunches with clawed hands on the ground.
    p.Ellipse(24, 52, 9, 8, p.Vertical(c.body, c.dark, 44, 60));
    p.Ellipse(32, 40, 13, 14, p.Vertical(c.light, c.body, 26, 54));
    p.Line(40, 40, 46, 58, 4, c.body);
    // Three claws fan out from the wrist at (46, 58) to x 47, 49 and 51 on the ground.
    for (int i = -1; i <= 1; ++i) p.Line(46, 58, 49 + i * 2, 61, 1.2f, c.dark);
    p.Circle(40, 25, 9, p.Vertical(c.light, c.body, 16, 34));
    p.Poly({{34, 19}, {30, 8}, {38, 17}}, c.dark).Poly({{42, 17}, {45, 7}, {46, 19}}, c.dark);
    p.GlowEye(41, 24, 1.8f, c.eye);
    p.GlowEye(46, 24, 1.6f, c.eye);
    p.Line(40, 30, 47, 29, 1.2f, c.ink);
    for (Vec2 k : {Vec2{26, 36}, Vec2{34, 48}})
        p.Line(k.x, k.y, k.x + 4, k.y + 3, 1.0f, Paint::WithAlpha(c.dark, 0.8f));
    return {40, 16, 16};
}

MonsterHead Vampire(MonsterArtPen& p, const MonsterPalette& c) {
    // The cape is already fully spread on the wind-up and stays so on the strike. Nothing in this
    // figure reads the step, so walking shows only through the pen's lean, bob and squash.
    const float open = p.pose().attack ? 8.0f : 0.0f;
    const Color skin = Paint::Rgb(0xe8e2f0);
    // A tall cape spreading on the attack, its lining in the accent colour.
    p.Poly({{34, 14}, {48 + open, 30}, {52 + open, 60}, {14 - open, 60}, {18 - open, 30}},
           p.Vertical(c.light, c.body, 14, 60));
    // The lining opens by 0.7 of the cape's spread, so the outer border widens with it: at the hem
    // it grows from 6 units to 8.4. An equal factor would keep the border constant.
    p.Poly({{34, 20}, {44 + open * 0.7f, 32}, {46 + open * 0.7f, 58}, {22 - open * 0.7f, 58}, {24 - open * 0.7f, 32}},
           p.Vertical(c.accent, c.accentDark, 20, 58));
    p.RRect(27, 26, 14, 30, 4, Paint::Rgb(0x2a2630));
    p.Rect(31, 26, 6, 12, Color::White());
    p.Poly({{32, 28}, {34, 34}, {36, 28}}, c.accent);
    p.Line(40, 34, 50 + open * 0.5f, 40, 3, Paint::Rgb(0x2a2630));
    // The fingers start from the same offset as the arm's end in the line above, so they stay
    // attached when it reaches out.
    for (int i = -1; i <= 1; ++i) p.Line(50 + open * 0.5f, 40, 54 + open * 0.5f, 40 + i * 2.0f, 1.0f, skin);
    // High collar, pale face, slicked hair with a peak, red eyes and fangs.
    p.Poly({{24, 24}, {22, 12}, {30, 22}}, c.body).Poly({{44, 24}, {46, 12}, {38, 22}}, c.body);
    p.Ellipse(35, 17, 7.5f, 8.5f, p.Vertical(Color::White(), skin, 9, 26));
    p.Poly({{27, 14}, {30, 8}, {40, 8}, {43, 14}, {35, 12}}, Paint::Rgb(0x18141c));
    p.Eye(37, 17, 1.9f, c, true);
    p.Eye(41, 17, 1.7f, c, true);
    p.Line(35, 22, 41, 22, 1.0f, c.ink);
    p.Poly({{36, 22}, {37, 25}, {38, 22}}, Color::White()).Poly({{39, 22}, {40, 25}, {41, 22}}, Color::White());
    return {35, 8, 14};
}

MonsterHead JackalPriest(MonsterArtPen& p, const MonsterPalette& c) {
    // The staff's foot is planted at (48, 60) and only its top moves, by 6 up on the strike and
    // 3.6 down on the wind-up. The shaft passes x 49 to 50 at hand height in these poses, so the
    // fixed hand still covers it.
    const float raise = Swing(p) * 6.0f;
    // A long robe with a gold collar and sash, and a staff crowned with a gold ring.
    p.Line(48, 60, 50 + raise * 0.3f, 12 - raise, 2.2f, Paint::Rgb(0x8a6a3a));
    // Uses the same offsets as the staff's top and sits 2 units above it, so the ring's lower edge
    // always overlaps the shaft.
    p.EllipseRing(50 + raise * 0.3f, 10 - raise, 4, 4.5f, 1.6f, c.accent);
    p.Poly({{24, 24}, {40, 24}, {46, 60}, {18, 60}}, p.Vertical(c.light, c.body, 24, 60));
    p.Rect(22, 40, 20, 3, c.accent);
    p.Line(32, 43, 33, 58, 3, c.accent);
    p.Ellipse(32, 26, 11, 5, p.Vertical(c.accentLight, c.accent, 21, 31));
    for (int i = 0; i < 3; ++i) p.Line(23 + i * 2, 26 + i, 41 - i * 2, 26 + i, 0.8f, c.accentDark);
    p.Line(38, 30, 47, 36, 3.5f, c.body).Circle(48, 36, 2.5f, Paint::Rgb(0x1a1620));
    // The black jackal head: tall ears, long muzzle, gold-rimmed eyes.
    const Color head = Paint::Rgb(0x1a1620);
    // Ears, skull and muzzle share one flat colour, so their overlaps vanish into a single
    // silhouette; the gold rim and the eye must come after them.
    p.Poly({{28, 14}, {29, 3}, {34, 12}}, head).Poly({{35, 12}, {39, 3}, {40, 14}}, head);
    p.Ellipse(34, 17, 8, 7, head);
    p.Poly({{38, 14}, {52, 19}, {51, 22}, {38, 23}}, head);
    p.Ellipse(37, 16, 2.6f, 1.8f, c.accent);
    p.GlowEye(37.5f, 16, 1.1f, c.eye);
    return {34, 4, 14};
}

}  // namespace

const std::vector<MonsterShape>& FolkShapes() {
    // Created once, on the first call, and then shared by reference. The names are paired with
    // functions visible only in this file, so a figure left out of the list cannot be drawn from
    // outside.
    static const std::vector<MonsterShape> kShapes{
        {"mummy", Mummy},       {"golem", Golem},       {"imp", Imp},
        {"troll", Troll},       {"skeleton", Skeleton}, {"knight", Knight},
        {"gargoyle", Gargoyle}, {"vampire", Vampire},   {"jackalpriest", JackalPriest},
    };
    return kShapes;
}

}  // namespace art
