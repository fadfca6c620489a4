/*
 * Paints the icons and hall pictures of the stage panels on demand and ties each to an asset name.
 * Register hands the registry one callback per name, and each callback builds its picture from
 * nothing on a canvas of its own. Shapes go down back to front, so the order of the calls decides
 * what hides what. The icons end in FinishIcon, which outlines them and takes the image out of the
 * canvas. The hall picture skips that step because it fills its canvas and draws its own frame.
 */
#include "art/world/StageArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"
#include "art/world/ArenaArt.h"
#include "art/world/TempleArt.h"
#include "art/world/TreasurePaint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using P = engine::Paint;

const Color kIconInk = P::Rgb(0x141a26);
using T = TreasurePaint;

/// Icons are 64 x 64 with a dark outline, like the game screen's own icons.
engine::Image FinishIcon(P& p) { return p.Outline(P::WithAlpha(kIconInk, 0.85f), 2.0f).Take(); }

}  // namespace

// The callbacks capture nothing, so they hold no reference that could outlive this call. One call
// here also registers the temple map's and the arena's pictures.
void StageArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("UI/Stage/Lock", [](const std::string&) { return Lock(); });
    assets.RegisterImage("UI/Stage/Clear", [](const std::string&) { return Clear(); });
    assets.RegisterImage("UI/Stage/Hourglass", [](const std::string&) { return Hourglass(); });
    assets.RegisterImage("UI/Stage/Raid", [](const std::string&) { return Raid(); });
    // The stage number is whatever follows the prefix: "UI/Stage/Temple_2" gives 2. atoi turns
    // text that is no number into 0, so such a name paints the first hall.
    assets.RegisterImage("UI/Stage/Temple_*", [](const std::string& name) {
        return Temple(std::atoi(name.c_str() + std::string("UI/Stage/Temple_").size()));
    });
    TempleArt::Register(assets);
    ArenaArt::Register(assets);
}

// The shackle reaches down to y 40 while the body starts at y 28, so the body must be painted
// second to hide the shackle's lower end.
engine::Image StageArt::Lock() {
    P p(64, 64);
    p.RoundedRectOutline(18, 6, 28, 34, 13, 6, Brush::Vertical(P::Rgb(0xd8dee8), P::Rgb(0x8a94a6)));
    p.RoundedRect(10, 28, 44, 32, 7, Brush::Vertical(P::Rgb(0xf2c75a), P::Rgb(0xb07a1e)));
    p.Rect(10, 34, 44, 3, P::Rgb(0xfff0b0, 0.6f));
    p.Circle(32, 43, 5, P::Rgb(0x3a2608));
    p.Polygon({{29, 44}, {35, 44}, {36, 54}, {28, 54}}, P::Rgb(0x3a2608));
    return FinishIcon(p);
}

engine::Image StageArt::Clear() {
    P p(64, 64);
    // A golden seal with a scalloped rim and a check mark.
    for (int i = 0; i < 16; ++i) {
        // Sixteen circles stand 22.5 degrees apart, close enough to overlap. They reach 24 + 7 =
        // 31 px from the centre, just inside the canvas, and the disc of radius 25 painted next
        // leaves only their outer 6 px showing as scallops.
        const float a = static_cast<float>(i) * 6.2831853f / 16.0f;
        p.Circle(32 + std::cos(a) * 24, 32 + std::sin(a) * 24, 7, P::Rgb(0xe0a020));
    }
    p.Circle(32, 32, 25, Brush::Vertical(P::Rgb(0xffe27a), P::Rgb(0xc98b12)));
    p.CircleOutline(32, 32, 19, 2.5f, P::Rgb(0xfff6d0, 0.9f));
    p.Line(21, 33, 29, 41, 6, P::Rgb(0x3a6a1a));
    // Starts 1 px left of where the short stroke ends, so the two overlap and the corner of the
    // check mark has no gap.
    p.Line(28, 41, 44, 23, 6, P::Rgb(0x3a6a1a));
    return FinishIcon(p);
}

engine::Image StageArt::Hourglass() {
    P p(64, 64);
    const Brush wood = Brush::Vertical(P::Rgb(0xb8742e), P::Rgb(0x6e3e16));
    p.RoundedRect(12, 4, 40, 8, 3, wood);
    p.RoundedRect(12, 52, 40, 8, 3, wood);
    p.Rect(15, 12, 4, 40, P::Rgb(0x8a5422));
    p.Rect(45, 12, 4, 40, P::Rgb(0x8a5422));
    // One outline makes both bulbs, pinched to 4 px wide (x 30 to 34) at y 32. The sand is painted
    // over this translucent glass, so its colour stays full.
    p.Polygon({{20, 12}, {44, 12}, {34, 32}, {44, 52}, {20, 52}, {30, 32}}, P::Rgb(0xd8f0ff, 0.55f));
    // Sand running out of the top bulb into the bottom one.
    p.Polygon({{24, 20}, {40, 20}, {33, 31}, {31, 31}}, P::Rgb(0xf2c75a));
    // The stream runs to y 46, past the pile's tip at y 42, so it joins the pile without a gap.
    p.Line(32, 31, 32, 46, 2, P::Rgb(0xf2c75a));
    p.Polygon({{23, 51}, {41, 51}, {32, 42}}, P::Rgb(0xf2c75a));
    return FinishIcon(p);
}

engine::Image StageArt::Raid() {
    P p(64, 64);
    // Two swords crossed behind a shield.
    for (int side : {-1, 1}) {
        // `side` mirrors the sword: 1 runs from x 8 up to x 52, -1 from x 56 up to x 12. The
        // blades cross near y 29, where the shield painted later covers them.
        const float x0 = 32 - side * 24.0f, x1 = 32 + side * 20.0f;
        p.Line(x0, 54, x1, 8, 5, Brush::Vertical(P::Rgb(0xf4f8ff), P::Rgb(0xa8b4c8)));
        p.Line(32 - side * 27.0f, 46, 32 - side * 15.0f, 56, 4, P::Rgb(0xd0a030));
        p.Circle(32 - side * 26.0f, 58, 3, P::Rgb(0x7a4a1a));
    }
    p.Polygon({{16, 16}, {48, 16}, {46, 38}, {32, 54}, {18, 38}}, Brush::Vertical(P::Rgb(0xe04848), P::Rgb(0x8a1a24)));
    // Repeats the five points of the fill above; change both together or the rim leaves the
    // shield.
    p.PolygonOutline({{16, 16}, {48, 16}, {46, 38}, {32, 54}, {18, 38}}, 3, P::Rgb(0xf2c75a));
    p.Polygon({{32, 22}, {35, 30}, {43, 30}, {37, 35}, {39, 43}, {32, 38}, {25, 43}, {27, 35}, {21, 30}, {29, 30}},
              P::Rgb(0xffe27a));
    return FinishIcon(p);
}

engine::Image StageArt::Temple(int stage) {
    // Keeps the index inside the three-entry colour tables below: -1 becomes 0 and 7 becomes 2.
    stage = std::clamp(stage, 0, 2);
    const int w = 240, h = 150;
    P p(w, h);
    // Deeper halls glow brighter: bronze dusk, gold, then white gold.
    const std::uint32_t skyTop[3] = {0x4a2a10, 0x5a3608, 0x6a4a18};
    const std::uint32_t skyLow[3] = {0xa8642a, 0xd89a2a, 0xf8d870};
    const std::uint32_t stone[3] = {0xb08850, 0xe0b048, 0xfff0b0};
    p.Rect(0, 0, w, h, Brush::Vertical(P::Rgb(skyTop[stage]), P::Rgb(skyLow[stage])));
    // The hall's door of light and its glow.
    for (int i = 8; i > 0; --i)
        p.Ellipse(w / 2.0f, 70, 34.0f + i * 9, 50.0f + i * 7, P::Rgb(0xfff4c0, 0.05f + 0.02f * stage));
    const Brush column = Brush::Vertical(P::Shade(P::Rgb(stone[stage]), 0.2f), P::Shade(P::Rgb(stone[stage]), -0.35f));
    for (int side : {-1, 1}) {
        for (int k = 0; k < 2; ++k) {
            // The column centres fall at x 182 and 228 on the right and 58 and 12 on the left,
            // leaving the middle free for the doorway.
            const float x = w / 2.0f + side * (62.0f + k * 46.0f);
            p.Rect(x - 10, 26, 20, 106, column);
            p.Rect(x - 14, 20, 28, 8, P::Rgb(stone[stage]));
            p.Rect(x - 14, 128, 28, 6, P::Shade(P::Rgb(stone[stage]), -0.3f));
            for (int f = -1; f <= 1; ++f)
                p.Line(x + f * 5.0f, 30, x + f * 5.0f, 126, 1.2f, P::Shade(P::Rgb(stone[stage]), -0.45f));
        }
    }
    // The doorway, an arch with light inside.
    p.RoundedRect(w / 2.0f - 30, 40, 60, 96, 30, Brush::Vertical(P::Rgb(0xfffbe8), P::Rgb(0xffd870)));
    // The frame lies 4 px outside the light at the top and sides, but both end at y 136, where the
    // floor painted later covers their foot.
    p.RoundedRectOutline(w / 2.0f - 34, 36, 68, 100, 34, 5, P::Rgb(stone[stage]));
    p.Polygon({{w / 2.0f - 60, 20}, {w / 2.0f + 60, 20}, {w / 2.0f, 4}}, P::Rgb(stone[stage]));
    // Treasure on the floor: more of it the deeper the hall.
    p.Rect(0, 132, w, 18, Brush::Vertical(P::Rgb(0x8a5a20), P::Rgb(0x4a2a0a)));
    // The heaps' fifth argument grows with the stage: 26, 34, 42 here and 22, 30, 38 for the
    // other.
    T::Heap(p, 44, 140, 70, 26 + stage * 8, 11 + stage);
    T::Heap(p, 196, 140, 64, 22 + stage * 8, 23 + stage);
    if (stage >= 1) T::Chest(p, 66, 146, 40, 30);
    if (stage >= 1) T::Chest(p, 140, 146, 38, 28);
    if (stage >= 2) {
        T::Gem(p, 98, 132, 8, P::Rgb(0x40c8ff));
        T::Gem(p, 150, 124, 7, P::Rgb(0xff4870));
        T::Gem(p, 208, 118, 7, P::Rgb(0x60f090));
        T::Gem(p, 30, 120, 6, P::Rgb(0xc080ff));
    }
    // 10, 16 or 22 glints by stage. The stage also enters the hashes that place them, so the halls
    // don't share one pattern.
    for (int i = 0; i < 10 + stage * 6; ++i)
        T::Glint(p, T::Hash(i, 40 + stage) * w, 10 + T::Hash(i, 41 + stage) * 120, 3.0f + T::Hash(i, 42) * 4.0f,
                 0.55f + 0.4f * T::Hash(i, 43));
    p.RectOutline(0, 0, w, h, 3, P::Rgb(0x2a1a08, 0.9f));
    return p.Take();
}

}  // namespace art
