// Skills 1 to 5: the slash, the pillar of fire, the frost nova, the thunder lance and the
// cyclone. Each painter draws one frame at time t facing right, with the character's place
// (the copy's pivot) as the table in SkillArt says.
#include <algorithm>
#include <cmath>

#include "art/skills/SkillArtKit.h"
#include "art/skills/SkillLooks.h"

namespace art::skills {
namespace {

using engine::Brush;


}  // namespace

// Paints the blade as an arc around (98, 110): `head` is the leading angle and `tail` follows it
// `trail` degrees behind. The soft colour bands go straight onto `p`, the sharp blade is laid over
// them, and the glints come last so that they sit on top. `k` only seeds the scatter of the small
// sparks; the rest follows from `t`.
engine::Image CrescentSlash(float t, int k) {
    constexpr int W = 260, H = 220;
    Paint p(W, H);
    const float cx = 98.0f, cy = 110.0f, r = 84.0f;
    const float sweep = Ramp(t, 0.0f, 0.24f);
    const float head = Mix(-118.0f, 108.0f, sweep);
    // The trail stretches while the blade swings, then the second factor shortens it from the tail
    // side. With `sweep` at 0 the arc runs from -168 to -118 degrees; with `sweep` at 1 it would
    // run from -62 to 108, and full shortening leaves 170 * 0.45 = 76.5 degrees of it.
    const float trail = Mix(50.0f, 170.0f, sweep) * (1.0f - 0.55f * Ramp(t, 0.25f, 0.8f));
    const float tail = head - trail;
    const float fade = 1.0f - Ramp(t, 0.45f, 1.0f);
    const float thick = Mix(40.0f, 12.0f, Ramp(t, 0.2f, 1.0f));
    ArcBand(p, cx, cy, r - thick * 1.1f, r + thick * 0.95f, tail, head, C(0x3a8cff, 0.2f * fade));
    ArcBand(p, cx, cy, r - thick * 0.75f, r + thick * 0.65f, tail + trail * 0.2f, head, C(0x6fc3ff, 0.3f * fade));
    // The blade gets its own layer so that Outline rims the blade alone; called on `p` it would
    // take in the soft bands too.
    Paint core(W, H);
    Crescent(core, cx, cy, r, thick, tail, head, C(0xbfeeff, fade));
    Crescent(core, cx, cy, r + thick * 0.12f, thick * 0.45f, tail + trail * 0.35f, head, C(0xffffff, fade));
    core.Outline(C(0x0d2350, 0.9f * fade), 2.0f);
    p.Draw(core.Take(), 0, 0);
    const Vec2 at = Polar(cx, cy, r, head - 6.0f);
    Glow(p, at.x, at.y, 26.0f * fade, C(0xffffff, 0.75f * fade));
    Twinkle(p, at.x, at.y, 15.0f * fade, C(0xffffff, fade));
    engine::RandomGenerator rng(1000 + static_cast<std::uint64_t>(k));
    for (int i = 0; i < 7; ++i) {
        const Vec2 s = Polar(cx, cy, r + rng.Value(-thick, thick * 1.4f), Mix(tail, head, rng.Value(0.1f, 0.95f)));
        Twinkle(p, s.x, s.y, rng.Value(3.0f, 7.0f) * fade, C(0xe8f8ff, 0.9f * fade));
    }
    // The pivot lies 0.3 * 260 = 78 pixels across and halfway up, so it is level with the arc's
    // centre and 20 pixels behind it.
    return Stored(std::move(p), 100.0f, {0.3f, 0.5f}, true, true);
}

// Works from back to front: glows, the outlined column, loose flames at the foot, then sparks. `G`
// is the ground line that heights are measured up from. A single generator feeds all the scatter,
// so adding or removing one draw changes whatever is painted after it in that frame.
engine::Image FlamePillar(float t, int k) {
    constexpr int W = 176, H = 456;
    constexpr float G = 448.0f, cx = 88.0f;
    Paint p(W, H);
    const float rise = Ramp(t, 0.0f, 0.12f);
    const float fall = Ramp(t, 0.6f, 1.0f);
    const float alpha = 1.0f - Ramp(t, 0.78f, 1.0f);
    // Full height is 436, which puts `top` at 12; the fall brings it down to 40 percent, about
    // 174, by the end. Fading starts later than the fall (0.78 against 0.6), so the pillar sinks
    // before it vanishes.
    const float height = (G - 12.0f) * rise * (1.0f - 0.6f * fall);
    const float top = G - height;
    engine::RandomGenerator rng(2000 + static_cast<std::uint64_t>(k));
    GlowEllipse(p, cx, G - height * 0.5f, 84.0f, height * 0.55f + 14.0f, C(0xff5a1a, 0.32f * alpha));
    GlowEllipse(p, cx, G - 6.0f, 86.0f * rise, 18.0f, C(0xffb040, 0.45f * alpha));
    // At the very start `rise` is 0 and the column would have no height for its shape or its
    // gradient, so it is left out until it is more than 4 pixels tall.
    if (height > 4.0f) {
        // The column: wavy edges narrowing upward, hot at the foot, red at the top.
        auto column = [&](float base, float tip, float wobble) {
            std::vector<Vec2> left, right;
            for (int i = 0; i <= 14; ++i) {
                const float u = static_cast<float>(i) / 14.0f;
                const float y = G - height * u;
                const float half = Mix(base, tip, u) * (1.0f - 0.25f * fall);
                // Both edges get the same wave, so the column sways without swelling, and the
                // phase moves on by 1.7 radians from one frame to the next. The separate random
                // offsets then roughen each edge.
                const float wave = std::sin(u * 9.0f + static_cast<float>(k) * 1.7f) * wobble;
                left.push_back({cx - half + wave + rng.Value(-3.0f, 3.0f), y});
                right.push_back({cx + half + wave + rng.Value(-3.0f, 3.0f), y});
            }
            std::vector<Vec2> shape(left);
            // The right edge is added in reverse: up the left side, down the right. In the same
            // order as the left, the outline would cross itself.
            shape.insert(shape.end(), right.rbegin(), right.rend());
            return shape;
        };
        Paint f(W, H);
        f.Polygon(column(62.0f, 20.0f, 8.0f), Brush::Vertical(C(0xd8321a, alpha), C(0xff9a2a, alpha), top, G));
        // These tongues are painted between the outer column and the two inner ones, so the hot
        // core covers their middles and they show mainly along the sides.
        for (int i = 0; i < 8; ++i) {
            const float y = G - rng.Value(0.1f, 0.85f) * height;
            Flame(f, cx + rng.Value(-46.0f, 46.0f), y, rng.Value(20.0f, 36.0f), rng.Value(40.0f, 90.0f) * rise,
                  rng.Value(-12.0f, 12.0f), C(0xff7a22, alpha));
        }
        f.Polygon(column(34.0f, 7.0f, 5.0f), Brush::Vertical(C(0xff9a2a, alpha), C(0xffe27a, alpha), top, G));
        f.Polygon(column(14.0f, 2.0f, 3.0f), Brush::Vertical(C(0xffe9a0, 0.6f * alpha), C(0xfffbe8, alpha), top, G));
        f.Outline(C(0x4a0e05, 0.85f * alpha), 2.0f);
        p.Draw(f.Take(), 0, 0);
    }
    for (int i = 0; i < 6; ++i)
        Flame(p, cx + rng.Value(-64.0f, 64.0f), G, rng.Value(22.0f, 34.0f),
              rng.Value(26.0f, 64.0f) * rise * (1.0f - fall), rng.Value(-8.0f, 8.0f), C(0xffc24a, 0.9f * alpha));
    for (int i = 0; i < 14; ++i) {
        // Sparks spread higher as `t` grows. At t = 0.5 with a height of 436 they reach up to 476
        // above the ground, which would be y = -28, hence the clamp to 4 below.
        const float y = G - rng.Value(0.0f, 1.0f) * (height + 40.0f) * (0.5f + t);
        p.Circle(cx + rng.Value(-70.0f, 70.0f), std::max(4.0f, y), rng.Value(1.5f, 3.2f), C(0xffd27a, alpha));
    }
    // Stored is given 80 as its scale, and the same 80 turns the two offsets into pixels: 448 -
    // 26.8 - 212 = 209.2 from the top. The pivot counts from the bottom, so it becomes (456 -
    // 209.2) / 456, about 0.54.
    const float centreY = G - 0.335f * 80.0f - 2.65f * 80.0f;
    return Stored(std::move(p), 80.0f, {0.5f, (H - centreY) / H}, true, false);
}

// Grows a row of ice spikes outward on both sides of the centre, then shrinks them while shards
// fly off. `wave` drives the spread, `shatter` the break-up and `fade` the final transparency.
engine::Image FrostNova(float t, int k) {
    constexpr int W = 540, H = 220;
    constexpr float G = 190.0f, cx = 270.0f;
    Paint p(W, H);
    const float wave = Ramp(t, 0.0f, 0.28f);
    const float reach = 226.0f * wave;
    const float fade = 1.0f - Ramp(t, 0.62f, 1.0f);
    const float shatter = Ramp(t, 0.55f, 0.85f);
    engine::RandomGenerator rng(3000);  // the same spikes in every frame
    // The twinkles should change from frame to frame, so they use a generator seeded with `k` and
    // leave the fixed spike sequence alone.
    engine::RandomGenerator flicker(3100 + static_cast<std::uint64_t>(k));
    GlowEllipse(p, cx, G, reach + 24.0f, 24.0f, C(0x9fdcff, 0.42f * fade));
    const float ring = 1.0f - Ramp(t, 0.2f, 0.5f);
    if (ring > 0.0f)
        p.EllipseOutline(cx, G - 36.0f, reach * 1.02f + 10.0f, 44.0f * wave + 10.0f, 5.0f, C(0xe8f8ff, 0.85f * ring));
    Glow(p, cx, G - 34.0f, 70.0f * (1.0f - Ramp(t, 0.0f, 0.2f)) + 4.0f, C(0xffffff, 0.8f * (1.0f - Ramp(t, 0.0f, 0.2f))));
    Paint ice(W, H);
    for (float side : {-1.0f, 1.0f}) {
        for (int j = 0; j < 8; ++j) {
            const float d = 30.0f + static_cast<float>(j) * 27.0f;
            const float at = d / 226.0f;
            // A spike starts to grow just before the front reaches it. The nearest, at 30 pixels,
            // grows while `wave` goes from about 0.11 to 0.27; the farthest, at 219, from about
            // 0.82 to 0.98.
            const float grow = Ramp(wave, at * 0.85f, std::min(1.0f, at * 0.85f + 0.16f));
            const float h =
                (78.0f - static_cast<float>(j) * 5.0f + rng.Value(-10.0f, 10.0f)) * grow * (1.0f - 0.7f * shatter);
            const float w = rng.Value(14.0f, 22.0f);
            const float lean = side * rng.Value(6.0f, 18.0f);
            const float x = cx + side * d;
            // The skip must stay below the three random draws. A hidden spike still uses up its
            // numbers, so the other spikes and the shards keep their shapes in every frame.
            if (h < 2.0f) continue;
            const Brush shade = Brush::Vertical(C(0xf2fbff), C(0x5fa8e0), G - h, G);
            ice.Polygon({{x - w * 0.5f, G}, {x + lean, G - h}, {x + w * 0.5f, G}}, shade);
            const float h2 = h * 0.6f;
            ice.Polygon({{x + side * w * 0.3f, G}, {x + side * (w * 0.9f) + lean, G - h2}, {x + side * w * 1.1f, G}},
                        Brush::Vertical(C(0xe0f4ff), C(0x3f86c8), G - h2, G));
            ice.Line(x - w * 0.15f, G - 4.0f, x + lean * 0.9f, G - h * 0.9f, 2.0f, C(0xffffff, 0.8f));
        }
    }
    ice.Outline(C(0x0f2a4a, 0.9f), 2.0f);
    // The ice is painted opaque and faded as one picture, so overlapping spikes do not show
    // through each other.
    p.Draw(ice.Take(), 0, 0, fade);
    if (shatter > 0.0f) {
        for (int i = 0; i < 18; ++i) {
            const float side = i % 2 == 0 ? -1.0f : 1.0f;
            const float d = rng.Value(30.0f, 220.0f);
            const float x = cx + side * (d + 60.0f * shatter);
            // Shards hop, then drop: the `shatter` terms lift them by about 10 pixels near 0.42
            // and leave them 10 below their start at 1. The start positions come from the fixed
            // seed, so each shard can be followed across frames.
            const float y = G - rng.Value(10.0f, 70.0f) - 50.0f * shatter + 60.0f * shatter * shatter;
            Shard(p, x, y, rng.Value(8.0f, 16.0f), 4.0f, rng.Value(0.0f, 360.0f), C(0xdff6ff, fade));
        }
    }
    for (int i = 0; i < 10; ++i)
        Twinkle(p, cx + flicker.Value(-reach, reach), G - flicker.Value(10.0f, 110.0f),
                flicker.Value(3.0f, 7.0f) * fade, C(0xffffff, fade));
    const float centreY = G - 33.5f;
    return Stored(std::move(p), 100.0f, {0.5f, (H - centreY) / H}, true, false);
}

engine::Image ThunderLance(float t, int k) {
    // Painted pointing down from its pivot at the top: the copy turns it to point ahead.
    constexpr int W = 200, H = 640;
    constexpr float cx = 100.0f;
    Paint p(W, H);
    // The tip runs from y = 8 to y = 634, just inside the 640-pixel image. `k` seeds the path, so
    // the bolt takes a new shape in each frame.
    const float len = 626.0f * Ramp(t, 0.0f, 0.06f) + 8.0f;
    const float fade = 1.0f - Ramp(t, 0.55f, 1.0f);
    const float width = 1.0f - 0.5f * Ramp(t, 0.2f, 1.0f);
    engine::RandomGenerator rng(4000 + static_cast<std::uint64_t>(k));
    const std::vector<Vec2> main = BoltPath(rng, {cx, 6.0f}, {cx + rng.Value(-12.0f, 12.0f), len}, 15, 15.0f);
    Polyline(p, main, 52.0f * width, C(0x5f7cff, 0.18f * fade));
    Polyline(p, main, 30.0f * width, C(0x8fb4ff, 0.35f * fade));
    Paint c(W, H);
    for (int b = 0; b < 5; ++b) {
        // Adding 1 to a draw below size - 2 picks a point between the two ends, so no branch
        // starts at the pivot or the tip. With 16 points the index is 1 to 14. The path needs at
        // least three points.
        const Vec2 from = main[1 + rng.RangeExclusive(0, static_cast<int>(main.size()) - 2)];
        // The cap at `len` keeps a branch's end from hanging below the tip while the bolt is still
        // shooting out.
        const Vec2 to{from.x + rng.Value(-70.0f, 70.0f), std::min(from.y + rng.Value(40.0f, 130.0f), len)};
        const std::vector<Vec2> branch = BoltPath(rng, from, to, 5, 9.0f);
        Polyline(c, branch, 6.0f * width, C(0xb9a8ff, 0.9f));
        Polyline(c, branch, 2.0f, C(0xffffff));
    }
    // The main bolt covers the roots of the branches. Its yellow body thins from 15 to 7.5, while
    // the white core stays at 6 and so remains inside it.
    Polyline(c, main, 15.0f * width, C(0xfff3a0));
    Polyline(c, main, 6.0f, C(0xffffff));
    c.Outline(C(0x1b1650, 0.85f), 2.0f);
    p.Draw(c.Take(), 0, 0, fade);
    const Vec2 end = main.back();
    Glow(p, end.x, end.y - 6.0f, 44.0f * fade, C(0xffffff, 0.7f * fade));
    Twinkle(p, end.x, end.y - 6.0f, 26.0f * fade, C(0xfffbe0, fade));
    Glow(p, cx, 10.0f, 34.0f * fade, C(0xd8e4ff, 0.7f * fade));
    return Stored(std::move(p), 100.0f, {0.5f, 1.0f}, true, false);
}

// Stacks ten rings into a funnel and circles ten specks around it. There are no random draws:
// positions follow from `t`, so the motion runs on smoothly between frames.
engine::Image GaleCyclone(float t, int k) {
    constexpr int W = 200, H = 300;
    constexpr float G = 290.0f, cx = 100.0f;
    Paint p(W, H);
    const float grow = Ramp(t, 0.0f, 0.12f);
    const float fade = 1.0f - Ramp(t, 0.82f, 1.0f);
    const float top = G - 272.0f * grow;
    GlowEllipse(p, cx, (G + top) * 0.5f, 96.0f, (G - top) * 0.5f + 12.0f, C(0x7df0c0, 0.22f * fade));
    GlowEllipse(p, cx, G - 4.0f, 80.0f * grow, 12.0f, C(0xcfe8d8, 0.5f * fade));
    const float spin = t * 26.0f;
    // The sway is scaled by `u`, so the foot stays at `cx` and the top swings up to 10 pixels
    // either way. Rings and specks both use it, which keeps them together.
    auto centre = [&](float u) { return cx + std::sin(spin * 0.35f + u * 4.0f) * 10.0f * u; };
    Paint wind(W, H);
    for (int b = 0; b < 10; ++b) {
        const float u = static_cast<float>(b) / 9.0f;
        const float y = Mix(G - 8.0f, top + 14.0f, u);
        // The squared term makes the funnel flare near the top: at u = 0.5 the blend is 0.35 and
        // the width about 45, where a straight cone would give 56.
        const float w = Mix(20.0f, 92.0f, u * u * 0.6f + u * 0.4f) * grow;
        const float h = 9.0f + 9.0f * u;
        const Color band = Paint::Mix(C(0x3fbf9a), C(0xeafff6), 0.3f + 0.7f * u);
        wind.EllipseOutline(centre(u), y, w, h, 5.0f + 2.0f * u, band);
        // The front of each band, lit, turning with the wind.
        const float a0 = std::fmod(spin * 40.0f + u * 140.0f, 360.0f);
        ArcBand(wind, centre(u), y, w - 3.0f, w + 2.0f, a0, a0 + 110.0f, C(0xffffff, 0.85f));
    }
    wind.Outline(C(0x0e3b33, 0.85f), 2.0f);
    p.Draw(wind.Take(), 0, 0, fade);
    for (int i = 0; i < 10; ++i) {
        // Each speck climbs 0.7 of the height over the effect and wraps back to the foot. The step
        // of 0.37 scatters the starting heights: speck 3 starts at 1.11, which wraps to 0.11.
        const float u = std::fmod(static_cast<float>(i) * 0.37f + t * 0.7f, 1.0f);
        const float a = (spin * 60.0f + static_cast<float>(i) * 36.0f) * 3.14159f / 180.0f;
        const float w = Mix(20.0f, 92.0f, u) * grow + 8.0f;
        const float x = centre(u) + std::cos(a) * w;
        const float y = Mix(G - 14.0f, top + 26.0f, u) + std::sin(a) * 6.0f;
        // A positive sine also puts the speck lower in the picture, which reads as the near side,
        // so it is drawn larger and lighter there.
        const bool front = std::sin(a) > 0.0f;
        p.Ellipse(x, y, front ? 5.5f : 4.0f, front ? 3.2f : 2.4f, C(front ? 0x6fd04a : 0x3f8a2a, fade));
    }
    (void)k;
    return Stored(std::move(p), 100.0f, {0.5f, (H - (G - 53.5f)) / H}, true, false);
}

}  // namespace art::skills
