/*
 * Paints the village pictures in code and hands them out by name. Register ties each name to a
 * painter, and for the numbered names the digits at the end become the painter's argument. A
 * painter opens its own canvas, lays shapes from back to front with y growing downward, then takes
 * the image and sets its scale. Since later shapes cover earlier ones, the order of the calls is
 * part of each drawing.
 */
#include "art/world/VillageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Color;
using P = engine::Paint;
using engine::Brush;

Color C(std::uint32_t rgb, float a = 1.0f) { return P::Rgb(rgb, a); }

/// Buildings are drawn 100 px a unit with their pivot at the bottom centre, so a building
/// placed at ground level stands on the ground.
engine::Image Finish(P& p) {
    engine::Image image = p.Take();
    // At this scale the 320-pixel smithy is 3.2 units wide.
    image.pixelsPerUnit = 100.0f;
    image.pivotY = 0.0f;
    return image;
}

// `gap` runs from one left edge to the next, so it includes the 26-pixel frame: a gap of 130
// leaves 104 pixels of wall between two windows. A count of zero draws nothing.
void Windows(P& p, float x, float y, int count, float gap, Color glass) {
    for (int i = 0; i < count; ++i) {
        p.RoundedRect(x + i * gap, y, 26, 30, 4, C(0x3a2a1a));
        p.RoundedRect(x + i * gap + 3, y + 3, 20, 24, 3, glass);
        p.Line(x + i * gap + 13, y + 3, x + i * gap + 13, y + 27, 2, C(0x3a2a1a));
    }
}

}  // namespace

void VillageArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Village/Enchant", [](const std::string&) { return Smithy(); });
    assets.RegisterImage("Village/Potion", [](const std::string&) { return PotionShop(); });
    assets.RegisterImage("Village/BossRaid", [](const std::string&) { return RaidGate(); });
    assets.RegisterImage("Village/GoldenTemple", [](const std::string&) { return GoldenTemple(); });
    assets.RegisterImage("Village/Bubble", [](const std::string&) { return Bubble(); });
    // The painter receives the full name and skips the prefix: "Village/Bubble_300" gives 300.
    // Without leading digits atoi returns 0, which Bubble raises to its minimum width.
    assets.RegisterImage("Village/Bubble_*", [](const std::string& name) {
        return Bubble(std::atoi(name.c_str() + std::string("Village/Bubble_").size()));
    });
    // A suffix that is no number reads as 0 and so gives the smith.
    assets.RegisterImage("Village/Npc_*", [](const std::string& name) {
        return Villager(std::atoi(name.c_str() + std::string("Village/Npc_").size()));
    });
}

engine::Image VillageArt::Smithy() {
    P p(320, 300);
    // Stone walls, a timber roof and the chimney's smoke.
    p.Rect(30, 120, 260, 180, Brush::Vertical(C(0x9a8e84), C(0x6e645c)));
    // Stones repeat every 29 pixels, leaving 3 of mortar across and 4 down; odd rows shift by 14,
    // about half a stone, so the joints don't line up.
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 9; ++col)
            p.RoundedRect(32 + col * 29 + (row % 2) * 14, 124 + row * 29, 26, 25, 4, C(0x8a7e74, 0.6f));
    // The chimney goes in before the roof, whose slope then hides its lower end at y = 110.
    p.Rect(230, 30, 34, 80, C(0x5a4e48));
    // Each puff is wider and fainter than the last: radius 10 to 19, alpha 0.5 down to 0.2.
    for (int i = 0; i < 4; ++i) p.Circle(250 + i * 10, 20 - i * 5.0f, 10 + i * 3.0f, C(0xd8d8d8, 0.5f - i * 0.1f));
    p.Polygon({{10, 128}, {310, 128}, {250, 60}, {70, 60}}, Brush::Vertical(C(0x8a4a2a), C(0x5a2e1a)));
    // The forge glowing through the wide door, an anvil and a hammer sign.
    p.RoundedRect(110, 190, 100, 110, 10, C(0x2a1a14));
    p.Ellipse(160, 270, 40, 24, C(0xff8a2a, 0.8f));
    p.Ellipse(160, 270, 22, 12, C(0xffe07a));
    p.Rect(60, 262, 40, 12, C(0x3a3a44));
    p.Polygon({{54, 262}, {106, 262}, {94, 252}, {66, 252}}, C(0x4a4a56));
    p.Rect(74, 274, 12, 26, C(0x3a3a44));
    p.RoundedRect(232, 150, 48, 40, 6, C(0x5a3a22));
    p.Rect(246, 158, 6, 26, C(0xc8a070));
    p.RoundedRect(236, 156, 34, 10, 3, C(0xb0b8c8));
    return Finish(p);
}

engine::Image VillageArt::PotionShop() {
    P p(300, 300);
    p.Rect(30, 110, 240, 190, Brush::Vertical(C(0xf4e6c8), C(0xd8c29a)));
    p.Rect(30, 110, 12, 190, C(0x8a5a36));
    p.Rect(258, 110, 12, 190, C(0x8a5a36));
    // A round purple roof and a striped awning over the counter.
    p.Polygon({{14, 118}, {286, 118}, {150, 20}}, Brush::Vertical(C(0xa070e0), C(0x6a3aa8)));
    p.Circle(150, 30, 10, C(0xffe07a));
    // Eight strips of 28 pixels span x = 40 to 264, each ending in a point 8 pixels deep; even
    // ones are green, odd ones white.
    for (int i = 0; i < 8; ++i)
        p.Polygon({{40.0f + i * 28, 170},
                   {68.0f + i * 28, 170},
                   {68.0f + i * 28, 190},
                   {54.0f + i * 28, 198},
                   {40.0f + i * 28, 190}},
                  i % 2 ? C(0xffffff) : C(0x52b86a));
    p.Rect(60, 230, 180, 70, C(0x8a5a36));
    // Bottles on the counter: red for life, blue for mana.
    const std::uint32_t liquids[] = {0xe84050, 0x4a7aff, 0xe84050, 0x5ad07a, 0x4a7aff};
    for (int i = 0; i < 5; ++i) {
        // The neck and the round body share the centre x + 11, and the neck ends 2 pixels inside
        // the body so no gap shows.
        const float x = 78 + i * 34.0f;
        p.Rect(x + 7, 200, 8, 10, C(0xd8e8f0, 0.9f));
        p.Circle(x + 11, 220, 12, C(liquids[i]));
        p.Circle(x + 7, 216, 4, C(0xffffff, 0.6f));
    }
    // At x = 70 and 200, between the roof's edge at 118 and the awning at 170.
    Windows(p, 70, 130, 2, 130, C(0xbfe4ff));
    return Finish(p);
}

engine::Image VillageArt::RaidGate() {
    P p(320, 320);
    const Color stone = C(0x5a566a), dark = C(0x2a2634);
    // Two towers and an arch with a red swirl of the boss realm inside.
    p.Rect(20, 60, 70, 260, Brush::Vertical(C(0x6e6a80), stone));
    p.Rect(230, 60, 70, 260, Brush::Vertical(C(0x6e6a80), stone));
    // Four battlements 19 apart and 13 wide fill the 70-pixel tower exactly; they reach 2 pixels
    // into it, so no seam shows.
    for (float x : {20.0f, 230.0f})
        for (int i = 0; i < 4; ++i) p.Rect(x + i * 19, 44, 13, 18, stone);
    p.Rect(90, 90, 140, 40, stone);
    // The ellipse cuts the arch's curve out of the lintel, and the rectangle of the same width
    // carries the opening down to the ground.
    p.Ellipse(160, 200, 70, 110, dark);
    p.Rect(90, 200, 140, 120, dark);
    // Counts down so the largest ellipse, 64 x 92 at alpha 0.12, lies at the bottom and the
    // smallest, at 0.37, on top. The layers add up, so the red deepens towards the middle.
    for (int i = 5; i >= 0; --i)
        p.Ellipse(160, 220, 14 + i * 10.0f, 22 + i * 14.0f, C(0xff3a3a, 0.12f + 0.05f * (5 - i)));
    p.Ellipse(160, 220, 14, 22, C(0xffd07a, 0.9f));
    // A horned skull over the arch and torches on the towers.
    p.Circle(160, 108, 16, C(0xe8e0d0));
    p.Circle(154, 106, 4, dark);
    p.Circle(166, 106, 4, dark);
    p.Polygon({{144, 100}, {128, 84}, {148, 94}}, C(0xe8e0d0));
    p.Polygon({{176, 100}, {192, 84}, {172, 94}}, C(0xe8e0d0));
    for (float x : {55.0f, 265.0f}) {
        p.Rect(x - 4, 150, 8, 26, C(0x3a2a1a));
        p.Ellipse(x, 142, 9, 14, C(0xff9a2a, 0.9f));
        p.Ellipse(x, 145, 4, 7, C(0xffe8a0));
    }
    return Finish(p);
}

engine::Image VillageArt::GoldenTemple() {
    P p(340, 320);
    const Color gold = C(0xf2c84a), deep = C(0xb8862a);
    // Steps, columns, a pediment and a glowing sun disc.
    for (int i = 0; i < 3; ++i)
        p.Rect(10.0f + i * 12, 290.0f - i * 14, 320.0f - i * 24, 16, Brush::Vertical(gold, deep));
    // The bases end at y = 262, where the top step begins.
    for (int i = 0; i < 5; ++i) {
        const float x = 52 + i * 56.0f;
        p.Rect(x, 130, 24, 130, Brush::Vertical(C(0xffe08a), deep));
        p.Rect(x - 5, 124, 34, 10, gold);
        p.Rect(x - 5, 254, 34, 8, gold);
    }
    p.Rect(34, 108, 272, 20, gold);
    p.Polygon({{24, 110}, {316, 110}, {170, 36}}, Brush::Vertical(C(0xffe8a0), deep));
    p.Circle(170, 84, 18, C(0xfff4c0));
    for (int i = 0; i < 12; ++i) {
        // Twelve rays 30 degrees apart, from 22 to 30 pixels out, which leaves 4 pixels between
        // them and the disc's edge.
        const float a = i * 3.14159f / 6.0f;
        p.Line(170 + std::cos(a) * 22, 84 + std::sin(a) * 22, 170 + std::cos(a) * 30, 84 + std::sin(a) * 30, 3,
               C(0xfff4c0));
    }
    // Painted after the columns because it covers the middle one, at x = 164 to 188.
    p.RoundedRect(146, 190, 48, 72, 20, C(0x5a3a10));
    p.Ellipse(170, 230, 16, 24, C(0xffd84a, 0.6f));
    return Finish(p);
}

// All looks share one body and face; the switch then paints what sets each apart on top of them.
engine::Image VillageArt::Villager(int look) {
    // 0 smith (leather apron), 1 herbalist (green hood), 2 guard (helmet), 3 elder (white beard).
    const std::uint32_t cloth[] = {0x7a4a2a, 0x3a8a4a, 0x4a5a8a, 0x8a6ab0};
    // Keeps the index inside the four cloth colours: -1 becomes the smith, 9 the elder. A new look
    // needs a colour, a wider limit here and its own case.
    const int k = std::clamp(look, 0, 3);
    P p(80, 130);
    const Color skin = C(0xf2c8a0);
    p.Ellipse(40, 126, 24, 4, C(0x000000, 0.25f));
    p.RoundedRect(18, 60, 44, 60, 14, Brush::Vertical(P::Shade(C(cloth[k]), -0.1f), C(cloth[k])));
    p.Rect(24, 112, 12, 16, C(0x3a2a1a));
    p.Rect(44, 112, 12, 16, C(0x3a2a1a));
    p.Circle(40, 40, 20, skin);
    p.Circle(33, 40, 3, C(0x2a1a14));
    p.Circle(47, 40, 3, C(0x2a1a14));
    p.Ellipse(40, 50, 6, 3, C(0xc87a6a));
    switch (k) {
        case 0:
            p.RoundedRect(24, 70, 32, 44, 6, C(0x4a3a2a));
            p.Ellipse(40, 24, 20, 8, C(0x3a2a1a));
            break;
        case 1: p.Polygon({{16, 44}, {64, 44}, {40, 6}}, C(0x2e7a3e)); break;
        case 2:
            p.Ellipse(40, 26, 22, 14, C(0xb0b8c8));
            p.Rect(64, 40, 4, 86, C(0x8a6a4a));
            p.Polygon({{60, 40}, {72, 40}, {66, 24}}, C(0xd0d8e0));
            break;
        // After the clamp only 3 gets here.
        default:
            p.Ellipse(40, 60, 16, 14, C(0xf4f4f4));
            p.Ellipse(40, 24, 18, 8, C(0xe0e0e0));
            p.Rect(6, 50, 4, 76, C(0x8a6a4a));
            break;
    }
    // The same scale and bottom pivot as Finish sets, so villagers and buildings share one ground
    // line.
    engine::Image image = p.Take();
    image.pixelsPerUnit = 100.0f;
    image.pivotY = 0.0f;
    return image;
}

engine::Image VillageArt::Bubble(int width) {
    // A request for 50 gives 120 and one for 900 gives 640. Even at 120 the straight part of the
    // lower edge is 72 pixels, room enough for the 30-pixel tail.
    const int w = std::clamp(width, kBubbleMin, kBubbleMax);
    const float middle = w * 0.5f;
    P p(w, 90);
    p.RoundedRect(2, 2, w - 4.0f, 66, 22, C(0xffffff, 0.95f));
    // The tail starts 2 pixels inside the body, so the two join, and its tip at y = 88 stays
    // within the 90-pixel canvas.
    p.Polygon({{middle - 15, 66}, {middle + 15, 66}, {middle - 7, 88}}, C(0xffffff, 0.95f));
    p.RoundedRectOutline(2, 2, w - 4.0f, 66, 22, 2, C(0x5a4a3a, 0.8f));
    engine::Image image = p.Take();
    // Only the scale is set; unlike the buildings, the bubble keeps the pivot the image came with.
    image.pixelsPerUnit = 100.0f;
    return image;
}

}  // namespace art
