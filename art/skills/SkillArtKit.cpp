/*
 * Turns plain measures such as a radius, an angle or a lean into filled shapes on a Paint canvas,
 * and supplies the easing curves that time them. Angles go through Polar, and curved shapes are
 * cut into short straight steps and handed to Paint as one polygon. Ramp is the curve the fades
 * are built on. No state is kept between calls: BoltPath draws its randomness from the caller's
 * generator. Stored is the last call for a canvas, since it takes the image out of it.
 */
#include "art/skills/SkillArtKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art::skills {
namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
}

Color C(std::uint32_t rgb, float alpha) { return Paint::Rgb(rgb, std::clamp(alpha, 0.0f, 1.0f)); }

Vec2 Polar(float cx, float cy, float radius, float degrees) {
    return {cx + radius * std::cos(degrees * kRadians), cy + radius * std::sin(degrees * kRadians)};
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

float Ramp(float t, float from, float to) {
    // A range with no width can't be divided by, so an empty or reversed one becomes a hard step
    // at `to`.
    if (to <= from) return t >= to ? 1.0f : 0.0f;
    // Holds 0 before `from` and 1 after `to`, so 1 - Ramp is a fade out. A quarter of the way
    // gives 0.0625 * 2.5 = 0.156, halfway gives 0.5.
    const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Window(float t, float in, float out, float edge) {
    // The lower ramp wins, so when the two edges overlap the peak stays below 1. With an `edge` of
    // 0 both are steps: 1 from `in` up to, but not including, `out`.
    return std::min(Ramp(t, in - edge, in), 1.0f - Ramp(t, out, out + edge));
}

void Glow(Paint& p, float cx, float cy, float radius, Color color, int rings) {
    GlowEllipse(p, cx, cy, radius, radius, color, rings);
}

// Overlapping layers multiply what they let through, so one ring gets 1 - (1 - alpha)^(1 / rings):
// about 0.094 for alpha 0.5 and 7 rings. The cap at 0.999 matters, as an alpha of 1 would make the
// outermost ring opaque and the glow a hard disc.
void GlowEllipse(Paint& p, float cx, float cy, float rx, float ry, Color color, int rings) {
    if (rx <= 0.5f || ry <= 0.5f || color.a <= 0.0f) return;
    // Stacked rings: the centre, covered by every ring, ends near the full alpha.
    const float each = 1.0f - std::pow(1.0f - std::min(color.a, 0.999f), 1.0f / static_cast<float>(rings));
    for (int k = 0; k < rings; ++k) {
        const float f = 1.0f - static_cast<float>(k) / static_cast<float>(rings);
        p.Ellipse(cx, cy, rx * f, ry * f, Paint::WithAlpha(color, each));
    }
}

void Crescent(Paint& p, float cx, float cy, float radius, float thickness, float a0, float a1, Color color) {
    constexpr int kSteps = 28;
    std::vector<Vec2> outer, inner;
    for (int i = 0; i <= kSteps; ++i) {
        const float u = static_cast<float>(i) / kSteps;
        const float a = Mix(a0, a1, u);
        // Thickest in the middle, pointed at both ends.
        const float w = thickness * std::sin(u * std::numbers::pi_v<float>);
        outer.push_back(Polar(cx, cy, radius + w * 0.5f, a));
        inner.push_back(Polar(cx, cy, radius - w * 0.5f, a));
    }
    std::vector<Vec2> shape(outer);
    // The inner edge is added backwards, so the outline runs out along one side and home along the
    // other. In the same order the polygon would cross itself.
    shape.insert(shape.end(), inner.rbegin(), inner.rend());
    p.Polygon(shape, color);
}

void ArcBand(Paint& p, float cx, float cy, float r0, float r1, float a0, float a1, Color color) {
    constexpr int kSteps = 32;
    std::vector<Vec2> shape;
    for (int i = 0; i <= kSteps; ++i) shape.push_back(Polar(cx, cy, r1, Mix(a0, a1, static_cast<float>(i) / kSteps)));
    for (int i = kSteps; i >= 0; --i) shape.push_back(Polar(cx, cy, r0, Mix(a0, a1, static_cast<float>(i) / kSteps)));
    p.Polygon(shape, color);
}

std::vector<Vec2> BoltPath(engine::RandomGenerator& rng, Vec2 from, Vec2 to, int kinks, float jag) {
    std::vector<Vec2> path{from};
    const Vec2 d{to.x - from.x, to.y - from.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Unit normal of the line, along which the kinks are pushed. When both ends coincide it is
    // zero, which avoids a division by zero and leaves the points where they are.
    const Vec2 n = len > 0.0f ? Vec2{-d.y / len, d.x / len} : Vec2{0.0f, 0.0f};
    // `kinks` counts the segments: 4 gives three displaced points at 0.25, 0.5 and 0.75, five
    // points with the exact ends.
    for (int i = 1; i < kinks; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(kinks);
        const float off = rng.Value(-jag, jag);
        path.push_back({from.x + d.x * u + n.x * off, from.y + d.y * u + n.y * off});
    }
    path.push_back(to);
    return path;
}

void Polyline(Paint& p, const std::vector<Vec2>& path, float thickness, Color color) {
    // Starting at 1 makes an empty path or a single point draw nothing.
    for (std::size_t i = 1; i < path.size(); ++i)
        p.Line(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y, thickness, color);
}

void Flame(Paint& p, float x, float base, float w, float h, float lean, Color color) {
    if (h <= 1.0f || w <= 1.0f) return;
    const float half = w * 0.5f;
    p.Polygon({{x - half, base - h * 0.25f},
               {x - half * 0.75f, base - h * 0.55f},
               {x - half * 0.3f + lean * 0.5f, base - h * 0.8f},
               {x + lean, base - h},
               {x + half * 0.45f + lean * 0.45f, base - h * 0.7f},
               {x + half, base - h * 0.3f},
               {x + half * 0.6f, base - h * 0.05f},
               {x, base},
               {x - half * 0.6f, base - h * 0.05f}},
              color);
}

void Shard(Paint& p, float x, float y, float length, float width, float degrees, Color color) {
    const Vec2 tip = Polar(x, y, length * 0.5f, degrees);
    const Vec2 tail = Polar(x, y, length * 0.5f, degrees + 180.0f);
    const Vec2 s1 = Polar(x, y, width * 0.5f, degrees + 90.0f);
    const Vec2 s2 = Polar(x, y, width * 0.5f, degrees - 90.0f);
    p.Polygon({tip, s1, tail, s2}, color);
}

void Spike(Paint& p, float x, float ground, float w, float h, float lean, Color light, Color dark) {
    if (h <= 1.0f) return;
    // The full triangle goes down dark and the lit part over it, so the shaded right side is what
    // stays visible.
    const Vec2 tip{x + lean, ground - h};
    p.Polygon({{x - w * 0.5f, ground}, tip, {x + w * 0.5f, ground}}, dark);
    // The lit face: the left part of the spike.
    p.Polygon({{x - w * 0.5f, ground}, tip, {x - w * 0.05f + lean * 0.2f, ground}}, light);
}

void Twinkle(Paint& p, float x, float y, float size, Color color) {
    if (size <= 0.5f) return;
    p.Polygon({{x, y - size},
               {x + size * 0.22f, y - size * 0.22f},
               {x + size, y},
               {x + size * 0.22f, y + size * 0.22f},
               {x, y + size},
               {x - size * 0.22f, y + size * 0.22f},
               {x - size, y},
               {x - size * 0.22f, y - size * 0.22f}},
              color);
}

engine::Image Stored(Paint&& p, float pixelsPerUnit, Vec2 pivot, bool flipX, bool flipY) {
    engine::Image in = p.Take();
    // The copy only gives `out` its size; the loop then writes each pixel once at its mirrored
    // place.
    engine::Image out = in;
    for (int y = 0; y < in.height; ++y)
        for (int x = 0; x < in.width; ++x)
            out.At(flipX ? in.width - 1 - x : x, flipY ? in.height - 1 - y : y) = in.At(x, y);
    out.pixelsPerUnit = pixelsPerUnit;
    // Pivot from the left and from the bottom of the picture as painted.
    out.pivotX = flipX ? 1.0f - pivot.x : pivot.x;
    // The pivot has to turn with the pixels to stay on the same painted spot: 0.25 from the bottom
    // becomes 0.75 once flipped.
    out.pivotY = flipY ? 1.0f - pivot.y : pivot.y;
    return out;
}

}  // namespace art::skills
