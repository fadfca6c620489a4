/*
 * Paints the golden hall, its ground and slabs, and the props that stand in it, each built when
 * its asset name is asked for. The hall is composed through a Landscape, whose canvas is also
 * drawn on directly, so both kinds of call land on one picture in the order they run. The other
 * pictures use a plain canvas. Ground, slabs and props then get a scale and a pivot on the
 * finished image, while the backdrop keeps the image's defaults.
 */
#include "art/world/TempleArt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"
#include "art/world/Landscape.h"
#include "art/world/TreasurePaint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using P = engine::Paint;
using T = TreasurePaint;

// Floor turns its width into pixels with this, but Ground's canvas is a fixed 1000 px, so a new
// value here would change how many units the ground spans.
constexpr float kTemplePixelsPerUnit = 100.0f;
// The backdrop's doorway, columns, banners and lamps stand at fixed pixel positions laid out for
// this size; changing it does not move them.
constexpr int kHallWidth = 1280, kHallHeight = 720;

// Gold from its lit face to its shadow, and the sandstone it is set in.
const Color kTempleGoldLight = P::Rgb(0xffe48a), kTempleGold = P::Rgb(0xe8b040), kTempleGoldDark = P::Rgb(0x9a6414);
const Color kTempleStone = P::Rgb(0xc89a58), kTempleStoneDark = P::Rgb(0x7a5428);

/// Props stand on the ground: the pivot is the picture's bottom centre.
engine::Image StandingProp(P& p) {
    // Scale and pivot belong to the image, so they are set after it is taken from the canvas.
    engine::Image image = p.Take();
    image.pixelsPerUnit = kTemplePixelsPerUnit;
    image.pivotY = 0.0f;
    return image;
}

// `top` and `bottom` bound the shaft only: the capital rises 22 px above it and the base goes 20
// px below. With a top of 124 the capital starts at y 102, exactly under the architrave's dark
// strip.
void TempleColumn(P& p, float x, float top, float bottom, float w) {
    p.Rect(x - w / 2, top, w, bottom - top, Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    // Light from the door in the middle: the inner side of each column is the lit one.
    const bool left = x < kHallWidth / 2.0f;
    p.Rect(left ? x + w * 0.15f : x - w * 0.45f, top, w * 0.3f, bottom - top, P::Rgb(0xfff6d0, 0.22f));
    // Four grooves at fifths of the width: for w 64 they lie 19.2 and 6.4 px either side of the
    // centre.
    for (int f = 1; f < 5; ++f)
        p.Line(x - w / 2 + w * f / 5.0f, top + 10, x - w / 2 + w * f / 5.0f, bottom - 10, 2,
               P::WithAlpha(kTempleGoldDark, 0.5f));
    p.RoundedRect(x - w * 0.7f, top - 22, w * 1.4f, 24, 6, Brush::Vertical(kTempleGoldLight, kTempleGold));
    p.RoundedRect(x - w * 0.6f, top - 6, w * 1.2f, 8, 3, kTempleGoldDark);
    p.RoundedRect(x - w * 0.7f, bottom, w * 1.4f, 20, 5, Brush::Vertical(kTempleGold, kTempleGoldDark));
}

// Takes the Landscape, not just its canvas, because the glow is drawn by the Landscape. The cord
// starts at y 90, inside the architrave, so that must already be painted for the lamp to seem to
// hang from it.
void TempleLamp(Landscape& l, float x, float y) {
    P& p = l.paint();
    p.Line(x, 90, x, y - 16, 3, P::Rgb(0x5a3a10));
    l.Glow(x, y - 6, 90, P::Rgb(0xffd070, 0.35f));
    p.Polygon({{x - 24, y - 14}, {x + 24, y - 14}, {x + 14, y + 8}, {x - 14, y + 8}},
              Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    // The flame is a wide orange ellipse with a small white one over it, painted after the bowl so
    // that it rises from behind no edge.
    p.Ellipse(x, y - 26, 9, 14, Brush::Vertical(P::Rgb(0xfff8d0), P::Rgb(0xff9a20)));
    p.Ellipse(x, y - 22, 5, 8, P::Rgb(0xffffff, 0.9f));
}

// The fourth point sits 26 px above the two tails and cuts the notch in the cloth: with top 102
// and length 200 the tails end at y 302 and the notch at y 276.
void TempleBanner(P& p, float x, float top, float length) {
    p.Polygon({{x - 34, top}, {x + 34, top}, {x + 34, top + length}, {x, top + length - 26}, {x - 34, top + length}},
              Brush::Vertical(P::Rgb(0xc02a2a), P::Rgb(0x6a1018)));
    p.Rect(x - 34, top, 6, length - 4, kTempleGold);
    p.Rect(x + 28, top, 6, length - 4, kTempleGold);
    // A golden sun on the cloth.
    p.Circle(x, top + length * 0.4f, 16, kTempleGold);
    for (int i = 0; i < 8; ++i) {
        // 0.785398 is an eighth of a turn in radians, giving eight even rays. They start 18 px
        // out, 2 px clear of the disc.
        const float a = i * 0.785398f;
        p.Line(x + std::cos(a) * 18, top + length * 0.4f + std::sin(a) * 18, x + std::cos(a) * 27,
               top + length * 0.4f + std::sin(a) * 27, 3, kTempleGold);
    }
}

}  // namespace

void TempleArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Background/GoldenTemple", [](const std::string&) { return Background(); });
    // Exact and longer names win over the region terrain's "Map/Ground_*" and "Map/Floor_*".
    assets.RegisterImage("Map/Ground_Temple", [](const std::string&) { return Ground(); });
    // The name carries tenths of a unit: "Map/Floor_Temple_25" gives 2.5 units, or 250 px. The
    // clamp keeps slabs between 0.5 and 40 units, so a suffix that is no number, read as 0, gives
    // the shortest slab and a huge one cannot ask for an endless canvas.
    assets.RegisterImage("Map/Floor_Temple_*", [](const std::string& name) {
        const int tenths = std::atoi(name.c_str() + std::strlen("Map/Floor_Temple_"));
        return Floor(static_cast<float>(std::clamp(tenths, 5, 400)) / 10.0f);
    });
    assets.RegisterImage("Temple/CoinHeap", [](const std::string&) { return CoinHeap(); });
    assets.RegisterImage("Temple/Chest", [](const std::string&) { return Chest(); });
    assets.RegisterImage("Temple/Brazier", [](const std::string&) { return Brazier(); });
}

// Works from the far wall forward: door, architrave, banners, columns, lamps, floor, treasure,
// then dust and glints over everything. Moving a step changes what it covers.
engine::Image TempleArt::Background() {
    Landscape l(kHallWidth, kHallHeight, 507);
    P& p = l.paint();
    l.Sky({{0.0f, P::Rgb(0x24130a)}, {0.45f, P::Rgb(0x5a3410)}, {0.8f, P::Rgb(0xa06a22)}, {1.0f, P::Rgb(0x6a4010)}});
    // The wall's great blocks, faint in the gloom.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 14; ++col)
            p.RoundedRect(col * 96.0f - (row % 2) * 48.0f, 96 + row * 52.0f, 92, 48, 4,
                          P::Rgb(0xffd890, 0.05f + 0.01f * (row % 3)));
    // The door of light at the far end of the hall.
    l.Glow(640, 380, 520, P::Rgb(0xfff0b8, 0.55f));
    p.RoundedRect(560, 210, 160, 370, 80, Brush::Vertical(P::Rgb(0xfffbea), P::Rgb(0xffd470)));
    // The door's rectangle grown by 12 px on every side, with the radius grown by 12 as well (80
    // to 92), so the frame follows the arch evenly.
    p.RoundedRectOutline(548, 198, 184, 394, 92, 12, Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    p.Polygon({{520, 200}, {760, 200}, {640, 132}}, Brush::Vertical(kTempleGoldLight, kTempleGold));
    p.Circle(640, 176, 14, P::Rgb(0xfff6d0));
    // The architrave the columns carry, with its frieze.
    p.Rect(0, 56, kHallWidth, 40, Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    // x / 48 is the gem's index in whole numbers: 16 gives 0, 64 gives 1, 112 gives 2 and 160
    // gives 3, so every third gem is blue.
    for (int x = 16; x < kHallWidth; x += 48)
        T::Gem(p, static_cast<float>(x), 76, 8, x / 48 % 3 == 0 ? P::Rgb(0x40c8ff) : P::Rgb(0xd83040));
    p.Rect(0, 96, kHallWidth, 6, P::Rgb(0x4a2a08));
    for (float x : {150.0f, 360.0f, 920.0f, 1130.0f}) TempleBanner(p, x, 102, 200);
    // The column feet reach y 620, but the floor painted below starts at y 596 and covers them, so
    // the columns seem to stand behind its edge.
    for (float x : {40.0f, 250.0f, 470.0f, 810.0f, 1030.0f, 1240.0f}) TempleColumn(p, x, 124, 600, 64);
    for (float x : {360.0f, 920.0f}) TempleLamp(l, x, 380);
    for (float x : {150.0f, 1130.0f}) TempleLamp(l, x, 420);
    // The floor of the hall and its heaps of gold.
    p.Rect(0, 596, kHallWidth, 124, Brush::Vertical(P::Rgb(0x8a5a1c), P::Rgb(0x3a2008)));
    T::Heap(p, 640, 612, 420, 70, 5);
    T::Heap(p, 250, 618, 300, 90, 9);
    T::Heap(p, 1040, 616, 320, 84, 13);
    T::Chest(p, 420, 628, 120, 90);
    T::Chest(p, 760, 630, 110, 84);
    for (int i = 0; i < 14; ++i) {
        // The colours go round in turn through i % 4, while hashes of i scatter the gems, so the
        // picture does not rely on a running random generator.
        const Color gems[4] = {P::Rgb(0x40c8ff), P::Rgb(0xff4870), P::Rgb(0x60f090), P::Rgb(0xc080ff)};
        T::Gem(p, 60 + T::Hash(i, 71) * 1160, 560 + T::Hash(i, 72) * 60, 8 + T::Hash(i, 73) * 6, gems[i % 4]);
    }
    // Dust in the light and glints on the gold.
    for (int i = 0; i < 120; ++i)
        p.Circle(T::Hash(i, 80) * kHallWidth, T::Hash(i, 81) * 560, 1.0f + 1.5f * T::Hash(i, 82),
                 P::Rgb(0xfff4c8, 0.25f + 0.35f * T::Hash(i, 83)));
    for (int i = 0; i < 36; ++i)
        T::Glint(p, T::Hash(i, 90) * kHallWidth, 120 + T::Hash(i, 91) * 540, 5 + 9 * T::Hash(i, 92),
                 0.5f + 0.45f * T::Hash(i, 93));
    return l.Take();
}

engine::Image TempleArt::Ground() {
    // 10 units wide, 2.5 tall, the walking surface 32 px below the top, like every ground.
    P p(1000, 250);
    // Starts at y 14, under the 36 px lip painted later, so no gap can show between lip and stone.
    p.Rect(0, 14, 1000, 236, Brush::Vertical(kTempleStone, kTempleStoneDark));
    // Sandstone blocks, two courses in step, with gold seams; 1000 px hold whole blocks so
    // pieces laid side by side meet on a seam.
    for (int row = 0; row < 4; ++row) {
        const float y = 36 + row * 54.0f;
        // Odd rows move by half a 125 px block. Their first block is cut in half by the left edge
        // and the one at x 937.5 by the right edge, so the halves join when pieces lie side by
        // side. This is why col starts at -1.
        const float shift = (row % 2) * 62.5f;
        for (int col = -1; col < 9; ++col) {
            const float x = col * 125.0f + shift;
            // Each face is 119 by 48 px in a cell of 125 by 54, leaving 3 px of the darker backing
            // on each side as the joint. Lower rows are shaded darker.
            p.RoundedRect(
                x + 3, y + 3, 119, 48, 5,
                Brush::Vertical(P::Shade(kTempleStone, 0.12f - row * 0.05f), P::Shade(kTempleStoneDark, -row * 0.05f)));
            if ((col + row) % 3 == 0) T::Gem(p, x + 62, y + 27, 7, row % 2 ? P::Rgb(0x40c8ff) : P::Rgb(0xd83040));
        }
        p.Rect(0, y, 1000, 3, P::WithAlpha(kTempleGold, 0.8f));
    }
    // The polished gold lip the character walks on.
    p.Rect(0, 0, 1000, 36, Brush::Vertical(kTempleGoldLight, kTempleGold));
    p.Rect(0, 4, 1000, 4, P::Rgb(0xfffbe8, 0.7f));
    p.Rect(0, 30, 1000, 6, kTempleGoldDark);
    // 50 divides 1000 evenly, so the marks keep their spacing from one piece to the next.
    for (int x = 0; x < 1000; x += 50) p.Rect(static_cast<float>(x), 12, 2, 18, P::WithAlpha(kTempleGoldDark, 0.45f));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kTemplePixelsPerUnit;
    // Drawing counts y down from the top, the pivot up from the bottom: 32 px down in a 250 px
    // picture is 0.872. This puts the pivot on the walking surface.
    image.pivotY = 1.0f - 32.0f / 250.0f;
    return image;
}

engine::Image TempleArt::Floor(float width) {
    // The fraction of a pixel is dropped, and a zero or negative width still gives a canvas 8 px
    // wide.
    const int w = std::max(8, static_cast<int>(width * kTemplePixelsPerUnit));
    P p(w, 44);
    const float fw = static_cast<float>(w);
    // The underside is 14 px shorter at each end. The diamonds start at x 24 and stop before fw -
    // 20, so a 250 px slab gets six, at x 24 to 204, and none hangs over the end.
    p.Polygon({{0, 10}, {fw, 10}, {fw - 14, 44}, {14, 44}}, Brush::Vertical(kTempleGold, kTempleGoldDark));
    // An engraved row of diamonds along the slab.
    for (float x = 24; x < fw - 20; x += 36)
        p.Polygon({{x, 20}, {x + 7, 27}, {x, 34}, {x - 7, 27}}, P::WithAlpha(kTempleGoldLight, 0.8f));
    p.RoundedRect(0, 0, fw, 14, 6, Brush::Vertical(P::Rgb(0xfff4c0), kTempleGoldLight));
    p.Rect(6, 3, fw - 12, 2, P::Rgb(0xffffff, 0.6f));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kTemplePixelsPerUnit;
    // 22 px down in a 44 px picture is its middle, so the pivot is 0.5.
    image.pivotY = 1.0f - 22.0f / 44.0f;
    return image;
}

engine::Image TempleArt::CoinHeap() {
    P p(220, 90);
    // The heap's base is at y 88 of 90, next to the bottom edge where StandingProp puts the pivot.
    T::Heap(p, 110, 88, 200, 76, 31);
    for (int i = 0; i < 6; ++i) T::Glint(p, 30 + T::Hash(i, 33) * 160, 14 + T::Hash(i, 34) * 50, 6, 0.85f);
    return StandingProp(p);
}

engine::Image TempleArt::Chest() {
    P p(130, 100);
    T::Chest(p, 10, 98, 110, 88);
    T::Glint(p, 40, 20, 8, 0.9f);
    T::Glint(p, 96, 30, 6, 0.8f);
    return StandingProp(p);
}

engine::Image TempleArt::Brazier() {
    P p(70, 190);
    // A gold stand on three feet, a bowl and its fire.
    p.Polygon({{12, 188}, {58, 188}, {44, 176}, {26, 176}}, kTempleGoldDark);
    p.Rect(30, 70, 10, 108, Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    p.Circle(35, 120, 9, kTempleGold);
    // The bowl reaches from y 58 to y 80 and hides the stand's top end at y 70; both flames below
    // rest on its rim at y 58.
    p.Polygon({{4, 58}, {66, 58}, {52, 80}, {18, 80}}, Brush::Vertical(kTempleGoldLight, kTempleGoldDark));
    // Four faint ellipses, largest first, pile up their 0.07 alpha, so the halo is strongest near
    // the fire. The largest is 76 px wide and is cut by the 70 px canvas.
    for (int i = 4; i > 0; --i) p.Ellipse(35, 40, 14.0f + i * 6, 26.0f + i * 6, P::Rgb(0xffb040, 0.07f));
    p.Polygon({{16, 58}, {54, 58}, {48, 30}, {40, 40}, {35, 8}, {29, 36}, {22, 26}},
              Brush::Vertical(P::Rgb(0xffe070), P::Rgb(0xff6a10)));
    p.Polygon({{26, 58}, {44, 58}, {40, 36}, {35, 24}, {30, 38}}, Brush::Vertical(P::Rgb(0xffffff), P::Rgb(0xffd040)));
    return StandingProp(p);
}

}  // namespace art
