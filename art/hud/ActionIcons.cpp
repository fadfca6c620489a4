/*
 * Paints the action and status bar icons from plain shapes and finds them by name. Draw picks a
 * painter, which opens a canvas at the asked detail, lays its shapes from back to front and hands
 * the canvas to Finish for the dark edge. Names that differ only in colour, direction or count
 * share a painter and pass arguments, and the sword is a shape of its own so that another icon can
 * carry it. Nothing is kept between calls. A new icon needs a painter and a line in Draw.
 */
#include "art/hud/ActionIcons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Vec2;

// Side of the square canvas in drawing units. The shapes use these units whatever the detail, with
// y growing downwards.
constexpr int kSize = 64;
const Color kInk = Paint::Rgb(0x141a26);

// Must come last in a painter: the edge is drawn around what has been painted so far, and Take
// then hands the picture out.
Image Finish(Paint& p) { return p.Outline(Paint::WithAlpha(kInk, 0.85f), 2.0f).Take(); }

// A sword pointing up and right.
void SwordShape(Paint& p, float scale, float dx, float dy) {
    // Scales a point of the full-size sword about the origin, then shifts it. With scale 0.7 and
    // shift 10, 8 the tip at 58, 6 lands on 50.6, 12.2.
    auto at = [&](float x, float y) { return Vec2{dx + x * scale, dy + y * scale}; };
    p.Polygon({at(50, 6), at(58, 6), at(58, 14), at(26, 46), at(18, 38)},
              Brush::Vertical(Paint::Rgb(0xf4f7fb), Paint::Rgb(0x9aa8bd)));
    // at() changes positions only, so line widths and the radius are multiplied by scale
    // separately. Guard, grip and pommel follow in this order, each covering the end of the one
    // before.
    p.Line(at(14, 34).x, at(14, 34).y, at(30, 50).x, at(30, 50).y, 6 * scale, Paint::Rgb(0xd9a21e));
    p.Line(at(20, 44).x, at(20, 44).y, at(9, 55).x, at(9, 55).y, 6 * scale, Paint::Rgb(0x6b4423));
    p.Circle(at(7, 57).x, at(7, 57).y, 4 * scale, Paint::Rgb(0xd9a21e));
}

Image Sword(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    SwordShape(p, 1.0f, 0, 0);
    return Finish(p);
}

// Draws `count` chevrons, each 14 units high, from two lines meeting at x = 32. One starts at y =
// 24, near the middle; two start at 16 and 32. The bar lies behind the direction of travel: below
// at 50 when pointing up, above at 8 when pointing down. A third chevron would span 48 to 62 and
// run into the lower bar.
Image Chevrons(float detail, bool up, int count, bool bar) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    const Color white = Color::White();
    for (int i = 0; i < count; ++i) {
        const float y = (count == 1 ? 24.0f : 16.0f + i * 16.0f);
        const float tip = up ? y : y + 14, base = up ? y + 14 : y;
        p.Line(14, base, 32, tip, 7, white).Line(32, tip, 50, base, 7, white);
    }
    if (bar) p.RoundedRect(14, up ? 50 : 8, 36, 6, 3, Paint::Rgb(0xbfe3ff));
    return Finish(p);
}

Image Change(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    const Color white = Color::White();
    // The shaft stops 4 units before the tip of its head, which keeps the point sharp; the lower
    // arrow mirrors this.
    p.Line(12, 22, 48, 22, 6, white).Polygon({{52, 22}, {40, 12}, {40, 32}}, white);
    p.Line(52, 42, 16, 42, 6, white).Polygon({{12, 42}, {24, 32}, {24, 52}}, white);
    return Finish(p);
}

// `light` colours the top of the liquid and `dark` its bottom. The liquid is smaller than the
// glass and sits 2 lower, so 5 units of glass show above it and 1 below.
Image Potion(float detail, std::uint32_t light, std::uint32_t dark) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.RoundedRect(26, 6, 12, 8, 2, Paint::Rgb(0x8a5a2a));
    p.Rect(28, 12, 8, 12, Paint::WithAlpha(Paint::Rgb(0xe8f0ff), 0.9f));
    p.Circle(32, 40, 19, Paint::WithAlpha(Paint::Rgb(0xe8f0ff), 0.9f));
    p.Circle(32, 42, 16, Brush::Vertical(Paint::Rgb(light), Paint::Rgb(dark)));
    p.Ellipse(25, 36, 4, 6, Paint::WithAlpha(Color::White(), 0.6f));
    return Finish(p);
}

Image Coin(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Circle(32, 32, 26, Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xc98b12)));
    p.CircleOutline(32, 32, 19, 3, Paint::Rgb(0xa86e0a));
    p.RoundedRect(28, 20, 8, 24, 3, Paint::Rgb(0xfff2b0));
    return Finish(p);
}

Image Gem(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Polygon({{18, 10}, {46, 10}, {58, 24}, {32, 56}, {6, 24}},
              Brush::Vertical(Paint::Rgb(0x8ff0ff), Paint::Rgb(0x1fa3c9)));
    p.Polygon({{18, 10}, {46, 10}, {40, 24}, {24, 24}}, Paint::WithAlpha(Color::White(), 0.45f));
    // Runs between the two widest corners at y = 24, parting the upper facets from the point
    // below.
    p.Line(6, 24, 58, 24, 2, Paint::WithAlpha(Paint::Rgb(0x0f6a8a), 0.7f));
    return Finish(p);
}

Image Dice(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.RoundedRect(8, 8, 48, 48, 10, Brush::Vertical(Color::White(), Paint::Rgb(0xd6dbe6)));
    const Color pip = Paint::Rgb(0xc8283a);
    for (Vec2 c : {Vec2{20, 20}, Vec2{44, 20}, Vec2{32, 32}, Vec2{20, 44}, Vec2{44, 44}}) p.Circle(c.x, c.y, 5, pip);
    return Finish(p);
}

Image Armor(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Polygon({{32, 6}, {54, 14}, {52, 36}, {32, 58}, {12, 36}, {10, 14}},
              Brush::Vertical(Paint::Rgb(0x8fb4e8), Paint::Rgb(0x3a5c96)));
    // Lightens the right half only, from the middle line at x = 32, so the shield seems to fold
    // there.
    p.Polygon({{32, 14}, {46, 19}, {45, 35}, {32, 50}}, Paint::WithAlpha(Color::White(), 0.3f));
    return Finish(p);
}

// Ten corners, 36 degrees apart, alternate between radius 28 for tips and 12 for notches. The
// first is at -90 degrees, straight up at 32, 6. The lower tips reach only to about y = 56.7, so
// the centre is at 34 rather than 32 to balance the star on the canvas.
Image Star(float detail, std::uint32_t light, std::uint32_t dark) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = (-90.0f + i * 36.0f) * std::numbers::pi_v<float> / 180.0f;
        const float r = i % 2 == 0 ? 28.0f : 12.0f;
        points.push_back({32 + std::cos(a) * r, 34 + std::sin(a) * r});
    }
    p.Polygon(points, Brush::Vertical(Paint::Rgb(light), Paint::Rgb(dark)));
    return Finish(p);
}

Image BuffEnchant(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Circle(32, 32, 27, Brush::Vertical(Paint::Rgb(0xb27cf0), Paint::Rgb(0x5a2aa8)));
    // Shrunk and shifted to fit on the disc and leave the upper right to the white plus, which is
    // painted afterwards.
    SwordShape(p, 0.7f, 10, 8);
    p.Line(48, 10, 48, 24, 4, Color::White()).Line(41, 17, 55, 17, 4, Color::White());
    return Finish(p);
}

Image BuffGold(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    const Brush gold = Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xc98b12));
    // Stacks the coins upwards at y = 46, 36 and 26. Each is outlined before the next is painted,
    // so a higher coin hides the back rim of the one under it.
    for (int i = 0; i < 3; ++i)
        p.Ellipse(32, 46.0f - i * 10, 22, 9, gold).EllipseOutline(32, 46.0f - i * 10, 22, 9, 2, Paint::Rgb(0xa86e0a));
    return Finish(p);
}

Image BuffDrop(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    const Brush leaf = Brush::Vertical(Paint::Rgb(0x8ef08a), Paint::Rgb(0x2f9a3a));
    p.Circle(24, 22, 11, leaf).Circle(40, 22, 11, leaf).Circle(24, 38, 11, leaf).Circle(40, 38, 11, leaf);
    // Painted after the leaves so that the stem shows where it starts between them.
    p.Line(32, 34, 40, 58, 4, Paint::Rgb(0x2f7a2a));
    return Finish(p);
}

// A padlock: what a skill not learnt yet shows.
Image Lock(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    // The shackle is a closed ring down to y = 38; the body, painted next from y = 28, hides its
    // lower part.
    p.RoundedRectOutline(20, 8, 24, 30, 11, 6, Paint::Rgb(0xcfd6e2));
    p.RoundedRect(12, 28, 40, 30, 6, Brush::Vertical(Paint::Rgb(0xf2c14e), Paint::Rgb(0xb07a10)));
    p.Circle(32, 40, 4, Paint::Rgb(0x3a2a10)).Rect(30, 42, 4, 9, Paint::Rgb(0x3a2a10));
    return Finish(p);
}

// Two small potions with a circling arrow: they are drunk by themselves.
Image AutoPotion(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    // Paints one small bottle centred on x. At 22 and 42 the two glasses overlap by 2 units, the
    // second on top.
    const auto flask = [&p](float x, std::uint32_t light, std::uint32_t dark) {
        p.RoundedRect(x - 4, 16, 8, 6, 2, Paint::Rgb(0x8a5a2a));
        p.Circle(x, 34, 11, Paint::WithAlpha(Paint::Rgb(0xe8f0ff), 0.9f));
        p.Circle(x, 35, 9, Brush::Vertical(Paint::Rgb(light), Paint::Rgb(dark)));
    };
    flask(22, 0xff6b6b, 0xb81c2c);
    flask(42, 0x6bb6ff, 0x1c4fb8);
    p.EllipseOutline(32, 48, 24, 8, 3.5f, Color::White());
    // The arrow head sits over the right end of the ellipse, at x = 56, and turns the plain ring
    // into a circling arrow.
    p.Polygon({{54, 42}, {60, 50}, {50, 51}}, Color::White());
    return Finish(p);
}

}  // namespace

// Names match exactly, including case. HudArt::Register asks here after MenuIcons and shows a
// placeholder on nullopt, which is why "Empty" returns a blank picture instead.
std::optional<engine::Image> ActionIcons::Draw(std::string_view name, float detail) {
    if (name == "Sword" || name == "Attack") return Sword(detail);
    if (name == "Jump") return Chevrons(detail, true, 1, false);
    if (name == "TeleportUp") return Chevrons(detail, true, 2, true);
    if (name == "TeleportDown") return Chevrons(detail, false, 2, true);
    if (name == "Change") return Change(detail);
    if (name == "HpPotion") return Potion(detail, 0xff6b6b, 0xb81c2c);
    if (name == "MpPotion") return Potion(detail, 0x6bb6ff, 0x1c4fb8);
    if (name == "Coin") return Coin(detail);
    if (name == "Gem") return Gem(detail);
    if (name == "Dice") return Dice(detail);
    if (name == "Armor") return Armor(detail);
    if (name == "BuffEnchant") return BuffEnchant(detail);
    if (name == "BuffGold") return BuffGold(detail);
    if (name == "BuffExp") return Star(detail, 0xfff27a, 0x3fb04a);
    if (name == "BuffDrop") return BuffDrop(detail);
    if (name == "AutoPotion") return AutoPotion(detail);
    if (name == "Lock") return Lock(detail);
    // The picture of an empty button: nothing at all.
    if (name == "Empty") return Paint::Detailed(8, 8, detail).Take();
    return std::nullopt;
}

}  // namespace art
