// The skills' hit effects (a burst on each monster a skill touches, replayed once per hit)
// and their icons.
#include <algorithm>
#include <cmath>

#include "art/skills/SkillArtKit.h"
#include "art/skills/SkillLooks.h"

namespace art::skills {
namespace {

using engine::Brush;


// Hit effects are painted on a 128 pixel square around its middle, (64, 64), so radii beyond 64
// leave the picture.
constexpr int kHit = 128;
constexpr float kMid = kHit * 0.5f;

/// Lines bursting out from the middle, `count` of them, from radius r0 to r1.
void Burst(Paint& p, int count, float r0, float r1, float thickness, Color color, float turn = 0.0f) {
    // The lines are spread evenly over the full turn: 10 of them stand 36 degrees apart, the first
    // at `turn`.
    for (int i = 0; i < count; ++i) {
        const float a = turn + 360.0f * static_cast<float>(i) / static_cast<float>(count);
        const Vec2 a0 = Polar(kMid, kMid, r0, a), a1 = Polar(kMid, kMid, r1, a);
        p.Line(a0.x, a0.y, a1.x, a1.y, thickness, color);
    }
}

// Paints one moment of the burst. `out` drives the spreading and is complete at t = 0.6, while
// `fade` starts at 0.45, so the burst begins to vanish just before it is fully open. With five
// frames `out` runs about 0.07, 0.5, 0.93, 1, 1.
engine::Image HitPaint(int n, float t, int k) {
    Paint p(kHit, kHit);
    const float out = Ramp(t, 0.0f, 0.6f);
    const float fade = 1.0f - Ramp(t, 0.45f, 1.0f);
    // Skill and frame both go into the seed (skill 2, frame 3 gives 20203), so a picture can be
    // repainted alike while its jitter differs from frame to frame. Effects whose pieces must be
    // followed across frames use a fixed seed of their own instead.
    engine::RandomGenerator rng(20000 + static_cast<std::uint64_t>(n) * 100 + static_cast<std::uint64_t>(k));
    switch (n) {
        case 1: {  // a bright cross cut
            Glow(p, kMid, kMid, 40.0f * out + 8.0f, C(0x6fc3ff, 0.5f * fade));
            const float len = 22.0f + 36.0f * out;
            // The blades get their own canvas so that the outline follows them and not the glow,
            // and so that blades and outline fade as one picture.
            Paint cut(kHit, kHit);
            Shard(cut, kMid, kMid, len * 2.0f, 9.0f * fade + 2.0f, -35.0f, C(0xffffff));
            Shard(cut, kMid, kMid, len * 1.6f, 7.0f * fade + 2.0f, 40.0f, C(0xd8f4ff));
            cut.Outline(C(0x0d2350, 0.8f), 1.5f);
            p.Draw(cut.Take(), 0, 0, fade);
            break;
        }
        case 2: {  // fire bursting open
            Glow(p, kMid, kMid, 30.0f + 26.0f * out, C(0xff5a1a, 0.6f * fade));
            for (int i = 0; i < 7; ++i) {
                // Seven blobs are about 51 degrees apart and move by at most 10 either way, so
                // neighbours keep at least 31 degrees between them.
                const float a = 360.0f * static_cast<float>(i) / 7.0f + rng.Value(-10.0f, 10.0f);
                const Vec2 at = Polar(kMid, kMid, 8.0f + 30.0f * out, a);
                p.Circle(at.x, at.y, 10.0f * fade + 2.0f, C(0xffa23a, fade));
            }
            // The hot core shrinks from radius 28 to 6 while the ring of fire opens around it.
            Glow(p, kMid, kMid, 22.0f * (1.0f - out) + 6.0f, C(0xfff1b0, fade));
            break;
        }
        case 3: {  // ice shattering
            Glow(p, kMid, kMid, 34.0f * out + 10.0f, C(0xbfe8ff, 0.55f * fade));
            Paint ice(kHit, kHit);
            for (int i = 0; i < 8; ++i) {
                const float a = 45.0f * static_cast<float>(i) + 20.0f;
                // The same angle places a shard and points it, so it flies tip first. Fully out,
                // its centre is at 48 and its tip at 58, still inside the 64 pixels to the edge.
                const Vec2 at = Polar(kMid, kMid, 10.0f + 38.0f * out, a);
                Shard(ice, at.x, at.y, 20.0f, 7.0f, a, C(0xeafaff));
            }
            ice.Outline(C(0x0f2a4a, 0.85f), 1.5f);
            p.Draw(ice.Take(), 0, 0, fade);
            break;
        }
        case 4: {  // sparks of lightning
            Glow(p, kMid, kMid, 36.0f, C(0x8fb4ff, 0.45f * fade));
            for (int i = 0; i < 5; ++i) {
                const float a = rng.Value(0.0f, 360.0f);
                // The path is kept so that both strokes follow the same kinks: a wide yellow one,
                // then a thin white core over it.
                const std::vector<Vec2> arc =
                    BoltPath(rng, {kMid, kMid}, Polar(kMid, kMid, 20.0f + 38.0f * out, a), 4, 6.0f);
                Polyline(p, arc, 5.0f, C(0xfff3a0, fade));
                Polyline(p, arc, 2.0f, C(0xffffff, fade));
            }
            Glow(p, kMid, kMid, 14.0f, C(0xffffff, fade));
            break;
        }
        case 5: {  // a whirl of wind
            for (int i = 0; i < 3; ++i) {
                const float r = 14.0f + 14.0f * static_cast<float>(i) + 12.0f * out;
                // One and a half turns over the effect, which is 108 degrees between two of the
                // five frames. The three bands start 120 degrees apart.
                const float a0 = 360.0f * t * 1.5f + 120.0f * static_cast<float>(i);
                ArcBand(p, kMid, kMid, r - 3.0f, r + 3.0f, a0, a0 + 200.0f, C(i == 1 ? 0xeafff6 : 0x7df0c0, fade));
            }
            break;
        }
        case 6: {  // rock crumbling and falling (plays once)
            GlowEllipse(p, kMid, kMid + 20.0f, 50.0f * out + 10.0f, 20.0f, C(0xb89a7a, 0.5f * fade));
            Paint rock(kHit, kHit);
            // Seeded without the frame number: each piece must draw the same speed and size in
            // every frame, or the rocks would jump about instead of falling.
            engine::RandomGenerator pieces(20600);
            for (int i = 0; i < 9; ++i) {
                const float vx = pieces.Value(-60.0f, 60.0f), vy = pieces.Value(-90.0f, -30.0f);
                // A throw with gravity: a piece with vy = -60 is highest near t = 0.18 and back at
                // its starting height near t = 0.35, then drops on.
                const float x = kMid + vx * t, y = kMid + 10.0f + vy * t + 170.0f * t * t;
                const float s = pieces.Value(5.0f, 10.0f);
                rock.Polygon({{x - s, y}, {x - s * 0.3f, y - s}, {x + s, y - s * 0.4f}, {x + s * 0.6f, y + s * 0.7f}},
                             C(i % 2 ? 0xb8926a : 0x7a5534));
            }
            rock.Outline(C(0x2a1a0e, 0.9f), 1.5f);
            p.Draw(rock.Take(), 0, 0, fade);
            break;
        }
        case 7: {  // a golden star flash
            Glow(p, kMid, kMid, 44.0f * out + 10.0f, C(0xffd35a, 0.55f * fade));
            p.CircleOutline(kMid, kMid, 14.0f + 40.0f * out, 3.0f, C(0xfff0b0, fade));
            Twinkle(p, kMid, kMid, 46.0f * (1.0f - 0.5f * out), C(0xffffff, fade));
            break;
        }
        case 8: {  // a violet void folding in
            // Runs against the other bursts: the ring closes from 54 to 8 pixels as `out` grows,
            // and the dark disc and the rays are tied to it.
            const float r = 46.0f * (1.0f - out) + 8.0f;
            Glow(p, kMid, kMid, 50.0f, C(0x8a3cff, 0.45f * fade));
            p.CircleOutline(kMid, kMid, r, 6.0f, C(0xd8a8ff, fade));
            p.Circle(kMid, kMid, r * 0.55f, C(0x1a0830, 0.85f * fade));
            Burst(p, 6, r + 4.0f, r + 16.0f, 3.0f, C(0xb47cff, fade), 30.0f * t);
            break;
        }
        case 9: {  // a splash
            p.EllipseOutline(kMid, kMid + 10.0f, 16.0f + 40.0f * out, 8.0f + 14.0f * out, 4.0f, C(0xffffff, 0.8f * fade));
            // A fixed seed again, so that a drop keeps its direction and speed through the frames.
            engine::RandomGenerator drops(20900);
            for (int i = 0; i < 12; ++i) {
                // Angles from 200 to 340 point upward here, because y grows downward. The 60 * t *
                // t below bends the paths back down.
                const float a = drops.Value(200.0f, 340.0f), v = drops.Value(40.0f, 80.0f);
                const Vec2 d = Polar(0.0f, 0.0f, v * t, a);
                p.Circle(kMid + d.x, kMid + 10.0f + d.y + 60.0f * t * t, 5.0f * fade + 1.0f, C(0x8fdcff, fade));
            }
            break;
        }
        // HitFrame lets only 1 to 10 through, so this is skill 10.
        default: {  // an explosion
            Glow(p, kMid, kMid, 30.0f + 30.0f * out, C(0xff7a2a, 0.65f * fade));
            Glow(p, kMid, kMid, 18.0f + 16.0f * out, C(0xffe08a, 0.9f * fade));
            Burst(p, 10, 20.0f + 20.0f * out, 34.0f + 28.0f * out, 4.0f, C(0xfff6d0, fade), 18.0f);
            GlowEllipse(p, kMid, kMid - 30.0f * out, 30.0f * out + 4.0f, 18.0f * out + 4.0f, C(0x5a4a40, 0.4f * fade));
            break;
        }
    }
    engine::Image image = p.Take();
    image.pixelsPerUnit = 100.0f;
    return image;
}

}  // namespace

// Zero for unknown skills is what HitFrame relies on: with no frames, its range check turns away
// any `k`.
int HitFrames(int n) { return n == 6 ? 8 : n >= 1 && n <= 10 ? 5 : 0; }

engine::Image HitFrame(int n, int k) {
    const int frames = HitFrames(n);
    if (k < 0 || k >= frames) return {};
    // Samples the middle of each frame: five frames give t = 0.1, 0.3, 0.5, 0.7, 0.9. At t = 1 the
    // fade would be complete and the last picture blank.
    return HitPaint(n, (static_cast<float>(k) + 0.5f) / static_cast<float>(frames), k);
}

engine::Image SkillIcon(int n) {
    constexpr int S = 64;
    constexpr float m = S * 0.5f;
    struct Tone {
        std::uint32_t top, bottom, rim;
    };
    static constexpr Tone kTones[10] = {{0x6fc3ff, 0x1d4f9c, 0xd8f4ff}, {0xffa23a, 0xa8240c, 0xffe08a},
                                        {0xbfe8ff, 0x2f6fb0, 0xf2fbff}, {0x9f8cff, 0x2a2a8a, 0xfff3a0},
                                        {0x9ff5d0, 0x1f7a5a, 0xeafff6}, {0xcfa97e, 0x5a3a20, 0xffd9a8},
                                        {0xfff0b0, 0xb07a10, 0xffffff}, {0xb47cff, 0x2a0e4a, 0xf4e6ff},
                                        {0x8fdcff, 0x1a5aa8, 0xffffff}, {0xffd07a, 0xc0401a, 0xfff6d0}};
    // Must come before the table is read, since n - 1 is its index.
    if (n < 1 || n > 10) return {};
    const Tone& tone = kTones[n - 1];
    Paint p(S, S);
    p.RoundedRect(2, 2, 60, 60, 12, Brush::Vertical(C(tone.top), C(tone.bottom)));
    p.RoundedRectOutline(2, 2, 60, 60, 12, 2.5f, C(tone.rim, 0.9f));
    // The symbol is painted apart from the tile so that the dark outline added at the end follows
    // the symbol's shape.
    Paint g(S, S);
    const Color ink = C(0xffffff);
    switch (n) {
        case 1: Crescent(g, 26, 32, 20, 12, -80, 80, ink); break;
        case 2: Flame(g, m, 54, 28, 44, 3, ink); break;
        case 3:
            // A shard reaches both ways from its centre, so three of them at 90, 150 and 210
            // degrees make six arms.
            for (int i = 0; i < 3; ++i) Shard(g, m, m, 44, 7, 60.0f * static_cast<float>(i) + 90.0f, ink);
            g.Circle(m, m, 5, ink);
            break;
        case 4: {
            g.Polygon({{36, 6}, {18, 34}, {30, 34}, {24, 58}, {46, 26}, {33, 26}, {42, 6}}, ink);
            break;
        }
        case 5:
            for (int i = 0; i < 3; ++i)
                ArcBand(g, m, m + 4.0f * static_cast<float>(i) - 4.0f, 8.0f + 6.0f * static_cast<float>(i),
                        12.0f + 6.0f * static_cast<float>(i), 180.0f * static_cast<float>(i),
                        180.0f * static_cast<float>(i) + 250.0f, ink);
            break;
        case 6:
            // Light and dark are the same ink here, which turns the spikes into flat silhouettes.
            Spike(g, 20, 54, 16, 30, -3, ink, ink);
            Spike(g, 34, 54, 18, 42, 2, ink, ink);
            Spike(g, 48, 54, 14, 24, 4, ink, ink);
            break;
        case 7:
            g.Rect(26, 6, 12, 40, ink);
            g.EllipseOutline(m, 50, 22, 7, 3, ink);
            break;
        case 8: Crescent(g, 24, 32, 22, 14, -75, 75, ink); break;
        case 9:
            g.Polygon({{m, 8}, {46, 36}, {m + 10, 52}, {m - 10, 52}, {18, 36}}, ink);
            g.Circle(m, 40, 14, ink);
            break;
        default:
            Twinkle(g, m, m, 26, ink);
            g.CircleOutline(m, m, 20, 3, ink);
            break;
    }
    g.Outline(C(0x141a26, 0.85f), 2.0f);
    p.Draw(g.Take(), 0, 0);
    return p.Take();
}

}  // namespace art::skills
