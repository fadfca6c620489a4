/*
 * Paints the menu icons from plain shapes and finds them by name. Draw hands the detail to the
 * matching painter, which builds the picture on a fresh canvas, later shapes covering earlier
 * ones, and ends in Finish for the dark edge. Many painters rely on that covering: handles and
 * rings are drawn whole and then partly hidden. No state passes from one icon to the next.
 */
#include "art/hud/MenuIcons.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Image;
using engine::Paint;
using engine::Vec2;

constexpr int kSize = 64;
const engine::Color kInk = Paint::Rgb(0x141a26);

// Uses the same ink, opacity and width as Finish in ActionIcons.cpp, so the two sets look alike
// side by side; change both together.
Image Finish(Paint& p) { return p.Outline(Paint::WithAlpha(kInk, 0.85f), 2.0f).Take(); }

Image Bag(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    // The handle is a full ring down to y = 24; the body starts at 18 and hides its lower part.
    p.RoundedRectOutline(22, 6, 20, 18, 8, 4, Paint::Rgb(0x6b4423));
    p.RoundedRect(10, 18, 44, 38, 10, Brush::Vertical(Paint::Rgb(0xc98a4b), Paint::Rgb(0x8a5527)));
    p.RoundedRect(10, 18, 44, 16, 8, Paint::Rgb(0xa8682f));
    p.RoundedRect(28, 28, 8, 10, 2, Paint::Rgb(0xf0c35a));
    return Finish(p);
}

Image Skills(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Circle(32, 32, 26, Brush::Vertical(Paint::Rgb(0x5b6cf0), Paint::Rgb(0x2a2f8a)));
    p.Polygon({{36, 8}, {18, 36}, {30, 36}, {26, 56}, {46, 26}, {34, 26}}, Paint::Rgb(0xffe066));
    return Finish(p);
}

Image Quests(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.RoundedRect(12, 8, 40, 48, 6, Brush::Vertical(Paint::Rgb(0xf5e3b3), Paint::Rgb(0xd9bf82)));
    p.RoundedRect(8, 6, 48, 8, 4, Paint::Rgb(0xb48a4a));
    p.RoundedRect(8, 50, 48, 8, 4, Paint::Rgb(0xb48a4a));
    // Lines of writing at y = 22, 30 and 38. They end at x = 38 to leave room for the red
    // exclamation mark at 42.
    for (int i = 0; i < 3; ++i) p.Line(18, 22.0f + i * 8, 38, 22.0f + i * 8, 2.5f, Paint::Rgb(0x7a5a2a));
    p.RoundedRect(42, 18, 5, 16, 2, Paint::Rgb(0xd8342c));
    p.Circle(44.5f, 41, 3, Paint::Rgb(0xd8342c));
    return Finish(p);
}

Image Achievements(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    const Brush gold = Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xc98b12));
    // Both handles are whole rings; the cup is painted over their inner sides.
    p.CircleOutline(14, 22, 9, 4, Paint::Rgb(0xd9a21e));
    p.CircleOutline(50, 22, 9, 4, Paint::Rgb(0xd9a21e));
    p.Polygon({{14, 10}, {50, 10}, {46, 32}, {38, 40}, {26, 40}, {18, 32}}, gold);
    p.Rect(28, 38, 8, 10, Paint::Rgb(0xc98b12));
    p.RoundedRect(18, 46, 28, 10, 3, Paint::Rgb(0x8a5a1a));
    p.Polygon({{32, 16}, {35, 23}, {42, 23}, {36, 27}, {38, 34}, {32, 30}, {26, 34}, {28, 27}, {22, 23}, {29, 23}},
              Paint::Rgb(0xfff6d0));
    return Finish(p);
}

Image DailyReward(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.RoundedRect(10, 26, 44, 30, 4, Brush::Vertical(Paint::Rgb(0xe8505b), Paint::Rgb(0xa82834)));
    p.RoundedRect(7, 18, 50, 12, 4, Paint::Rgb(0xf0626c));
    // The ribbon comes after box and lid because it crosses both, from y = 18 to 56.
    p.Rect(28, 18, 8, 38, Paint::Rgb(0xffd34d));
    p.Ellipse(24, 14, 9, 6, Paint::Rgb(0xffd34d));
    p.Ellipse(40, 14, 9, 6, Paint::Rgb(0xffd34d));
    return Finish(p);
}

Image Shop(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Rect(12, 28, 40, 28, Brush::Vertical(Paint::Rgb(0xf1e4c8), Paint::Rgb(0xcbb68e)));
    // Five stripes of 10.4 units fill the awning exactly, from 6 to 6 + 5 * 10.4 = 58. Even
    // stripes are green, so both ends are green.
    for (int i = 0; i < 5; ++i)
        p.Polygon({{6.0f + i * 10.4f, 12}, {16.4f + i * 10.4f, 12}, {16.4f + i * 10.4f, 28}, {6.0f + i * 10.4f, 28}},
                  Paint::Rgb(i % 2 == 0 ? 0x3aa86b : 0xf7f3ea));
    p.Rect(26, 38, 12, 18, Paint::Rgb(0x7a5230));
    p.Rect(6, 10, 52, 4, Paint::Rgb(0x2b7a4e));
    return Finish(p);
}

Image Ranking(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    // All three steps must end on the same floor, y = 56: 34 + 22, 22 + 34 and 40 + 16. Changing a
    // height means moving its top as well.
    p.Rect(6, 34, 16, 22, Brush::Vertical(Paint::Rgb(0xd9dde6), Paint::Rgb(0x9aa3b5)));
    p.Rect(24, 22, 16, 34, Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xc98b12)));
    p.Rect(42, 40, 16, 16, Brush::Vertical(Paint::Rgb(0xe6a46a), Paint::Rgb(0xa8662c)));
    p.Polygon({{32, 4}, {35, 11}, {42, 11}, {36, 15}, {38, 22}, {32, 18}, {26, 22}, {28, 15}, {22, 11}, {29, 11}},
              Paint::Rgb(0xffe27a));
    return Finish(p);
}

Image Options(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    std::vector<Vec2> gear;
    const int teeth = 8;
    // Walks once round the gear with four corners for each tooth, two at radius 27 and two at 20.
    // With 8 teeth the corners are 11.25 degrees apart, so the pattern repeats every 45 degrees.
    for (int i = 0; i < teeth * 4; ++i) {
        const float a = static_cast<float>(i) / (teeth * 4) * 2.0f * std::numbers::pi_v<float>;
        const float r = (i % 4 == 0 || i % 4 == 1) ? 27.0f : 20.0f;
        gear.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    p.Polygon(gear, Brush::Vertical(Paint::Rgb(0xd5dbe6), Paint::Rgb(0x8391a8)));
    p.Circle(32, 32, 9, Paint::Rgb(0x2b3346));
    return Finish(p);
}

Image CloudSave(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    // The range 10 to 52 is the height of the whole cloud, from the top of the middle circle (26 -
    // 16) to the bottom of the bar (34 + 18). Sharing it lets the parts shade as one body.
    const Brush sky = Brush::Vertical(Paint::Rgb(0xf4f8ff), Paint::Rgb(0xb9cbe8), 10, 52);
    p.Circle(22, 34, 13, sky).Circle(36, 26, 16, sky).Circle(46, 36, 11, sky);
    p.RoundedRect(10, 34, 46, 18, 9, sky);
    p.Polygon({{32, 24}, {42, 36}, {36, 36}, {36, 46}, {28, 46}, {28, 36}, {22, 36}}, Paint::Rgb(0x2f7ee0));
    return Finish(p);
}

Image Help(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Circle(32, 32, 27, Brush::Vertical(Paint::Rgb(0x5cc0f0), Paint::Rgb(0x1f78b8)));
    const engine::Color white = engine::Color::White();
    // The hook of the question mark: an arc from upper left round to below its centre, then the stem.
    const float deg = std::numbers::pi_v<float> / 180.0f;
    // Angles run anticlockwise here, so the sine is subtracted because y grows downwards. The
    // start at 150 degrees is about 23.3, 19.
    Vec2 last{32 + std::cos(150 * deg) * 10, 24 - std::sin(150 * deg) * 10};
    // Eight steps of 30 degrees go from 150 over the top at 90, which is 32, 14, to -90, which is
    // 32, 34. `last` then holds the point where the stem begins.
    for (int k = 1; k <= 8; ++k) {
        const float a = (150.0f - k * 30.0f) * deg;
        const Vec2 next{32 + std::cos(a) * 10, 24 - std::sin(a) * 10};
        p.Line(last.x, last.y, next.x, next.y, 6, white);
        last = next;
    }
    p.Line(last.x, last.y, 32, 40, 6, white);
    p.Circle(32, 48, 4, white);
    return Finish(p);
}

Image Close(float detail) {
    Paint p = Paint::Detailed(kSize, kSize, detail);
    p.Line(16, 16, 48, 48, 9, engine::Color::White());
    p.Line(48, 16, 16, 48, 9, engine::Color::White());
    return Finish(p);
}

}  // namespace

// HudArt::Register asks here first, so a name added here would hide the same name in ActionIcons.
// nullopt sends it on to ActionIcons.
std::optional<engine::Image> MenuIcons::Draw(std::string_view name, float detail) {
    if (name == "Bag") return Bag(detail);
    if (name == "Skills") return Skills(detail);
    if (name == "Quests") return Quests(detail);
    if (name == "Achievements") return Achievements(detail);
    if (name == "DailyReward") return DailyReward(detail);
    if (name == "Shop") return Shop(detail);
    if (name == "Ranking") return Ranking(detail);
    if (name == "Options") return Options(detail);
    if (name == "CloudSave") return CloudSave(detail);
    if (name == "Help") return Help(detail);
    if (name == "Close") return Close(detail);
    return std::nullopt;
}

}  // namespace art
