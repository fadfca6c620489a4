/*
 * Paints the title screen's dawn valley and a strip of grassy ground, and registers both by asset
 * name. Each picture uses a Landscape for skies, ridges, woods and hashed scatter, and draws its
 * finer shapes directly on the same canvas. Layers go down from far to near, so each one hides the
 * foot of what stands behind it.
 */
#include "art/world/TitleArt.h"

#include <cmath>

#include "art/world/Landscape.h"
#include "engine/assets/AssetRegistry.h"

namespace art {
namespace {

using engine::Color;
using P = engine::Paint;

Color C(std::uint32_t rgb, float a = 1.0f) { return P::Rgb(rgb, a); }

}  // namespace

void TitleArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Title/Background", [](const std::string&) { return Background(); });
    assets.RegisterImage("Map/Ground", [](const std::string&) { return Ground(); });
}

engine::Image TitleArt::Background() {
    Landscape l(1280, 720, 7);
    P& p = l.paint();
    l.Sky({{0.0f, C(0x1b2a66)}, {0.32f, C(0x4a4a9a)}, {0.52f, C(0xc2729a)}, {0.66f, C(0xffb07a)}, {0.74f, C(0xffe2a4)}});
    l.Stars(90, 200, C(0xffffff, 0.8f));
    // The sun rising behind the far range.
    l.Glow(640, 500, 520, C(0xffd9a0, 0.55f));
    // Both glows and the sun's disc share the centre (640, 500); move all three together.
    l.Glow(640, 500, 200, C(0xfff2c8, 0.7f));
    p.Circle(640, 500, 80, C(0xfff6dc));
    l.Clouds(5, 250, 380, 280, C(0xffc4a8, 0.55f), 1);
    l.Ridge(
        [&l](float x) {
            // Folds the noise so that its middle values become crests: 0.5 gives the full 150 px
            // rise, to y 355, while 0 and 1 give none. Squaring narrows the peaks, as half a rise
            // counts for only a quarter.
            const float n = l.Fractal(x, 360, 1, 5);
            const float ridged = 1.0f - std::fabs(2.0f * n - 1.0f);
            return 505.0f - 150.0f * ridged * ridged;
        },
        C(0x8f7ab8), C(0xb49ac6), 360);
    l.Haze(440, 500, 560, C(0xffd6b0, 0.45f));
    // The far hill with its castle, right of the centre.
    auto hill = [&l](float x) {
        // A bell-shaped rise centred on x 930: 70 px there, about 26 px at 190 px to either side,
        // with a little noise on top. Smaller y is higher.
        return 540.0f - 70.0f * std::exp(-std::pow((x - 930.0f) / 190.0f, 2.0f)) - 18.0f * l.Noise(x, 160, 2);
    };
    const Color castle = C(0x4a3a6e);
    p.Rect(872, 416, 116, 60, castle);
    // Each row is a tower's centre x, its top y and its width.
    const float towers[][3] = {{870, 396, 22}, {905, 366, 26}, {940, 340, 32}, {975, 372, 26}, {1000, 400, 20}};
    for (const auto& t : towers) {
        p.Rect(t[0] - t[2] * 0.5f, t[1], t[2], 480 - t[1], castle);
        // The roof is wider than the tower and overlaps it by 1 px to close the seam. Its height
        // is 1.4 widths: the middle tower, 32 wide with its top at 340, peaks near y 295, where
        // the flagpole starts.
        p.Polygon({{t[0] - t[2] * 0.65f, t[1] + 1}, {t[0] + t[2] * 0.65f, t[1] + 1}, {t[0], t[1] - t[2] * 1.4f}}, castle);
        p.RoundedRect(t[0] - 2.5f, t[1] + 14, 5, 9, 2, C(0xffd27a, 0.9f));
    }
    p.Line(940, 295, 940, 280, 1.5f, castle);
    p.Polygon({{940, 280}, {956, 285}, {940, 290}}, C(0xe8505a));
    // Painted after the castle so that the slope covers the foot of its walls.
    l.Ridge(hill, C(0x5a4a7e), C(0x6a5488), 470);
    // Nearer woods and the dark foreground the start control sits over.
    auto mid = [&l](float x) { return 590.0f - 60.0f * l.Fractal(x, 280, 3); };
    // The same curve shapes the ridge and places the trees, so the wood follows the hill.
    l.Ridge(mid, C(0x3c3866), C(0x2e2a52), 540);
    l.Forest(mid, -10, 1290, 22, 60, C(0x2e2a54), true, 1);
    auto near = [&l](float x) { return 660.0f - 50.0f * l.Fractal(x, 220, 4); };
    l.Ridge(near, C(0x221e40), C(0x12102a), 610);
    // The near trees stand only left of x 380 and right of x 900, keeping the middle open.
    l.Forest(near, -10, 380, 40, 120, C(0x1a1733), true, 2);
    l.Forest(near, 900, 1290, 40, 120, C(0x1a1733), true, 3);
    // A few birds over the valley.
    for (int i = 0; i < 6; ++i) {
        const float x = 300 + l.Hash(i, 60) * 500, y = 300 + l.Hash(i, 61) * 110, s = 6 + 5 * l.Hash(i, 62);
        // Two strokes meet at the bird's body, with the wing tips higher, making a shallow V.
        p.Line(x - s, y - s * 0.4f, x, y, 1.6f, C(0x2a2040, 0.8f));
        p.Line(x, y, x + s, y - s * 0.4f, 1.6f, C(0x2a2040, 0.8f));
    }
    return l.Take();
}

engine::Image TitleArt::Ground() {
    Landscape l(1280, 64, 11);
    P& p = l.paint();
    // Begins at y 8, beneath the 14 px grass band painted later, so the two overlap.
    p.Rect(0, 8, 1280, 56, engine::Brush::Vertical(C(0x8a5a36), C(0x4a2e1c)));
    for (int i = 0; i < 70; ++i) {
        const float x = l.Hash(i, 1) * 1280, y = 26 + l.Hash(i, 2) * 34, r = 2 + 4 * l.Hash(i, 3);
        p.Ellipse(x, y, r * 1.4f, r, C(0x6e4428, 0.9f));
        p.Ellipse(x - r * 0.3f, y - r * 0.3f, r * 0.6f, r * 0.4f, C(0xa87850, 0.6f));
    }
    p.Rect(0, 0, 1280, 14, engine::Brush::Vertical(C(0x7fd05a), C(0x4f9a36)));
    for (int x = 0; x < 1280; x += 6) {
        const float h = 4 + 7 * l.Hash(x, 4);
        // Blades point down from y 13 over the earth. Each is 6 px wide at the root, the same as
        // the step, so the fringe has no gaps.
        p.Polygon({{x - 3.0f, 13.0f}, {x + 3.0f, 13.0f}, {x + 1.5f * (l.Hash(x, 5) - 0.5f) * 4, 13.0f + h}}, C(0x4f9a36));
    }
    p.Line(0, 1, 1280, 1, 2, C(0xb4ec8a, 0.7f));
    // No scale or pivot is set here, so the image keeps its defaults, unlike the temple's ground.
    engine::Image image = p.Take();
    return image;
}

}  // namespace art
