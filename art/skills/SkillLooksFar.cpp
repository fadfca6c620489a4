// Skills 6 to 10: the earth wave, the judgement beam, the flying shadow blade, the torrent
// from the sky and the star nova. Each painter draws one frame at time t facing right.
#include <algorithm>
#include <cmath>

#include "art/skills/SkillArtKit.h"
#include "art/skills/SkillLooks.h"

namespace art::skills {
namespace {

using engine::Brush;


}  // namespace

// Everything follows `wave`, which runs from the middle to 300 pixels on both sides during the
// first 0.3 of the time. The spikes sink from 0.55 and the picture fades from 0.7, so they are
// already going down when they start to disappear.
engine::Image Earthshatter(float t, int k) {
    constexpr float kPpu = 70.0f;
    constexpr int W = 630, H = 238;
    constexpr float G = 140.0f, cx = 315.0f;
    Paint p(W, H);
    const float wave = Ramp(t, 0.0f, 0.3f);
    const float reach = 300.0f * wave;
    const float fade = 1.0f - Ramp(t, 0.7f, 1.0f);
    const float sink = Ramp(t, 0.55f, 0.95f);
    engine::RandomGenerator rng(6000);
    // Seeded with the frame number, so the dust puffs change place from frame to frame.
    engine::RandomGenerator dust(6100 + static_cast<std::uint64_t>(k));
    // The crack, glowing, running out both ways.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<Vec2> crack{{cx, G + 2.0f}};
        // One point per 18 pixels the wave has covered, up to 288 at full reach. Below 18 the
        // crack has just its starting point, and Polyline draws nothing.
        for (float d = 18.0f; d <= reach; d += 18.0f) crack.push_back({cx + side * d, G + rng.Value(-2.0f, 9.0f)});
        Polyline(p, crack, 9.0f, C(0xff9b3d, 0.55f * fade));
        Polyline(p, crack, 3.0f, C(0x2a1a0e, fade));
    }
    GlowEllipse(p, cx, G, 90.0f * (1.0f - Ramp(t, 0.0f, 0.25f)) + 10.0f, 24.0f,
                C(0xffe0a0, 0.7f * (1.0f - Ramp(t, 0.0f, 0.25f))));
    Paint rock(W, H);
    for (float side : {-1.0f, 1.0f}) {
        for (int j = 0; j < 10; ++j) {
            const float d = 18.0f + static_cast<float>(j) * 30.0f + rng.Value(-6.0f, 6.0f);
            const float at = d / 300.0f;
            // A spike starts to rise when the wave passes 0.85 of its share of the distance, and
            // needs another 0.12. At 150 pixels that is from 0.425 to 0.545. The farthest possible
            // spike, at 294, is done near 0.953, so the whole row stands before the wave ends.
            const float grow = Ramp(wave, at * 0.85f, at * 0.85f + 0.12f);
            // Heights drop by 2.5 pixels per step outward, and sinking leaves 15 percent of them.
            // A spike not yet raised has height 0, which Spike skips.
            const float h = (rng.Value(60.0f, 100.0f) - static_cast<float>(j) * 2.5f) * grow * (1.0f - 0.85f * sink);
            const float w = rng.Value(20.0f, 32.0f);
            const float lean = side * rng.Value(2.0f, 14.0f);
            Spike(rock, cx + side * d, G + 4.0f, w, h, lean, C(0xcfa97e), C(0x7a5534));
            // A smaller companion stands on the outer side, at 55 percent of the height, and leans
            // further the same way.
            Spike(rock, cx + side * (d + w * 0.45f), G + 4.0f, w * 0.6f, h * 0.55f, lean * 1.4f, C(0xb8926a),
                  C(0x6b4a2e));
        }
    }
    rock.Outline(C(0x2a1a0e, 0.95f), 2.0f);
    p.Draw(rock.Take(), 0, 0, fade);
    // Dust where the spikes broke through, and pebbles thrown up.
    for (int i = 0; i < 12; ++i) {
        // Bounded by `reach`, so no puff is centred ahead of the wave.
        const float x = cx + dust.Value(-reach, reach);
        GlowEllipse(p, x, G - 4.0f, dust.Value(18.0f, 34.0f), dust.Value(8.0f, 14.0f), C(0xb89a7a, 0.45f * fade), 4);
    }
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x0 = cx + side * rng.Value(10.0f, 280.0f);
        const float up = rng.Value(40.0f, 120.0f), drift = side * rng.Value(8.0f, 40.0f);
        // The pebble's own clock starts when the wave's time would be at its distance: 0.15 for
        // one 150 pixels out.
        const float s = Ramp(t, std::fabs(x0 - cx) / 300.0f * 0.3f, 1.0f);
        // The arc is 0 at both ends and highest, exactly `up`, at s = 0.5. With `up` = 80, s =
        // 0.25 gives 60 pixels. Pebbles at either end are left out below, so none lie on the
        // ground.
        const float y = G - up * 4.0f * s * (1.0f - s);
        if (s > 0.0f && s < 1.0f) p.Circle(x0 + drift * s, y, rng.Value(2.0f, 4.5f), C(0x8a6a48, fade));
    }
    // The pivot lies 1.245 units, about 87 pixels, below the ground line G: (238 - 140 - 87.15) /
    // 238 = 0.046 from the bottom. Changing H, G or kPpu moves it along.
    return Stored(std::move(p), kPpu, {0.5f, (H - G - 1.245f * kPpu) / H}, true, false);
}

// The beam's lower end drops from the top edge to the ground by t = 0.07, then the beam narrows
// from 86 to 22 pixels while it fades from 0.5. The sigil is painted first so that the beam and
// the flash cover it.
engine::Image Judgement(float t, int k) {
    constexpr float kPpu = 90.0f;
    constexpr int W = 170, H = 540;
    constexpr float G = 486.0f, cx = 85.0f;
    Paint p(W, H);
    const float slam = Ramp(t, 0.0f, 0.07f);
    const float fade = 1.0f - Ramp(t, 0.5f, 1.0f);
    const float flash = 1.0f - Ramp(t, 0.04f, 0.3f);
    const float width = Mix(86.0f, 22.0f, Ramp(t, 0.1f, 0.9f));
    const float bottom = Mix(0.0f, G, slam);
    // The sigil on the ground, turning.
    p.EllipseOutline(cx, G, 74.0f, 17.0f, 3.0f, C(0xffd35a, fade));
    p.EllipseOutline(cx, G, 52.0f, 12.0f, 2.0f, C(0xfff0b0, fade));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f + t * 90.0f;
        // A radius of 1 gives the bare direction, which is then scaled separately across and down.
        // The ticks therefore lie on flattened ellipses, between the two outlines of the sigil.
        const Vec2 o = Polar(cx, G, 1.0f, a);
        const float dx = (o.x - cx), dy = (o.y - G);
        p.Line(cx + dx * 60.0f, G + dy * 14.0f, cx + dx * 70.0f, G + dy * 16.5f, 2.5f, C(0xffe680, fade));
    }
    GlowEllipse(p, cx, G, 84.0f, 24.0f, C(0xffd35a, 0.35f * fade));
    // The beam from the sky.
    GlowEllipse(p, cx, bottom * 0.5f, width * 1.1f, bottom * 0.55f + 10.0f, C(0xffd35a, 0.3f * fade));
    Paint beam(W, H);
    // Starts 20 pixels above the canvas to keep most of the rounded top out of sight. The gradient
    // is tied to G and not to `bottom`, so the colours stay in place while the beam falls.
    beam.RoundedRect(cx - width * 0.5f, -20.0f, width, bottom + 20.0f, width * 0.3f,
                     Brush::Vertical(C(0xfff0b0, 0.85f), C(0xffe070, 0.95f), 0.0f, G));
    beam.RoundedRect(cx - width * 0.2f, -20.0f, width * 0.4f, bottom + 20.0f, width * 0.2f, C(0xffffff));
    beam.Outline(C(0x8a5a00, 0.7f), 2.0f);
    // The beam comes out of the sky: it fades in over its top part.
    engine::Image light = beam.Take();
    // Covers the top 216 rows, the same 0.4 of H that `keep` divides by, so the fade meets the
    // untouched part without a step. In row 54 `keep` is 0.25, and an alpha of 200 becomes 50.
    for (int y = 0; y < H * 2 / 5; ++y) {
        const float keep = static_cast<float>(y) / (static_cast<float>(H) * 0.4f);
        for (int x = 0; x < W; ++x) {
            std::uint32_t& px = light.At(x, y);
            const auto a = static_cast<std::uint32_t>(static_cast<float>(px >> 24) * keep);
            // Alpha is the top byte; the colour bits below it are kept.
            px = (a << 24) | (px & 0x00ffffffu);
        }
    }
    p.Draw(light, 0, 0, fade);
    GlowEllipse(p, cx, G - 12.0f, 86.0f * flash + 6.0f, 44.0f * flash + 4.0f, C(0xffffff, 0.9f * flash));
    engine::RandomGenerator rng(7000 + static_cast<std::uint64_t>(k));
    for (int i = 0; i < 9; ++i) {
        // Sparkles climb with time: the highest they can be is G - 456 = 30 at the end, and near
        // the start they stay at the ground.
        const float y = G - rng.Value(0.0f, 1.0f) * (G - 30.0f) * Ramp(t, 0.05f, 1.0f);
        Twinkle(p, cx + rng.Value(-60.0f, 60.0f), y, rng.Value(4.0f, 9.0f) * fade, C(0xfff6c8, fade));
    }
    return Stored(std::move(p), kPpu, {0.5f, (H - G - 0.25f * kPpu) / H}, true, false);
}

// The blade opens within the first 0.08 and holds until 0.85, since the picture has to last while
// it flies. It is painted around the centre of the canvas, which is also the pivot.
engine::Image ShadowCrescent(float t, int k) {
    constexpr int W = 240, H = 220;
    constexpr float cx = 120.0f, cy = 110.0f;
    Paint p(W, H);
    const float grow = Ramp(t, 0.0f, 0.08f);
    const float fade = 1.0f - Ramp(t, 0.85f, 1.0f);
    // Depends on the frame number and not on t, so the size trembles by up to 8 percent from one
    // frame to the next.
    const float pulse = 1.0f + 0.08f * std::sin(static_cast<float>(k) * 2.1f);
    const float r = 82.0f * grow * pulse;
    Glow(p, cx + 18.0f, cy, 76.0f * grow, C(0x8a3cff, 0.3f * fade));
    // Ghosts of the blade behind it: the trail of its flight.
    for (int g = 3; g >= 1; --g)
        Crescent(p, cx - 22.0f * static_cast<float>(g), cy, r, 26.0f, -70.0f, 70.0f,
                 C(0x5a2a9a, 0.22f * fade / static_cast<float>(g)));
    Paint blade(W, H);
    // Three layers, narrower and shifted further forward. At full size, leaving out the pulse,
    // their front edges are at 101, 98 and 95 pixels and their back edges at 63, 76 and 87, so the
    // dark layer stays visible as a rim, wider behind.
    Crescent(blade, cx, cy, r, 38.0f * grow, -72.0f, 72.0f, C(0x3a1466));
    Crescent(blade, cx + 5.0f, cy, r, 22.0f * grow, -62.0f, 62.0f, C(0xb47cff));
    Crescent(blade, cx + 9.0f, cy, r, 8.0f * grow, -50.0f, 50.0f, C(0xf4e6ff));
    blade.Outline(C(0x12061f, 0.95f), 2.0f);
    p.Draw(blade.Take(), 0, 0, fade);
    engine::RandomGenerator rng(8000 + static_cast<std::uint64_t>(k));
    for (int i = 0; i < 10; ++i) {
        const float x = cx - rng.Value(20.0f, 95.0f), y = cy + rng.Value(-60.0f, 60.0f);
        p.Circle(x, y, rng.Value(2.0f, 5.0f), C(i % 3 == 0 ? 0xd8a8ff : 0x2a0e4a, 0.8f * fade));
    }
    return Stored(std::move(p), 100.0f, {0.5f, 0.5f}, true, false);
}

// The water is the stretch between `front`, which hits the ground at t = 0.1, and `tail`, which
// follows from 0.25 to 0.85. The splash takes over from the landing on.
engine::Image TidalCrash(float t, int k) {
    constexpr float kPpu = 60.0f;
    constexpr int W = 240, H = 378;
    constexpr float cx = 120.0f, G = 368.0f;
    Paint p(W, H);
    const float fall = Ramp(t, 0.0f, 0.1f);
    const float fade = 1.0f - Ramp(t, 0.6f, 1.0f);
    const float thin = Ramp(t, 0.12f, 0.8f);
    const float front = Mix(0.0f, G, fall);
    const float tail = G * Ramp(t, 0.25f, 0.85f);  // the top of the falling water moves down
    engine::RandomGenerator rng(9000 + static_cast<std::uint64_t>(k));
    // Leaves out the torrent while it has hardly entered the picture and again once the tail has
    // caught up, when there would be no height left to fill.
    if (front > tail + 4.0f) {
        const float topHalf = Mix(34.0f, 14.0f, thin), footHalf = Mix(62.0f, 30.0f, thin);
        GlowEllipse(p, cx, (front + tail) * 0.5f, footHalf * 1.6f, (front - tail) * 0.5f + 10.0f,
                    C(0x5fc0ff, 0.25f * fade));
        Paint water(W, H);
        std::vector<Vec2> left, right;
        for (int i = 0; i <= 12; ++i) {
            const float u = static_cast<float>(i) / 12.0f;
            const float y = Mix(tail, front, u);
            const float half = Mix(topHalf, footHalf, u);
            // Added to both sides alike, so the column sways without changing its width. The frame
            // number shifts the wave by one radian per frame.
            const float wave = std::sin(u * 10.0f + static_cast<float>(k)) * 4.0f;
            left.push_back({cx - half + wave, y});
            right.push_back({cx + half + wave, y});
        }
        std::vector<Vec2> shape(left);
        shape.insert(shape.end(), right.rbegin(), right.rend());
        water.Polygon(shape, Brush::Vertical(C(0xbff0ff), C(0x2a7fd4), tail, front));
        for (int i = 0; i < 7; ++i) {
            const float x = cx + rng.Value(-footHalf * 0.7f, footHalf * 0.7f);
            const float y0 = Mix(tail, front, rng.Value(0.0f, 0.6f));
            // Streaks are cut off at the front so they don't run out below the water.
            water.Line(x, y0, x, std::min(front, y0 + rng.Value(40.0f, 120.0f)), 2.5f, C(0xffffff, 0.75f));
        }
        water.Outline(C(0x0a2a4f, 0.9f), 2.0f);
        p.Draw(water.Take(), 0, 0, fade);
    }
    // The crash: a crown of water and a foaming ring on the ground.
    const float splash = Ramp(t, 0.08f, 0.6f);
    // `splash` starts at 0.08, slightly before the landing; this check holds the crown back until
    // the water is down.
    if (fall >= 1.0f) {
        GlowEllipse(p, cx, G - 4.0f, Mix(60.0f, 118.0f, splash), 16.0f, C(0x7fd4ff, 0.5f * fade));
        p.EllipseOutline(cx, G - 6.0f, Mix(40.0f, 116.0f, splash), Mix(8.0f, 16.0f, splash), 4.0f,
                         C(0xffffff, 0.8f * fade));
        engine::RandomGenerator drops(9100);
        for (int i = 0; i < 26; ++i) {
            const float a = drops.Value(195.0f, 345.0f);
            const float speed = drops.Value(90.0f, 200.0f);
            const Vec2 dir = Polar(0.0f, 0.0f, 1.0f, a);
            const float s = splash;
            const float x = cx + dir.x * speed * s;
            // A rise against gravity: a drop thrown straight up at 200 is 100 - 55 = 45 pixels
            // above its start at s = 0.5 and level with it again at 0.91. Drops at or under the
            // ground line are not painted.
            const float y = G - 8.0f + dir.y * speed * s + 220.0f * s * s;
            if (y < G)
                p.Circle(x, y, drops.Value(2.5f, 6.0f) * (1.0f - 0.5f * s), C(i % 4 == 0 ? 0xffffff : 0x8fdcff, fade));
        }
    }
    // (378 - 60) / 378 puts the pivot one unit, 60 pixels, below the top edge, so most of the
    // torrent hangs beneath it.
    return Stored(std::move(p), kPpu, {0.5f, (H - 1.0f * kPpu) / H}, true, false);
}

// The blast radius `r` grows from 40 to 238 by t = 0.4 and scales the rings, glows and rays. The
// canvas is wider than tall, so the rings are flattened to 0.56 or so of their width.
engine::Image StarfallNova(float t, int k) {
    constexpr float kPpu = 50.0f;
    constexpr int W = 500, H = 290;
    constexpr float cx = 250.0f, cy = 150.0f, G = cy + 0.335f * kPpu;
    Paint p(W, H);
    const float flash = 1.0f - Ramp(t, 0.02f, 0.25f);
    const float r = Mix(40.0f, 238.0f, Ramp(t, 0.0f, 0.4f));
    const float fade = 1.0f - Ramp(t, 0.55f, 1.0f);
    GlowEllipse(p, cx, G, r * 0.95f, 14.0f, C(0x401a05, 0.35f * fade));
    GlowEllipse(p, cx, cy, r * 0.8f, r * 0.55f, C(0xff7a2a, 0.5f * fade));
    GlowEllipse(p, cx, cy, r * 0.5f, r * 0.36f, C(0xffd07a, 0.75f * fade));
    p.EllipseOutline(cx, cy, r, r * 0.56f, 3.0f + 9.0f * flash, C(0xfff0c0, 0.85f * fade));
    p.EllipseOutline(cx, cy, r * 0.72f, r * 0.4f, 2.0f, C(0xffffff, 0.5f * fade));
    // Rays of the star.
    Paint rays(W, H);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 30.0f + 15.0f * t;
        const float len = r * (i % 3 == 0 ? 1.15f : i % 3 == 1 ? 0.8f : 0.6f);
        // Shard is centred on its point, so placing it at half its length puts the inner tip on
        // the star's centre.
        const Vec2 mid = Polar(cx, cy, len * 0.5f, a);
        Shard(rays, mid.x, mid.y, len, 9.0f * (0.4f + flash), a, C(0xfff6d0));
    }
    rays.Outline(C(0x5a1e00, 0.7f), 1.5f);
    p.Draw(rays.Take(), 0, 0, 0.9f * fade);
    // After the flash has died down, the share of `fade` keeps the core lit until the whole
    // picture goes.
    Glow(p, cx, cy, 70.0f * flash + 16.0f, C(0xffffff, 0.95f * std::max(flash, 0.3f * fade)));
    Twinkle(p, cx, cy, 40.0f * flash + 10.0f * fade, C(0xffffff, std::max(flash, fade)));
    // Stars falling through the blast.
    engine::RandomGenerator rng(10000);
    for (int i = 0; i < 14; ++i) {
        const float x = cx + rng.Value(-r, r);
        const float y0 = rng.Value(-40.0f, 100.0f);
        const float y = y0 + 260.0f * Ramp(t, rng.Value(0.0f, 0.3f), 1.0f);
        // Stars vanish at the ground. The lowest end of a fall is -40 + 260 = 220, beyond G at
        // 166.75, so none is left at t = 1. The draws come before this test, so a landed star
        // doesn't alter the later ones.
        if (y > G) continue;
        p.Line(x - 6.0f, y - 22.0f, x, y, 2.5f, C(0xffe8a0, 0.6f * fade));
        Twinkle(p, x, y, 6.0f, C(0xffffff, fade));
    }
    engine::RandomGenerator sparks(10100 + static_cast<std::uint64_t>(k));
    for (int i = 0; i < 20; ++i) {
        const Vec2 s = Polar(cx, cy, r * sparks.Value(0.6f, 1.05f), sparks.Value(0.0f, 360.0f));
        // Sparks that would lie under the ground are lifted onto its line.
        p.Circle(s.x, std::min(s.y, G), sparks.Value(1.5f, 3.5f), C(0xffb040, fade));
    }
    // The pivot is the star's centre: 140 / 290 = 0.483 from the bottom as painted, stored as
    // 0.517 because this picture is flipped in height as well.
    return Stored(std::move(p), kPpu, {0.5f, (H - cy) / H}, true, true);
}

}  // namespace art::skills
