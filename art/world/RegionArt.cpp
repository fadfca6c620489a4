/*
 * Registers ten backdrop pictures by name and paints the one a region number selects. Each painter
 * builds its own landscape from a fixed seed, lays down the sky, adds scenery from far to near and
 * hands the image over at the end. The skyline helpers return functions, so one outline can both
 * fill a ridge and tell trees, cacti, flowers or crystals where the ground is. The small integers
 * passed to hashes and noise pick independent value streams; changing one moves whatever is placed
 * with it.
 */
#include "art/world/RegionArt.h"

#include <algorithm>
#include <cmath>

#include "art/world/Landscape.h"
#include "engine/assets/AssetRegistry.h"

namespace art {
namespace {

using engine::Color;
using P = engine::Paint;

Color C(std::uint32_t rgb, float a = 1.0f) { return P::Rgb(rgb, a); }

// Skylines built from the landscape's noise.
Landscape::Profile Hills(const Landscape& l, float base, float amp, float period, int layer) {
    // Holds the landscape by reference, so the profile must not outlive it. Noise only lifts the
    // line: base 450 with amp 190 stays between rows 260 and 450.
    return [&l, base, amp, period, layer](float x) { return base - amp * l.Fractal(x, period, layer); };
}
Landscape::Profile Peaks(const Landscape& l, float base, float amp, float period, int layer) {
    return [&l, base, amp, period, layer](float x) {
        const float n = l.Fractal(x, period, layer, 5);
        // Folds the noise so that 0.5 becomes a crest and both 0 and 1 become valleys, giving
        // sharp summits. Squaring then narrows them: noise 0.4 gives 0.8, then 0.64 of `amp`.
        const float ridged = 1.0f - std::fabs(2.0f * n - 1.0f);
        return base - amp * ridged * ridged;
    };
}
// Uses no noise, so the seed doesn't affect it. The sine weights add up to 1, which keeps the line
// within `amp` of `base`. `period` divides the angle, so 170 means a main wave about 1068 pixels
// long.
Landscape::Profile Waves(float base, float amp, float period, float phase) {
    return [=](float x) {
        return base - amp * (0.6f * std::sin(x / period + phase) + 0.4f * std::sin(x / (period * 0.43f) + phase * 2.1f));
    };
}

}  // namespace

std::string RegionArt::Name(int region) { return "Background/Region_" + std::to_string(region); }

void RegionArt::Register(engine::AssetRegistry& assets) {
    // The callback keeps its own copy of the number, so it stays valid after the loop has ended.
    for (int region = 1; region <= 10; ++region)
        assets.RegisterImage(Name(region), [region](const std::string&) { return Paint(region); });
}

// Region 1 and numbers outside 2 to 10 get the meadow, so any number yields a picture.
engine::Image RegionArt::Paint(int region) {
    switch (region) {
        case 2: return Desert();
        case 3: return Snow();
        case 4: return Marsh();
        case 5: return Ruins();
        case 6: return Volcano();
        case 7: return Crystal();
        case 8: return SkyIslands();
        case 9: return Castle();
        case 10: return Abyss();
        default: return Meadow();
    }
}

engine::Image RegionArt::Meadow() {
    Landscape l(kWidth, kHeight, 101);
    l.Sky({{0.0f, C(0x5aa8f5)}, {0.5f, C(0xb5dcff)}, {0.72f, C(0xfff0c8)}});
    l.Glow(980, 170, 300, C(0xfff4c4, 0.6f));
    l.paint().Circle(980, 170, 44, C(0xfffbe8));
    l.Clouds(7, 70, 260, 230, C(0xffffff, 0.92f));
    // The gradient starts at row 260, the highest this skyline can rise (450 - 190), so the upper
    // colour belongs to the tallest crests.
    l.Ridge(Hills(l, 450, 190, 420, 1), C(0x9db9e0), C(0xc4d7ee), 260);
    l.Haze(380, 470, 540, C(0xffffff, 0.35f));
    auto mid = Hills(l, 530, 90, 300, 2);
    // Kept in a variable because the ridge and the trees must follow the same line.
    l.Ridge(mid, C(0x78b765), C(0x4e8d47), 430);
    // Starts and ends 10 pixels outside the picture, so the row of trees doesn't stop short of its
    // edges.
    l.Forest(mid, -10, kWidth + 10, 20, 62, C(0x3f7d47), true, 1);
    auto near = Hills(l, 615, 60, 260, 3);
    l.Ridge(near, C(0x62a544), C(0x2f6b2a), 540);
    l.Forest(near, 30, kWidth, 150, 130, C(0x3f8c3c), false, 2);
    auto grass = Hills(l, 690, 22, 90, 4);
    l.Ridge(grass, C(0x4f9a32), C(0x285a1d), 650);
    for (int i = 0; i < 90; ++i) {
        // Flowers sit 6 to 30 rows below the grass line, which keeps them on the turf.
        const float x = l.Hash(i, 7) * kWidth, y = grass(x) + 6 + l.Hash(i, 8) * 24;
        const Color petal = i % 3 == 0 ? C(0xfff176) : i % 3 == 1 ? C(0xffffff) : C(0xff8fb1);
        l.paint().Circle(x, y, 2.2f, petal);
    }
    return l.Take();
}

engine::Image RegionArt::Desert() {
    Landscape l(kWidth, kHeight, 202);
    l.Sky({{0.0f, C(0xe8804a)}, {0.42f, C(0xf7a96b)}, {0.62f, C(0xfde3a7)}});
    l.Glow(330, 380, 360, C(0xfff0b8, 0.7f));
    l.paint().Circle(330, 380, 70, C(0xfff6d6));
    l.Clouds(4, 90, 200, 260, C(0xffe0c0, 0.55f));
    l.Ridge(
        [&l](float x) {
            // Turns smooth noise into flat-topped mesas: below 0.42 is desert floor, above about
            // 0.563 is full height, and the narrow range between makes the cliffs. Noise 0.5 gives
            // 0.56, a rise of 84 rows.
            const float step = std::clamp((l.Noise(x, 240, 1) - 0.42f) * 7.0f, 0.0f, 1.0f);
            return 470.0f - 150.0f * step - 12.0f * l.Noise(x, 40, 2);
        },
        C(0xc7715a), C(0xdc9b70), 300);
    l.Haze(420, 480, 520, C(0xffe2b0, 0.4f));
    l.Ridge(Waves(540, 26, 170, 0.4f), C(0xefbf78), C(0xd79a52), 500);
    auto near = Waves(630, 34, 210, 2.2f);
    l.Ridge(near, C(0xf6cd85), C(0xc98a45), 590);
    for (int i = 0; i < 5; ++i) {
        // Slots are 260 apart and the shift stays under 80, so cacti can't collide. The 4 extra
        // rows plant the foot in the dune.
        const float x = 120 + i * 260 + l.Hash(i, 3) * 80, ground = near(x) + 4, h = 60 + l.Hash(i, 4) * 40;
        const Color cactus = C(0x3f7a3e);
        l.paint().RoundedRect(x - 7, ground - h, 14, h, 7, cactus);
        // Each arm is an upright stub plus a short bar that reaches into the trunk; move the two
        // together or the arm comes loose.
        l.paint().RoundedRect(x - 24, ground - h * 0.7f, 10, h * 0.32f, 5, cactus);
        l.paint().Rect(x - 20, ground - h * 0.45f, 14, 8, cactus);
        l.paint().RoundedRect(x + 14, ground - h * 0.85f, 10, h * 0.3f, 5, cactus);
        l.paint().Rect(x + 6, ground - h * 0.6f, 12, 8, cactus);
    }
    l.Ridge(Waves(700, 10, 120, 1.0f), C(0xe2ad68), C(0xb57a3a), 680);
    return l.Take();
}

engine::Image RegionArt::Snow() {
    Landscape l(kWidth, kHeight, 303);
    l.Sky({{0.0f, C(0x7fb0dc)}, {0.55f, C(0xcfe3f5)}, {0.7f, C(0xf1f6fb)}});
    l.Glow(260, 150, 220, C(0xffffff, 0.5f));
    l.Ridge(Peaks(l, 470, 280, 380, 1), C(0x9fb4d2), C(0xc2d2e6), 200);
    l.Haze(400, 470, 520, C(0xffffff, 0.45f));
    auto mid = Peaks(l, 560, 170, 300, 2);
    // A shadowed flank first, then the lit snow slightly inside it.
    l.Ridge([&mid](float x) { return mid(x - 6.0f); }, C(0x9ab2cc), C(0x8aa2bc), 380);
    // The copy beneath is shifted 6 columns to the right, so it shows past this ridge only where
    // the slope falls to the right. Painting the two the other way round would cover the lit snow.
    l.Ridge(mid, C(0xffffff), C(0xbccde0), 380);
    l.Forest([&mid](float x) { return mid(x) + 60; }, -10, kWidth, 18, 58, C(0x2d5561), true, 1);
    auto ground = Hills(l, 650, 40, 240, 3);
    l.Ridge(ground, C(0xffffff), C(0xcfdceb), 600);
    l.Forest(ground, 60, kWidth, 180, 120, C(0x24474f), true, 2);
    // Flakes come last so that they fall in front of the trees and ground as well as the sky.
    for (int i = 0; i < 160; ++i)
        l.paint().Circle(l.Hash(i, 9) * kWidth, l.Hash(i, 10) * kHeight, 1.0f + 2.0f * l.Hash(i, 11), C(0xffffff, 0.85f));
    return l.Take();
}

engine::Image RegionArt::Marsh() {
    Landscape l(kWidth, kHeight, 404);
    l.Sky({{0.0f, C(0x1f3b3e)}, {0.45f, C(0x4e7c70)}, {0.72f, C(0x9fc49a)}});
    l.Glow(860, 200, 200, C(0xe8ffd8, 0.45f));
    l.paint().Circle(860, 200, 36, C(0xf2ffe8, 0.9f));
    auto far = Hills(l, 500, 60, 200, 1);
    l.Ridge(far, C(0x47695e), C(0x5d8373), 430);
    l.Forest(far, -20, kWidth, 60, 140, C(0x3a5a50), false, 1);
    l.Haze(420, 500, 560, C(0xd8f0d8, 0.45f));
    // The water starts at row 560, exactly where the haze has faded out, and covers the lower part
    // of the far ridge.
    l.paint().Rect(0, 560, kWidth, 160, engine::Brush::Vertical(C(0x3f6f66), C(0x152b29)));
    for (int i = 0; i < 30; ++i) {
        const float y = 575 + l.Hash(i, 5) * 140, x = l.Hash(i, 6) * kWidth;
        l.paint().Line(x, y, x + 40 + 80 * l.Hash(i, 7), y, 2.0f, C(0xbfe8d0, 0.25f));
    }
    auto bank = Hills(l, 590, 40, 160, 2);
    // From column 420 on, the profile returns a row far below the picture, so the ridge paints
    // nothing there and the water stays visible.
    l.Ridge([&bank](float x) { return x < 420 ? bank(x) : 2000.0f; }, C(0x2f4a3a), C(0x1a2a22), 540);
    // Ends at 400 to keep the trunks on the bank, which stops at 420.
    l.Forest([&bank](float x) { return bank(x); }, 20, 400, 110, 190, C(0x22362c), false, 2);
    for (int i = 0; i < 80; ++i) {
        const float x = 420 + l.Hash(i, 12) * 860, y = 590 + l.Hash(i, 13) * 40, h = 30 + 50 * l.Hash(i, 14);
        // Reeds are drawn from the foot up, 30 to 80 rows tall, with the tip leaning at most 3
        // pixels either way.
        l.paint().Line(x, y, x + 6 * (l.Hash(i, 15) - 0.5f), y - h, 2.2f, C(0x2c4634));
    }
    for (int i = 0; i < 26; ++i) {
        const float x = l.Hash(i, 16) * kWidth, y = 300 + l.Hash(i, 17) * 360;
        l.Glow(x, y, 12, C(0xe8ff8a, 0.8f));
        l.paint().Circle(x, y, 1.8f, C(0xf8ffd0));
    }
    return l.Take();
}

engine::Image RegionArt::Ruins() {
    Landscape l(kWidth, kHeight, 505);
    l.Sky({{0.0f, C(0xc9652a)}, {0.4f, C(0xf2a950)}, {0.66f, C(0xffe7a8)}});
    l.Glow(640, 330, 420, C(0xfff1b0, 0.75f));
    l.paint().Circle(640, 330, 58, C(0xfffae0));
    // `p` is the canvas inside `l`, so calls through either one layer in the order they are
    // written.
    P& p = l.paint();
    // The great pyramid, lit on the left.
    p.Polygon({{360, 560}, {640, 250}, {920, 560}}, C(0xc89040));
    // Shares the apex and right corner with the full pyramid, so it darkens that face without
    // changing the outline.
    p.Polygon({{640, 250}, {920, 560}, {700, 560}}, C(0xa46e2a));
    for (int row = 1; row < 8; ++row) {
        // Splits the 310 rows into eight courses, and 280 / 310 is the side's slope: row 4 lies at
        // 405 and reaches 140 pixels either way.
        const float y = 250 + row * 38.75f, half = (y - 250) * (280.0f / 310.0f);
        p.Line(640 - half, y, 640 + half, y, 1.2f, C(0x8a5a22, 0.45f));
    }
    l.Haze(470, 540, 600, C(0xffe6a8, 0.5f));
    // Broken colonnades either side.
    const float tops[] = {380, 340, 410, 360, 450, 330, 395, 370};
    for (int i = 0; i < 8; ++i) {
        // Four columns start at x = 70 and four at 980, leaving the middle open for the pyramid.
        const float x = i < 4 ? 70 + i * 75 : 980 + (i - 4) * 75;
        p.Rect(x, tops[i], 34, 600 - tops[i], engine::Brush::Vertical(C(0xf0c870), C(0xb8863c)));
        p.Rect(x - 6, tops[i] - 12, 46, 14, C(0xe8bc5e));
        for (int f = 1; f < 4; ++f) p.Line(x + f * 8.5f, tops[i] + 4, x + f * 8.5f, 596, 1.0f, C(0x9c6c2c, 0.5f));
    }
    p.Rect(60, 316, 320, 18, C(0xe2b458));
    auto ground = Hills(l, 650, 30, 300, 3);
    l.Ridge(ground, C(0xeac27a), C(0xa87a36), 600);
    for (int i = 0; i < 18; ++i) {
        const float x = l.Hash(i, 20) * kWidth, y = 150 + l.Hash(i, 21) * 420;
        l.Glow(x, y, 7, C(0xfff2a0, 0.9f));
    }
    return l.Take();
}

engine::Image RegionArt::Volcano() {
    Landscape l(kWidth, kHeight, 606);
    l.Sky({{0.0f, C(0x1c0a10)}, {0.45f, C(0x5a1a1c)}, {0.7f, C(0xc4482a)}});
    l.Clouds(6, 60, 220, 320, C(0x3a2024, 0.85f));
    P& p = l.paint();
    l.Glow(700, 230, 330, C(0xff7a2a, 0.55f));
    l.Ridge(
        [](float x) {
            // A shallow crater within 70 pixels of the centre, then the cone. Both formulas give
            // 250.5 at distance 70, so the rim has no step; change one and the other must follow.
            const float d = std::fabs(x - 700.0f);
            return d < 70 ? 240.0f + d * 0.15f : 250.5f + (d - 70) * 0.78f;
        },
        C(0x3a2024), C(0x1e1216), 230);
    p.Ellipse(700, 244, 66, 10, C(0xffb050));
    // Lava streams winding down the cone: a dark-orange bed with a bright core.
    for (int stream = 0; stream < 3; ++stream) {
        float x = 680.0f + stream * 20.0f, y = 248.0f;
        // The outer streams drift about 6 pixels sideways per step in opposite directions, while
        // the middle one only wobbles. After 26 steps of 11 rows they end at row 534.
        const float drift = (stream - 1) * 0.55f;
        for (int step = 0; step < 26; ++step) {
            const float ny = y + 11.0f;
            const float nx = 700.0f + (x - 700.0f) + drift * 11.0f + 9.0f * (l.Noise(ny, 60, 10 + stream) - 0.5f);
            // Narrows from 7 to 2.5 over the 26 steps. Beyond 38 steps the width would turn
            // negative, so a longer stream needs a smaller taper.
            const float width = 7.0f - step * 0.18f;
            p.Line(x, y, nx, ny, width + 4.0f, C(0xc8381a, 0.8f));
            p.Line(x, y, nx, ny, width, C(0xff8a2a));
            p.Line(x, y, nx, ny, width * 0.35f, C(0xffe08a));
            x = nx;
            y = ny;
        }
        // The loop leaves `x` and `y` at the stream's tip, where this glow belongs.
        l.Glow(x, y, 26, C(0xff6a1e, 0.5f));
    }
    auto near = Peaks(l, 640, 110, 260, 2);
    l.Ridge(near, C(0x241619), C(0x0c0809), 520);
    l.Ridge(Hills(l, 705, 25, 120, 3), C(0x140c0e), C(0x050304), 680);
    for (int i = 0; i < 70; ++i) {
        const float x = l.Hash(i, 30) * kWidth, y = l.Hash(i, 31) * 600;
        const float r = 1.0f + 2.0f * l.Hash(i, 32);
        // The halo goes down before the ember so that the bright core stays crisp.
        l.Glow(x, y, r * 4, C(0xff8a3a, 0.6f));
        p.Circle(x, y, r, C(0xffd08a));
    }
    return l.Take();
}

engine::Image RegionArt::Crystal() {
    Landscape l(kWidth, kHeight, 707);
    l.Sky({{0.0f, C(0x120a26)}, {0.5f, C(0x2c1a50)}, {1.0f, C(0x1a1036)}});
    l.Glow(640, 360, 460, C(0x6a4ad8, 0.35f));
    P& p = l.paint();
    l.Ceiling(
        [&l](float x) {
            // Cubing keeps most of the ceiling shallow and lets a few high values hang down as
            // spikes: noise 0.5 adds 21 rows, 0.8 adds 87.
            const float n = l.Fractal(x, 70, 1, 3);
            return 60.0f + 170.0f * std::pow(n, 3.0f) + 20.0f * l.Noise(x, 300, 2);
        },
        C(0x0d071c));
    auto floor = Peaks(l, 640, 120, 240, 3);
    l.Ridge(floor, C(0x24164a), C(0x0b0618), 520);
    const Color crystals[] = {C(0x5ce8ff), C(0xd46bff), C(0x8a7bff), C(0x6bffd8)};
    for (int i = 0; i < 11; ++i) {
        // Clusters keep their order, as the shift stays under 50 in slots of 115. The foot lies 12
        // rows below the floor line at the cluster's centre.
        const float x = 50 + i * 115 + l.Hash(i, 40) * 50, ground = floor(x) + 12;
        const float h = 70 + 110 * l.Hash(i, 41), w = 18 + 16 * l.Hash(i, 42);
        const Color c = crystals[i % 4];
        l.Glow(x, ground - h * 0.5f, h * 0.9f, P::WithAlpha(c, 0.35f));
        for (int k = -1; k <= 1; ++k) {
            // Side shards stand 0.9 widths off centre. The half widths are 0.5 and 0.35, which
            // leaves a thin gap between neighbours.
            const float kx = x + k * w * 0.9f, kh = h * (k == 0 ? 1.0f : 0.6f), kw = w * (k == 0 ? 1.0f : 0.7f);
            p.Polygon({{kx - kw * 0.5f, ground},
                       {kx - kw * 0.5f, ground - kh * 0.8f},
                       {kx, ground - kh},
                       {kx + kw * 0.5f, ground - kh * 0.8f},
                       {kx + kw * 0.5f, ground}},
                      engine::Brush::Vertical(P::Shade(c, 0.45f), P::Shade(c, -0.35f)));
            p.Line(kx, ground - kh + 4, kx, ground - 4, 1.5f, P::WithAlpha(C(0xffffff), 0.5f));
        }
    }
    for (int i = 0; i < 60; ++i) {
        const float x = l.Hash(i, 43) * kWidth, y = 180 + l.Hash(i, 44) * 400;
        p.Circle(x, y, 1.0f + 1.5f * l.Hash(i, 45), P::WithAlpha(crystals[i % 4], 0.8f));
    }
    return l.Take();
}

engine::Image RegionArt::SkyIslands() {
    Landscape l(kWidth, kHeight, 808);
    l.Sky({{0.0f, C(0x3b8ff0)}, {0.5f, C(0x94cdfb)}, {0.8f, C(0xe8f6ff)}});
    l.Glow(1050, 120, 260, C(0xffffff, 0.55f));
    l.Clouds(6, 80, 200, 200, C(0xffffff, 0.8f), 1);
    P& p = l.paint();
    // `x` is the island's centre, `y` the row of its flat top and `w` its width; the rock, turf,
    // waterfall and trees all scale or hang from these.
    struct Island {
        float x, y, w;
    };
    const Island islands[] = {{250, 300, 240}, {760, 220, 180}, {1080, 380, 260}, {540, 450, 150}};
    for (int i = 0; i < 4; ++i) {
        const Island& s = islands[i];
        p.Polygon({{s.x - s.w * 0.5f, s.y},
                   {s.x + s.w * 0.5f, s.y},
                   {s.x + s.w * 0.2f, s.y + s.w * 0.45f},
                   {s.x - s.w * 0.05f, s.y + s.w * 0.62f},
                   {s.x - s.w * 0.3f, s.y + s.w * 0.35f}},
                  engine::Brush::Vertical(C(0x9c7a52), C(0x5a4232)));
        p.RoundedRect(s.x - s.w * 0.52f, s.y - 10, s.w * 1.04f, 22, 10, C(0x6cc45a));
        // Falls 260 rows while fading to nothing. The cloud banks painted later hide the lower end
        // where it reaches them.
        p.Rect(s.x + s.w * 0.3f, s.y + 8, 8, 260, engine::Brush::Vertical(C(0xdff4ff, 0.8f), C(0xdff4ff, 0.0f)));
        l.Broadleaf(s.x - s.w * 0.2f, s.y - 6, s.w * 0.45f, C(0x4ea84a), C(0x6a4a32));
        // The last and smallest island has room for just the one tree.
        if (i != 3) l.Pine(s.x + s.w * 0.12f, s.y - 6, s.w * 0.35f, C(0x2f7a45));
    }
    // The sea of clouds below: two scalloped banks, filled column by column.
    auto bank = [&l](float base, float period, int layer) {
        // Copies its numbers because the returned profile is used after this call has ended; the
        // landscape itself stays a reference.
        return [&l, base, period, layer](float x) {
            const float t = x / period + l.Noise(x, period * 3.0f, layer);
            // The root of the absolute sine makes round humps that meet in sharp notches, one hump
            // per period. The noise added to `t` above makes their widths uneven.
            return base - period * 0.45f * std::sqrt(std::fabs(std::sin(t * 3.14159f))) -
                   30.0f * l.Noise(x, 400, layer + 1);
        };
    };
    l.Ridge(bank(545, 130, 20), C(0xe6f3ff), C(0xc8dff2), 450);
    l.Ridge(bank(620, 100, 30), C(0xffffff), C(0xe4effa), 540);
    return l.Take();
}

engine::Image RegionArt::Castle() {
    Landscape l(kWidth, kHeight, 909);
    l.Sky({{0.0f, C(0x070a1e)}, {0.5f, C(0x241c48)}, {0.78f, C(0x4c2e5c)}});
    l.Stars(220, 420, C(0xfff8e6));
    l.Glow(930, 170, 240, C(0xd8d4ff, 0.4f));
    P& p = l.paint();
    p.Circle(930, 170, 64, C(0xf4f0dc));
    p.Circle(905, 150, 12, C(0xdcd6c0));
    p.Circle(950, 192, 8, C(0xdcd6c0));
    l.Clouds(4, 200, 300, 300, C(0x3a2f5c, 0.7f));
    auto hill = Hills(l, 560, 70, 380, 1);
    const Color stone = C(0x130e22);
    // The castle on the hill: keep, towers with spires, wall.
    p.Rect(420, 330, 440, 220, stone);
    // Each row holds centre column, top row and width.
    const float towers[][3] = {{400, 250, 60}, {520, 190, 70}, {640, 130, 90}, {760, 200, 70}, {880, 260, 60}};
    for (const auto& t : towers) {
        // Reaches down to row 560, the lowest the hill's skyline can be, so the hill painted
        // afterwards leaves no gap under a tower.
        p.Rect(t[0] - t[2] * 0.5f, t[1], t[2], 560 - t[1], stone);
        // Starts 2 rows inside the tower to hide the seam and overhangs it on both sides. The
        // tallest spire ends at row 13, so there is little room to raise it.
        p.Polygon({{t[0] - t[2] * 0.62f, t[1] + 2}, {t[0] + t[2] * 0.62f, t[1] + 2}, {t[0], t[1] - t[2] * 1.3f}}, stone);
        for (int w = 0; w < 3; ++w) p.RoundedRect(t[0] - 5, t[1] + 40 + w * 60, 10, 18, 4, C(0xffc65a, 0.9f));
    }
    // Battlements begin 12 rows above the wall and overlap it by 4, so they join without a line.
    for (int b = 0; b < 11; ++b) p.Rect(420 + b * 42, 318, 22, 16, stone);
    l.Ridge(hill, C(0x1a1430), C(0x0a0814), 500);
    l.Forest(Hills(l, 690, 30, 200, 2), -10, kWidth, 70, 110, C(0x07050d), true, 1);
    for (int i = 0; i < 7; ++i) {
        const float x = 180 + l.Hash(i, 50) * 900, y = 120 + l.Hash(i, 51) * 200, s = 8 + 6 * l.Hash(i, 52);
        p.Polygon({{x - s, y - s * 0.4f},
                   {x - s * 0.3f, y},
                   {x, y - s * 0.2f},
                   {x + s * 0.3f, y},
                   {x + s, y - s * 0.4f},
                   {x, y + s * 0.3f}},
                  C(0x05040a));
    }
    return l.Take();
}

engine::Image RegionArt::Abyss() {
    Landscape l(kWidth, kHeight, 1010);
    l.Sky({{0.0f, C(0x04030c)}, {0.55f, C(0x150a3a)}, {1.0f, C(0x2a0e48)}});
    l.Glow(350, 260, 380, C(0x8a3cff, 0.35f));
    l.Glow(930, 420, 420, C(0x2ad8ff, 0.25f));
    l.Glow(700, 120, 260, C(0xff4ac8, 0.2f));
    // Stars cover the full height here; the rocks painted later hide those behind them.
    l.Stars(320, kHeight, C(0xffffff));
    l.Haze(140, 220, 300, C(0x5affc8, 0.18f));
    // Fades in over rows 220 to 300, exactly where the first band fades out, so one colour passes
    // into the other.
    l.Haze(220, 300, 380, C(0x8a6aff, 0.14f));
    P& p = l.paint();
    // `x` is the centre, `y` the row of the left and right tips and `s` half the width.
    struct Rock {
        float x, y, s;
    };
    const Rock rocks[] = {{200, 470, 90}, {560, 330, 60}, {880, 520, 120}, {1150, 300, 70}, {420, 610, 50}};
    for (const Rock& r : rocks) {
        p.Polygon({{r.x - r.s, r.y},
                   {r.x - r.s * 0.5f, r.y - r.s * 0.35f},
                   {r.x + r.s * 0.4f, r.y - r.s * 0.3f},
                   {r.x + r.s, r.y},
                   {r.x + r.s * 0.3f, r.y + r.s * 0.8f},
                   {r.x - r.s * 0.2f, r.y + r.s * 0.6f}},
                  engine::Brush::Vertical(C(0x3a2a60), C(0x0c0818)));
        // Lit rims along the top edges.
        p.Line(r.x - r.s, r.y, r.x - r.s * 0.5f, r.y - r.s * 0.35f, 2.5f, C(0x9affea, 0.75f));
        // The rim lines repeat the polygon's upper corners, so a change to the rock's shape must
        // be made in both places.
        p.Line(r.x - r.s * 0.5f, r.y - r.s * 0.35f, r.x + r.s * 0.4f, r.y - r.s * 0.3f, 2.5f, C(0x9affea, 0.75f));
        p.Line(r.x + r.s * 0.4f, r.y - r.s * 0.3f, r.x + r.s, r.y, 2.5f, C(0x9affea, 0.75f));
        // Painted over the finished rock, so it tints the stone as well as the space around it.
        l.Glow(r.x, r.y, r.s * 1.2f, C(0x6affd8, 0.15f));
    }
    return l.Take();
}

}  // namespace art
