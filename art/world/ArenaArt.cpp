/*
 * Paints the boss arena in code and registers each picture under its asset name. Background layers
 * a whole scene from back to front, so later shapes cover earlier ones and the order of its steps
 * matters. Ground, Floor and Torch are separate pieces that set their own scale and pivot, so they
 * can be placed in world units. They share one palette, and ArenaHash scatters the details the
 * same way on each run.
 */
#include "art/world/ArenaArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

constexpr float kArenaPixelsPerUnit = 100.0f;
constexpr int kArenaWidth = 1280, kArenaHeight = 720;

const Color kArenaStone = P::Rgb(0x8a6a58), kArenaStoneDark = P::Rgb(0x4a3428), kArenaShadow = P::Rgb(0x24161a);
const Color kArenaSand = P::Rgb(0xd8b070), kArenaSandDark = P::Rgb(0x8a6438), kArenaIron = P::Rgb(0x3a3a44);

// The salts passed in below differ by purpose, so the crowd's jitter, the raised arms and the sand
// grains draw from separate series.
float ArenaHash(int i, int salt) { return TreasurePaint::Hash(i, salt + 900); }

/// The stands curve up towards the picture's edges: the far side of a round arena.
float Curve(float x, float top, float rise) {
    // u runs from -1 at the left edge through 0 in the middle to 1 at the right. y grows downward,
    // so subtracting lifts the edges: with top 250 and rise 150, the line is at 250 for x 640 and
    // at 100 for x 0.
    const float u = (x - kArenaWidth / 2.0f) / (kArenaWidth / 2.0f);
    return top - rise * u * u;
}

// (x, y) is the top of the pole, which hangs 40 px below it while the flame reaches 34 px above.
// The glow goes first so that iron and fire are painted over it.
void ArenaTorch(Landscape& l, float x, float y) {
    P& p = l.paint();
    l.Glow(x, y - 22, 80, P::Rgb(0xffa040, 0.45f));
    p.Rect(x - 3, y, 6, 40, kArenaIron);
    p.Polygon({{x - 12, y - 6}, {x + 12, y - 6}, {x + 7, y + 4}, {x - 7, y + 4}}, kArenaIron);
    p.Polygon({{x - 10, y - 6}, {x + 10, y - 6}, {x + 4, y - 28}, {x, y - 20}, {x - 5, y - 34}},
              Brush::Vertical(P::Rgb(0xffe070), P::Rgb(0xff5a10)));
}

void ArenaBanner(P& p, float x, float top, Color cloth) {
    p.Rect(x - 30, top - 4, 60, 6, kArenaIron);
    // The middle of the lower edge sits 20 px higher than its corners, which cuts the swallowtail.
    p.Polygon({{x - 26, top}, {x + 26, top}, {x + 26, top + 120}, {x, top + 100}, {x - 26, top + 120}},
              Brush::Vertical(cloth, P::Shade(cloth, -0.5f)));
    // Two crossed swords on the cloth, the raid's sign.
    p.Line(x - 12, top + 70, x + 12, top + 28, 4, P::Rgb(0xf0f0f8));
    p.Line(x + 12, top + 70, x - 12, top + 28, 4, P::Rgb(0xf0f0f8));
    // Short gold strokes across the lower ends of the blades form the hilts.
    p.Line(x - 16, top + 62, x - 6, top + 70, 3, P::Rgb(0xf2c75a));
    p.Line(x + 16, top + 62, x + 6, top + 70, 3, P::Rgb(0xf2c75a));
}

}  // namespace

void ArenaArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Background/BossArena", [](const std::string&) { return Background(); });
    // Exact and longer names win over the region terrain's "Map/Ground_*" and "Map/Floor_*".
    assets.RegisterImage("Map/Ground_Arena", [](const std::string&) { return Ground(); });
    assets.RegisterImage("Map/Floor_Arena_*", [](const std::string& name) {
        // The prefix must match the pattern above without its star. "Map/Floor_Arena_35" gives 35
        // tenths, a ledge 3.5 units wide. Text without a number reads as 0 and is raised to 5, and
        // the cap of 400 limits the picture to 40 units.
        const int tenths = std::atoi(name.c_str() + std::strlen("Map/Floor_Arena_"));
        return Floor(static_cast<float>(std::clamp(tenths, 5, 400)) / 10.0f);
    });
    assets.RegisterImage("Arena/Torch", [](const std::string&) { return Torch(); });
}

engine::Image ArenaArt::Background() {
    Landscape l(kArenaWidth, kArenaHeight, 907);
    P& p = l.paint();
    l.Sky({{0.0f, P::Rgb(0x1e0e2a)}, {0.28f, P::Rgb(0x5a1e3a)}, {0.46f, P::Rgb(0xc04a2a)}, {0.6f, P::Rgb(0xf49a48)}});
    l.Stars(60, 140, P::Rgb(0xffe8f0, 0.7f));
    l.Glow(640, 330, 420, P::Rgb(0xffc070, 0.55f));
    l.Clouds(5, 90, 220, 300, P::Rgb(0xff9a70, 0.35f));
    // The upper tier: a curved wall of arches against the sky.
    l.Ridge([](float x) { return Curve(x, 250, 150); }, kArenaStone, kArenaStoneDark, 150);
    for (int i = 0; i < 26; ++i) {
        // Uses the same curve as the wall behind, so the arches follow its top edge.
        const float x = 20.0f + i * 50.0f, top = Curve(x, 250, 150);
        p.RoundedRect(x - 14, top + 22, 28, 44, 14, P::WithAlpha(kArenaShadow, 0.85f));
        p.Rect(x - 22, top + 8, 44, 6, P::Shade(kArenaStone, 0.15f));
    }
    // The stands, full of watchers.
    l.Ridge([](float x) { return Curve(x, 340, 110); }, P::Shade(kArenaStone, -0.1f), kArenaStoneDark, 240);
    const Color crowd[5] = {P::Rgb(0x2a1c24), P::Rgb(0x4a2a30), P::Rgb(0x3a3048), P::Rgb(0x5a3a28), P::Rgb(0x6a2a2a)};
    for (int row = 0; row < 5; ++row) {
        for (int i = 0; i < 64; ++i) {
            // Odd rows shift by 10 px, half the spacing, so heads show between those of the row
            // behind. i + row * 64 gives each watcher an index of its own for the jitter.
            const float x = 6.0f + i * 20.0f + (row % 2) * 10.0f + ArenaHash(i + row * 64, 1) * 6.0f;
            const float y = Curve(x, 352, 110) + row * 22.0f;
            // Stepping by 7 modulo 5 visits the colours as 0, 2, 4, 1, 3, so neighbours in a row
            // never match.
            const Color who = crowd[(i * 7 + row * 3) % 5];
            p.RoundedRect(x - 7, y - 2, 14, 16, 5, who);
            p.Circle(x, y - 7, 6, P::Shade(who, 0.25f));
            // Here and there a raised arm, cheering.
            if (ArenaHash(i + row * 64, 2) > 0.86f) p.Line(x + 6, y, x + 11, y - 16, 3, P::Shade(who, 0.25f));
        }
    }
    // The lower wall with the great gate and its banners.
    l.Ridge([](float x) { return Curve(x, 470, 60); }, kArenaStone, kArenaStoneDark, 420);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 22; ++i) {
            // Odd rows move half a block to the left to break the joints; 22 blocks still reach
            // past the right edge. The height is taken near the block's middle, so each block lies
            // level and the course climbs in steps.
            const float x = i * 64.0f - (row % 2) * 32.0f, y = Curve(x + 30, 476, 60) + row * 34.0f;
            p.RoundedRect(x + 2, y, 60, 30, 4, P::WithAlpha(P::Shade(kArenaStone, 0.1f - row * 0.08f), 0.6f));
        }
    p.RoundedRect(560, 420, 160, 160, 80, kArenaShadow);
    // The bars span x 574 to 711, inside the gate's 560 to 720, and end at y 580, where the sand
    // starts.
    for (int i = 0; i < 7; ++i) p.Rect(574.0f + i * 22.0f, 432, 5, 148, kArenaIron);
    for (int i = 0; i < 4; ++i) p.Rect(562, 460.0f + i * 30.0f, 156, 4, kArenaIron);
    const Color cloths[4] = {P::Rgb(0xb02a2a), P::Rgb(0x2a4ab0), P::Rgb(0xb08a1a), P::Rgb(0x6a2ab0)};
    int k = 0;
    // k advances with the positions, so each banner needs its own entry in cloths; a fifth
    // position without a fifth colour would read past the array.
    for (float x : {180.0f, 400.0f, 880.0f, 1100.0f}) ArenaBanner(p, x, Curve(x, 474, 60), cloths[k++]);
    for (float x : {90.0f, 290.0f, 500.0f, 780.0f, 990.0f, 1190.0f}) ArenaTorch(l, x, Curve(x, 530, 60));
    // The sand of the ring.
    p.Rect(0, 580, kArenaWidth, 140, Brush::Vertical(kArenaSand, kArenaSandDark));
    for (int i = 0; i < 260; ++i)
        p.Ellipse(ArenaHash(i, 3) * kArenaWidth, 590 + ArenaHash(i, 4) * 126, 2.5f, 1.5f,
                  P::WithAlpha(kArenaSandDark, 0.6f));
    return l.Take();
}

engine::Image ArenaArt::Ground() {
    // 10 units wide, 2.5 tall, the walking surface 32 px below the top, like every ground.
    P p(1000, 250);
    // Starts at y 12 because the curb, painted later, covers the top 34 px.
    p.Rect(0, 12, 1000, 238, Brush::Vertical(kArenaSand, kArenaSandDark));
    for (int i = 0; i < 420; ++i)
        p.Ellipse(ArenaHash(i, 10) * 1000, 40 + ArenaHash(i, 11) * 205, 3.0f, 2.0f,
                  P::WithAlpha(ArenaHash(i, 12) > 0.5f ? kArenaSandDark : P::Rgb(0xf0d090), 0.55f));
    // A curb of dressed stone along the walking surface, in whole blocks so pieces join.
    for (int x = 0; x < 1000; x += 100)
        p.RoundedRect(static_cast<float>(x) + 1, 0, 98, 34, 4,
                      Brush::Vertical(P::Shade(kArenaStone, 0.25f), kArenaStone));
    // Painted after the curb to cover its lowest 4 px and draw a dark seam between stone and sand.
    p.Rect(0, 30, 1000, 6, kArenaStoneDark);
    engine::Image image = p.Take();
    image.pixelsPerUnit = kArenaPixelsPerUnit;
    // The pivot is a fraction of the height measured from the bottom: 1 - 32 / 250 = 0.872, which
    // puts the origin on the walking surface.
    image.pivotY = 1.0f - 32.0f / 250.0f;
    return image;
}

engine::Image ArenaArt::Floor(float width) {
    // Width 3.5 becomes 350 px; the floor of 8 keeps a tiny or negative width from asking for an
    // empty picture.
    const int w = std::max(8, static_cast<int>(width * kArenaPixelsPerUnit));
    const float fw = static_cast<float>(w);
    P p(w, 44);
    p.Polygon({{0, 10}, {fw, 10}, {fw - 12, 44}, {12, 44}}, Brush::Vertical(kArenaStone, kArenaStoneDark));
    // Iron bands with their rivets every half unit.
    for (float x = 30; x < fw - 20; x += 50) {
        p.Rect(x - 4, 10, 8, 30, kArenaIron);
        p.Circle(x, 16, 2, P::Rgb(0x8a8a98));
        p.Circle(x, 32, 2, P::Rgb(0x8a8a98));
    }
    // Comes last so the slab covers the upper ends of the iron bands, which start at y 10 under
    // its 14 px depth.
    p.RoundedRect(0, 0, fw, 14, 5, Brush::Vertical(P::Shade(kArenaStone, 0.35f), kArenaStone));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kArenaPixelsPerUnit;
    image.pivotY = 1.0f - 22.0f / 44.0f;
    return image;
}

engine::Image ArenaArt::Torch() {
    P p(60, 180);
    // Four faint ellipses from large to small overlap towards the middle, so the halo is strongest
    // around the flame and fades outwards.
    for (int i = 4; i > 0; --i) p.Ellipse(30, 36, 12.0f + i * 6, 22.0f + i * 6, P::Rgb(0xff9030, 0.07f));
    p.Polygon({{16, 178}, {44, 178}, {34, 168}, {26, 168}}, kArenaIron);
    p.Rect(27, 60, 6, 110, Brush::Vertical(P::Rgb(0x6a6a78), kArenaIron));
    p.Polygon({{10, 52}, {50, 52}, {40, 66}, {20, 66}}, kArenaIron);
    p.Polygon({{14, 52}, {46, 52}, {40, 26}, {33, 34}, {30, 6}, {25, 32}, {19, 24}},
              Brush::Vertical(P::Rgb(0xffe070), P::Rgb(0xff4a10)));
    p.Polygon({{22, 52}, {38, 52}, {35, 34}, {30, 22}, {26, 36}}, Brush::Vertical(P::Rgb(0xffffff), P::Rgb(0xffc040)));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kArenaPixelsPerUnit;
    // The origin is at the bottom edge, so the torch is placed by its foot.
    image.pivotY = 0.0f;
    return image;
}

}  // namespace art
