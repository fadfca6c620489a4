// A frame larger than the 1280x720 reference keeps the reference layout but is drawn at its
// own resolution: glyph edges as sharp as at 1280x720, and interface pictures painted for it.
#include "RenderFixture.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Paint.h"

using engine::Rect;
using namespace render_test;

namespace {

engine::EngineOptions OffscreenOf(int w, int h) {
    engine::EngineOptions o = Offscreen();
    o.offscreenWidth = w;
    o.offscreenHeight = h;
    return o;
}

/// What a text drawn white on black looks like in one frame: where its ink is, and how
/// wide its edges are.
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    /// Mean length, in pixels, of the runs of partly covered pixels between background and
    /// full ink along the rows through the middle of the text.
    double edgeWidth = 0.0;
    int edges = 0;
};

int Grey(Rgb c) { return (c.r + c.g + c.b) / 3; }

Ink Measure(const Shot& shot) {
    Ink ink;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (Grey(shot.At(x, y)) > 32) {
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
            }
    // The middle half of the glyphs' height, where every stroke of "lIH" runs upright.
    const int h = ink.y1 - ink.y0;
    long total = 0;
    for (int y = ink.y0 + h / 4; y <= ink.y1 - h / 4; ++y) {
        int run = 0;
        for (int x = ink.x0 - 1; x <= ink.x1 + 1; ++x) {
            const int g = Grey(shot.At(x, y));
            if (g > 25 && g < 230) {
                ++run;
            } else if (run > 0) {
                total += run;
                ++ink.edges;
                run = 0;
            }
        }
    }
    ink.edgeWidth = ink.edges ? static_cast<double>(total) / ink.edges : 0.0;
    return ink;
}

Ink DrawText(int width, int height, const std::filesystem::path& file) {
    engine::Engine e{OffscreenOf(width, height)};
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Black();
    e.renderer().AddOverlay(0, [](engine::Renderer& r) {
        r.DrawText("lIH lIH", Rect{200, 200, 400, 100}, 40, engine::Color::White(), engine::TextAlign::MiddleLeft);
    });
    e.Step();
    EXPECT_TRUE(e.renderer().Screenshot(file));
    Shot shot(file);
    EXPECT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), width);
    EXPECT_EQ(shot.height(), height);
    return Measure(shot);
}

}  // namespace

TEST_F(RenderTest, TextInALargeFrameIsDrawnForItsPixelsNotStretched) {
    const Ink small = DrawText(1280, 720, dir / "small.png");
    const Ink large = DrawText(2560, 1440, dir / "large.png");
    ASSERT_GT(small.edges, 20);
    ASSERT_GT(large.edges, 20);
    // A 1280x720 picture stretched twice would have edges twice as wide.
    EXPECT_LE(large.edgeWidth, small.edgeWidth + 0.35) << "small " << small.edgeWidth << ", large " << large.edgeWidth;
    // The layout is the reference's: the same text in the same place, twice as large.
    EXPECT_NEAR(large.x0, 2 * small.x0, 3);
    EXPECT_NEAR(large.x1, 2 * small.x1, 4);
    EXPECT_NEAR(large.y0, 2 * small.y0, 3);
    EXPECT_NEAR(large.y1, 2 * small.y1, 4);
}

TEST(OutputScale, AFrameOfAnotherShapeKeepsTheReferenceShapeAndTheHeadlessScaleIsOne) {
    engine::Engine headless{engine::EngineOptions{}};
    EXPECT_FLOAT_EQ(headless.renderer().pixelScale(), 1.0f);
    engine::Engine wide{OffscreenOf(1920, 1200)};
    EXPECT_FLOAT_EQ(wide.renderer().pixelScale(), 1.5f);
    EXPECT_EQ(wide.renderer().outputSize().x, 1920.0f);
    EXPECT_EQ(wide.renderer().outputSize().y, 1080.0f);
}

TEST(OutputScale, InterfacePicturesArePaintedForTheFrame) {
    engine::Engine e{OffscreenOf(2560, 1440)};
    engine::GameObject::Create("Camera")->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Black();
    std::vector<float> asked;
    // A checker of one-unit squares: painted at detail 2 each square is 2x2 crisp pixels;
    // a 1x picture stretched to the same size would blur every edge.
    e.assets().RegisterDetailedImage("Test/Checker", [&asked](const std::string&, float detail) {
        asked.push_back(detail);
        engine::Paint p = engine::Paint::Detailed(32, 32, detail);
        for (int y = 0; y < 32; ++y)
            for (int x = (y % 2); x < 32; x += 2) p.Rect(x, y, 1, 1, engine::Color::White());
        return p.Take();
    });
    e.renderer().AddOverlay(0, [](engine::Renderer& r) { r.DrawImage("Test/Checker", Rect{100, 100, 32, 32}); });
    e.Step();
    const auto file =
        std::filesystem::temp_directory_path() / ("quorvale_checker_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(e.renderer().Screenshot(file));
    Shot shot(file);
    std::filesystem::remove(file);
    EXPECT_NE(std::find(asked.begin(), asked.end(), 2.0f), asked.end()) << "painted at the frame's detail";
    int blurred = 0;
    for (int y = 200; y < 264; ++y)
        for (int x = 200; x < 264; ++x) {
            const int g = Grey(shot.At(x, y));
            if (g > 20 && g < 235) ++blurred;
        }
    EXPECT_EQ(blurred, 0);
    EXPECT_EQ(Grey(shot.At(200, 200)), 255) << "the first square is white and lands on the reference's place";
    EXPECT_EQ(Grey(shot.At(202, 200)), 0);
}
