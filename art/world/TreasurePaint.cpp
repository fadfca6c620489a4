/*
 * Paints gold, gems and light as stacks of flat shapes on a picture the caller owns, where each
 * later shape covers the earlier ones. Chest draws a Heap between its lid and its front, and Heap
 * scatters Coins at places taken from Hash. Nothing is remembered between calls, so equal
 * arguments give an equal layout.
 */
#include "art/world/TreasurePaint.h"

#include <algorithm>

#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using P = engine::Paint;

}  // namespace

// Unsigned arithmetic wraps by definition, so large products are harmless; the low 16 bits over
// 65535 give both ends of the range.
float TreasurePaint::Hash(int i, int salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

void TreasurePaint::Coin(P& p, float x, float y, float r) {
    p.Ellipse(x, y + r * 0.25f, r, r * 0.55f, P::Rgb(0x8a5a10));
    p.Ellipse(x, y, r, r * 0.55f, Brush::Vertical(P::Rgb(0xfff0a0), P::Rgb(0xe0a828)));
    p.EllipseOutline(x, y, r * 0.62f, r * 0.32f, 1.2f, P::Rgb(0xc88a18, 0.8f));
    // The floor of one pixel applies below r = 6.25, which covers every coin Heap draws.
    p.Circle(x - r * 0.35f, y - r * 0.15f, std::max(1.0f, r * 0.16f), P::Rgb(0xffffff, 0.85f));
}

void TreasurePaint::Heap(P& p, float cx, float foot, float width, float height, int salt) {
    p.Ellipse(cx, foot - height * 0.35f, width * 0.5f, height * 0.55f,
              Brush::Vertical(P::Rgb(0xf8d860), P::Rgb(0xb87818)));
    // One coin per 40 square pixels: a 90 x 28 heap gets 63, and one under 40 gets only the mound.
    const int coins = static_cast<int>(width * height / 40.0f);
    for (int i = 0; i < coins; ++i) {
        const float u = Hash(i, salt) * 2.0f - 1.0f, v = Hash(i, salt + 1);
        // A parabola: 0.9 of the height at u = 0, down to the foot at u = -1 or 1.
        const float top = foot - height * 0.9f * (1.0f - u * u);
        Coin(p, cx + u * width * 0.46f, top + v * (foot - top) * 0.8f, 3.5f + Hash(i, salt + 2) * 2.5f);
    }
}

void TreasurePaint::Gem(P& p, float x, float y, float s, Color color) {
    p.Polygon({{x, y - s}, {x + s * 0.8f, y - s * 0.2f}, {x, y + s}, {x - s * 0.8f, y - s * 0.2f}}, color);
    p.Polygon({{x, y - s}, {x + s * 0.8f, y - s * 0.2f}, {x, y - s * 0.1f}}, P::Shade(color, 0.45f));
    p.Circle(x - s * 0.25f, y - s * 0.45f, std::max(1.0f, s * 0.15f), P::Rgb(0xffffff, 0.9f));
}

void TreasurePaint::Chest(P& p, float x, float y, float w, float h) {
    p.Ellipse(x + w / 2, y - h * 0.05f, w * 0.55f, h * 0.45f, P::Rgb(0xfff0a0, 0.35f));
    p.Polygon({{x + 4, y - h * 0.55f}, {x + w - 4, y - h * 0.55f}, {x + w + 2, y - h * 1.05f}, {x - 2, y - h * 1.05f}},
              Brush::Vertical(P::Rgb(0x8a4a20), P::Rgb(0x5a2a10)));
    // Must come before the front panel, which hides the heap's lower part. Whole-pixel x is the
    // salt, so a chest keeps its coins on every repaint.
    Heap(p, x + w / 2, y - h * 0.42f, w * 0.9f, h * 0.35f, static_cast<int>(x));
    p.RoundedRect(x, y - h * 0.55f, w, h * 0.55f, 4, Brush::Vertical(P::Rgb(0xa85a28), P::Rgb(0x6a3412)));
    p.Rect(x, y - h * 0.42f, w, h * 0.08f, P::Rgb(0xf0c040));
    p.Rect(x + w * 0.15f, y - h * 0.55f, w * 0.08f, h * 0.55f, P::Rgb(0xf0c040));
    p.Rect(x + w * 0.77f, y - h * 0.55f, w * 0.08f, h * 0.55f, P::Rgb(0xf0c040));
    p.RoundedRect(x + w * 0.44f, y - h * 0.4f, w * 0.12f, h * 0.16f, 2, P::Rgb(0xfff0a0));
}

void TreasurePaint::Glint(P& p, float x, float y, float r, float alpha) {
    const Color c = P::Rgb(0xfffbe0, alpha);
    p.Polygon({{x, y - r},
               {x + r * 0.22f, y - r * 0.22f},
               {x + r, y},
               {x + r * 0.22f, y + r * 0.22f},
               {x, y + r},
               {x - r * 0.22f, y + r * 0.22f},
               {x - r, y},
               {x - r * 0.22f, y - r * 0.22f}},
              c);
}

}  // namespace art
