#include "art/world/MapArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Color;
using P = engine::Paint;

/// Colours of a region's ground: the walking surface, the body below it and its speckles.
struct Soil {
    std::uint32_t top, body, deep, speck;
};

// Meadow grass, desert sand, snow, marsh moss, golden sandstone, volcanic rock, crystal
// cave stone, cloud-island turf, castle masonry, starry void rock.
constexpr Soil kSoil[10] = {
    {0x6ccf4a, 0x8a5a36, 0x4a2e1c, 0x6e4428}, {0xf0d08a, 0xd1a860, 0x9a7036, 0xb88a4a},
    {0xf4fbff, 0x8fa6bf, 0x4f6278, 0x6e86a0}, {0x5f8f3a, 0x4c4a2e, 0x2a2a1a, 0x3a3c24},
    {0xf2cf5a, 0xb88a3a, 0x6e4e1e, 0x946a2c}, {0xff7a2a, 0x4a2a26, 0x1e1010, 0x6a3028},
    {0x9ef0ff, 0x4a4a7a, 0x22224a, 0x7a6ad0}, {0xffffff, 0x7fb86a, 0x4a7a3e, 0xd8f0ff},
    {0x8a8a9a, 0x4a4656, 0x242230, 0x5e5a6e}, {0xc0a0ff, 0x2a2048, 0x0e0a1e, 0xfff0a0},
};

const Soil& SoilOf(int region) { return kSoil[std::clamp(region, 1, 10) - 1]; }

float Hash(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

/// A strip of terrain: a lip on top, the body, speckles.
void Terrain(P& p, const Soil& soil, float lip, int salt) {
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Rect(0, lip * 0.5f, w, h - lip * 0.5f, engine::Brush::Vertical(P::Rgb(soil.body), P::Rgb(soil.deep)));
    const int specks = static_cast<int>(w * h / 900.0f);
    for (int i = 0; i < specks; ++i) {
        const float x = Hash(i, salt) * w, y = lip + Hash(i, salt + 1) * (h - lip), r = 1.5f + 3.0f * Hash(i, salt + 2);
        p.Ellipse(x, y, r * 1.4f, r, P::Rgb(soil.speck, 0.8f));
    }
    // Square ends, so pieces laid side by side join without a notch.
    p.Rect(0, 0, w, lip, engine::Brush::Vertical(P::Shade(P::Rgb(soil.top), 0.15f), P::Rgb(soil.top)));
    // Tufts hanging over the edge of the lip.
    for (int x = 4; x < static_cast<int>(w); x += 9)
        p.Ellipse(static_cast<float>(x), lip, 4.0f, 2.5f + 2.0f * Hash(x, salt + 3), P::Rgb(soil.top));
}

}  // namespace

void MapArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Map/Ground_*", [](const std::string& name) {
        return Ground(std::atoi(name.c_str() + std::string("Map/Ground_").size()));
    });
    assets.RegisterImage("Map/Floor_*", [](const std::string& name) {
        // "Map/Floor_<region>_<tenths>"
        const char* rest = name.c_str() + std::string("Map/Floor_").size();
        const int region = std::atoi(rest);
        const char* under = std::strchr(rest, '_');
        const int tenths = under ? std::atoi(under + 1) : 40;
        return Floor(region, static_cast<float>(std::clamp(tenths, 5, 400)) / 10.0f);
    });
    assets.RegisterImage("Map/Portal", [](const std::string&) { return Portal(); });
}

engine::Image MapArt::Ground(int region) {
    // 10 units wide, 2.5 tall: the top 0.32 units stand above the floor's centre line, the
    // rest fills the view below the ground.
    P p(static_cast<int>(kGroundPiece * kPixelsPerUnit), 250);
    Terrain(p, SoilOf(region), 18.0f, region * 17);
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    image.pivotY = 1.0f - 32.0f / 250.0f;
    return image;
}

engine::Image MapArt::Floor(int region, float width) {
    const int w = std::max(8, static_cast<int>(width * kPixelsPerUnit));
    P p(w, 44);
    const Soil& soil = SoilOf(region);
    // A floating slab: a rounded body that narrows toward its underside.
    p.Polygon({{0, 10}, {static_cast<float>(w), 10}, {w - 14.0f, 44}, {14, 44}},
              engine::Brush::Vertical(P::Rgb(soil.body), P::Rgb(soil.deep)));
    for (int i = 0; i < w / 20; ++i)
        p.Ellipse(8 + Hash(i, region) * (w - 16), 18 + Hash(i, region + 5) * 18, 3, 2, P::Rgb(soil.speck, 0.8f));
    p.RoundedRect(0, 0, static_cast<float>(w), 14, 6,
                  engine::Brush::Vertical(P::Shade(P::Rgb(soil.top), 0.2f), P::Rgb(soil.top)));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    // The walking surface (the collider's top) is 7 px below the picture's top.
    image.pivotY = 1.0f - 22.0f / 44.0f;
    return image;
}

engine::Image MapArt::Portal() {
    P p(120, 200);
    const Color rim = P::Rgb(0x7a5cff), glow = P::Rgb(0x9fe8ff, 0.55f);
    for (int i = 6; i >= 0; --i) {
        const float t = static_cast<float>(i) / 6.0f;
        p.Ellipse(60, 105, 34 + 22 * t, 80 + 14 * t, P::WithAlpha(P::Mix(glow, rim, t), 0.12f + 0.1f * (1 - t)));
    }
    p.EllipseOutline(60, 105, 38, 84, 6, rim);
    p.Ellipse(60, 105, 30, 76, engine::Brush::Vertical(P::Rgb(0xe8fbff, 0.85f), P::Rgb(0x6ab0ff, 0.6f)));
    // A swirl of light inside the gate.
    for (int k = 0; k < 3; ++k) {
        for (int s = 0; s < 24; ++s) {
            const float a = static_cast<float>(s) * 0.35f + k * 2.1f, r = 4.0f + s * 1.1f;
            p.Circle(60 + std::cos(a) * r * 0.8f, 105 + std::sin(a) * r * 2.0f, 2.2f, P::Rgb(0xffffff, 0.7f));
        }
    }
    p.Ellipse(60, 192, 46, 7, P::Rgb(0x3a2a80, 0.5f));
    engine::Image image = p.Take();
    image.pixelsPerUnit = kPixelsPerUnit;
    // A portal stands where the character's centre is when standing in it, 0.385 units
    // above the floor; the gate's foot (8 px above the picture's bottom) rests on the floor.
    image.pivotY = (38.5f + 8.0f) / 200.0f;
    return image;
}

}  // namespace art
