/*
 * Paints wide pictures by stacking translucent and solid shapes on one canvas, so callers work
 * from back to front and finish by taking the image out. Placement and outlines come from a hash
 * of seed, layer and index: noise blends neighbouring hashes and the fractal sums noise. Drawing
 * advances no random state, so a skyline function can be evaluated again later and still return
 * the same row. Rows count downward, so a higher crest has a smaller value.
 */
#include "art/world/Landscape.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {
namespace {

using engine::Color;
using engine::Paint;

// Shifts and odd multipliers can each be undone, so different inputs keep different outputs; zero
// stays zero.
std::uint32_t Mix32(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// Has zero slope at 0 and 1, so neighbouring noise cells join without a kink; 0.25 becomes 0.156.
float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

Landscape::Landscape(int width, int height, std::uint32_t seed) : paint_(width, height), seed_(seed) {}

float Landscape::Hash(int i, int layer) const {
    const std::uint32_t h = Mix32(static_cast<std::uint32_t>(i) * 0x9e3779b9U ^
                                  Mix32(seed_ + 0x51ed27U * static_cast<std::uint32_t>(layer + 1)));
    // The top 24 bits fit a float exactly, so dividing by 2^24 can't round up to 1. Callers rely
    // on that when they turn the value into a count.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Landscape::Noise(float x, float period, int layer) const {
    const float t = x / period;
    // Floor, not a cast, keeps negative columns right: x = -10 with period 40 gives cell -1 and
    // fraction 0.75. The period must not be zero.
    const float cell = std::floor(t);
    const int i = static_cast<int>(cell);
    const float f = Smooth(t - cell);
    return Hash(i, layer) * (1.0f - f) + Hash(i + 1, layer) * f;
}

float Landscape::Fractal(float x, float period, int layer, int octaves) const {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each layer owns 16 hash layers, one per octave, so layer 1 with four octaves uses 16 to
        // 19. Dividing by the summed weights keeps the result in range, which needs at least one
        // octave.
        sum += Noise(x, period, layer * 16 + o) * weight;
        total += weight;
        weight *= 0.5f;
        period *= 0.5f;
    }
    return sum / total;
}

void Landscape::Sky(std::initializer_list<std::pair<float, Color>> stops) {
    std::vector<std::pair<float, Color>> s(stops);
    if (s.empty()) return;
    const float h = static_cast<float>(height()), w = static_cast<float>(width());
    // Bands meet on whole pixel rows, so no row is half covered twice.
    auto row = [h](float fraction) { return std::round(std::clamp(fraction, 0.0f, 1.0f) * h); };
    paint_.Rect(0, 0, w, row(s.front().first), s.front().second);
    // Stops must be in ascending order. With 720 rows, stops 0, 0.5 and 0.72 meet at rows 0, 360
    // and 518; the last colour fills the rest.
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        const float y0 = row(s[i].first), y1 = row(s[i + 1].first);
        paint_.Rect(0, y0, w, y1 - y0, engine::Brush::Vertical(s[i].second, s[i + 1].second));
    }
    const float last = row(s.back().first);
    paint_.Rect(0, last, w, h - last, s.back().second);
}

void Landscape::Glow(float cx, float cy, float radius, Color color) {
    const int x0 = std::max(0, static_cast<int>(cx - radius)), x1 = std::min(width(), static_cast<int>(cx + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(cy - radius)), y1 = std::min(height(), static_cast<int>(cy + radius) + 1);
    const float inverse = 1.0f / radius;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) * inverse;
            if (d >= 1.0f) continue;
            // The squared falloff leaves a quarter of the strength at half the radius and reaches
            // zero at the rim without an edge. The radius must be positive.
            const float fall = (1.0f - d) * (1.0f - d);
            paint_.Blend(x, y, Paint::WithAlpha(color, color.a * fall));
        }
    }
}

void Landscape::Stars(int count, float maxY, Color color) {
    for (int i = 0; i < count; ++i) {
        const float x = Hash(i, 101) * width();
        const float y = Hash(i, 102) * maxY;
        const float bright = 0.35f + 0.65f * Hash(i, 103);
        // About 7 in 100 stars get a halo and a larger disc.
        if (Hash(i, 104) > 0.93f) {
            Glow(x, y, 5.0f, Paint::WithAlpha(color, 0.8f * bright));
            paint_.Circle(x, y, 1.3f, Paint::WithAlpha(color, bright));
        } else {
            paint_.Circle(x, y, 0.5f + 0.6f * Hash(i, 105), Paint::WithAlpha(color, bright));
        }
    }
}

void Landscape::Clouds(int count, float yMin, float yMax, float size, Color color, int layer) {
    for (int i = 0; i < count; ++i) {
        // Centres may lie half a size outside either side, so clouds can be cut by the picture's
        // edge.
        const float cx = Hash(i, 200 + layer) * (width() + size) - size * 0.5f;
        const float cy = yMin + Hash(i, 201 + layer) * (yMax - yMin);
        const float w = size * (0.6f + 0.8f * Hash(i, 202 + layer));
        const float h = w * 0.16f;
        // Long, flat banks of overlapping soft puffs: a faint halo, a shaded base and a
        // lit crown, each puff wider than tall.
        const Color lit = Paint::Shade(color, 0.15f);
        const Color shade = Paint::Shade(color, -0.18f);
        // Gives 5 to 8 puffs. The puff hashes below use i * 8 + k, so more than 8 would share
        // values with the next cloud.
        const int puffs = 5 + static_cast<int>(Hash(i, 203 + layer) * 4);
        for (int k = 0; k < puffs; ++k) {
            const float t = (k + 0.5f) / puffs;
            const float bulge = std::sin(t * 3.14159f);
            const float px = cx - w * 0.45f + t * w * 0.9f;
            const float rx = w * (0.16f + 0.06f * Hash(i * 8 + k, 204 + layer));
            const float ry = h * (0.55f + 0.75f * bulge) * (0.8f + 0.4f * Hash(i * 8 + k, 205 + layer));
            paint_.Ellipse(px, cy - ry * 0.35f, rx * 1.15f, ry * 1.15f, Paint::WithAlpha(color, color.a * 0.25f));
            paint_.Ellipse(px, cy, rx, ry * 0.8f, Paint::WithAlpha(shade, color.a * 0.8f));
            paint_.Ellipse(px - rx * 0.1f, cy - ry * 0.3f, rx * 0.85f, ry * 0.7f, Paint::WithAlpha(lit, color.a * 0.85f));
        }
    }
}

void Landscape::Ridge(const Profile& top, Color upper, Color lower, float gradientTop) {
    const float h = static_cast<float>(height());
    const engine::Brush brush = engine::Brush::Vertical(upper, lower, gradientTop, h);
    for (int x = 0; x < width(); ++x) {
        float samples[4];
        // Named as seen on screen: `lowest` holds the largest row number and `highest` the
        // smallest.
        float lowest = -1e9f, highest = 1e9f;
        for (int s = 0; s < 4; ++s) {
            samples[s] = top(x + 0.125f + 0.25f * s);
            lowest = std::max(lowest, samples[s]);
            highest = std::min(highest, samples[s]);
        }
        // Rows the skyline crosses get the share of samples above them; rows below are solid.
        const int firstRow = std::max(0, static_cast<int>(std::floor(highest)));
        const int solidRow = std::max(0, static_cast<int>(std::ceil(lowest)));
        for (int y = firstRow; y < solidRow && y < height(); ++y) {
            float cover = 0.0f;
            // A sample at 100.25 covers 0.75 of row 100; the four shares are then averaged.
            for (float sample : samples) cover += std::clamp(y + 1.0f - sample, 0.0f, 1.0f);
            cover *= 0.25f;
            if (cover <= 0.0f) continue;
            const float t = std::clamp((y + 0.5f - gradientTop) / std::max(1.0f, h - gradientTop), 0.0f, 1.0f);
            const Color c = Paint::Mix(upper, lower, t);
            paint_.Blend(x, y, Paint::WithAlpha(c, c.a * cover));
        }
        // A skyline below the picture paints nothing in its column, so a profile can leave columns
        // out by returning a large row.
        if (solidRow < height())
            paint_.Rect(static_cast<float>(x), static_cast<float>(solidRow), 1.0f, h - solidRow, brush);
    }
}

void Landscape::Ceiling(const Profile& bottom, Color color) {
    for (int x = 0; x < width(); ++x) {
        const float b = std::clamp(bottom(x + 0.5f), 0.0f, static_cast<float>(height()));
        paint_.Rect(static_cast<float>(x), 0.0f, 1.0f, b, color);
    }
}

void Landscape::Haze(float y0, float y1, float y2, Color color) {
    const float w = static_cast<float>(width());
    // The transparent end keeps the same colour, so only opacity changes. Pass a whole row as
    // `y1`, so the halves don't share one.
    paint_.Rect(0, y0, w, y1 - y0, engine::Brush::Vertical(Paint::WithAlpha(color, 0.0f), color));
    paint_.Rect(0, y1, w, y2 - y1, engine::Brush::Vertical(color, Paint::WithAlpha(color, 0.0f)));
}

void Landscape::Pine(float x, float groundY, float h, Color color) {
    const float w = h * 0.42f;
    paint_.Rect(x - h * 0.04f, groundY - h * 0.2f, h * 0.08f, h * 0.22f, color);
    for (int tier = 0; tier < 3; ++tier) {
        // Tiers start at 15, 42 and 69 percent of `h` and are 45 percent high, so each overlaps
        // the next.
        const float base = groundY - h * (0.15f + 0.27f * tier);
        const float tip = base - h * 0.45f;
        const float half = w * (1.0f - 0.25f * tier) * 0.5f;
        paint_.Polygon({{x - half, base}, {x + half, base}, {x, tip}}, color);
    }
}

void Landscape::Broadleaf(float x, float groundY, float h, Color crown, Color trunk) {
    paint_.Rect(x - h * 0.05f, groundY - h * 0.45f, h * 0.1f, h * 0.46f, trunk);
    const float r = h * 0.3f;
    paint_.Circle(x, groundY - h * 0.68f, r, crown);
    paint_.Circle(x - r * 0.7f, groundY - h * 0.52f, r * 0.75f, crown);
    paint_.Circle(x + r * 0.7f, groundY - h * 0.55f, r * 0.7f, crown);
    paint_.Circle(x - r * 0.25f, groundY - h * 0.8f, r * 0.45f, Paint::Shade(crown, 0.12f));
}

void Landscape::Forest(const Profile& top, float x0, float x1, float spacing, float h, Color color, bool pines,
                       int layer) {
    int i = 0;
    // Steps run from 0.55 to 1.45 of `spacing`, which must be positive for the loop to end.
    for (float x = x0; x < x1; x += spacing * (0.55f + 0.9f * Hash(i, 300 + layer)), ++i) {
        const float size = h * (0.65f + 0.6f * Hash(i, 301 + layer));
        // Sinks the trunk two rows so no gap shows on a slope.
        const float ground = top(x) + 2.0f;
        if (pines) Pine(x, ground, size, color);
        else Broadleaf(x, ground, size, color, Paint::Shade(color, -0.3f));
    }
}

}  // namespace art
