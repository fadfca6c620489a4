// Interface drawing in reference pixels: rectangles, pictures with fill amount, clipping,
// overlay order, screenshots.
#include "RenderFixture.h"

using engine::Color;
using engine::Rect;
using namespace render_test;

// Draws rectangles, pictures and clips from overlay callbacks and compares the resulting pixels
// with exact bounds. A test registers its overlay first; Frame then runs one engine step, which
// calls the overlay, and reads the screenshot back. The offscreen frame has the reference size, so
// a drawing coordinate is also a pixel coordinate. Areas are half-open: a rectangle at 100 that is
// 50 wide covers 100 to 149. The last two tests use engines of their own to check when a
// screenshot is refused.
TEST_F(RenderTest, FillRectAndOutlineCoverExactlyTheirPixels) {
    engine.renderer().AddOverlay(0, [](engine::Renderer& r) {
        r.FillRect({100, 100, 50, 40}, Color::White());
        r.DrawRectOutline({300, 100, 60, 60}, {1, 0, 0, 1}, 3);
    });
    auto shot = Frame();
    EXPECT_EQ(shot->CountDifferent(100, 100, 150, 140, kWhite), 0);
    EXPECT_TRUE(shot->At(99, 100).Near(kBlack));
    // Column 150 is the first one past the right edge, as row 140 below is the first past the
    // bottom.
    EXPECT_TRUE(shot->At(150, 139).Near(kBlack));
    EXPECT_TRUE(shot->At(100, 140).Near(kBlack));
    EXPECT_TRUE(shot->At(300, 130).Near(kRed));
    EXPECT_TRUE(shot->At(302, 130).Near(kRed));
    EXPECT_TRUE(shot->At(303, 130).Near(kBlack)) << "outline is 3 px thick";
    EXPECT_TRUE(shot->At(330, 130).Near(kBlack)) << "outline is hollow";
    // The outline lies inside its rectangle: 300 + 60 puts the last red column at 359.
    EXPECT_TRUE(shot->At(359, 159).Near(kRed));
}

struct FillCase {
    const char* what;
    float fill;
    bool horizontal;
    // The drawn part of the 200x100 rect at (100, 100).
    int x0, y0, x1, y1;
};

// Runs the fixture once for each row of the table below, each time with a fresh engine and
// picture.
class ImageFill : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, FillAmountCutsThePicture) {
    const FillCase& c = GetParam();
    // Stretched from 64x64: exercises the resized copy as well.
    Picture("Test/Red", 64, 64, 0xFFFF0000u);
    engine.renderer().AddOverlay(0, [&](engine::Renderer& r) {
        r.DrawImage("Test/Red", {100, 100, 200, 100}, Color::White(), c.fill, c.horizontal);
    });
    auto shot = Frame();
    // The empty case has no area that should be red; the count below still checks that it drew
    // nothing.
    if (c.x1 > c.x0) {
        EXPECT_EQ(shot->CountDifferent(c.x0, c.y0, c.x1, c.y1, kRed), 0) << c.what;
    }
    // Counts non-black pixels over the whole target. For left_quarter that must be 50 * 100 =
    // 5000, and as the check above found those pixels red, none can lie outside the cut.
    const int drawn = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(shot->CountDifferent(100, 100, 300, 200, kBlack), drawn) << c.what << ": nothing drawn beyond the cut";
}

// Horizontal fill keeps the left part and vertical fill the bottom part, so half of 100 rows
// leaves 150 to 199. The labels double as test names and may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFill,
                         ::testing::Values(FillCase{"full", 1.0f, true, 100, 100, 300, 200},
                                           FillCase{"left_quarter", 0.25f, true, 100, 100, 150, 200},
                                           FillCase{"bottom_half", 0.5f, false, 100, 150, 300, 200},
                                           FillCase{"empty", 0.0f, true, 0, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RenderTest, TintedImageMultipliesItsColour) {
    Picture("Test/White", 64, 64, 0xFFFFFFFFu);
    engine.renderer().AddOverlay(0, [](engine::Renderer& r) {
        // White times the blue tint leaves pure blue.
        r.DrawImage("Test/White", {0, 0, 64, 64}, {0, 0, 1, 1});
    });
    EXPECT_TRUE(Frame()->At(32, 32).Near(kBlue));
}

TEST_F(RenderTest, ClipsNestAndIntersect) {
    engine.renderer().AddOverlay(0, [](engine::Renderer& r) {
        r.PushClip({100, 100, 200, 200});
        r.PushClip({200, 50, 200, 100});  // intersection: [200, 300) x [100, 150)
        r.FillRect({0, 0, 1280, 720}, Color::White());
        // Drops the inner clip only; the outer one applies again to the red bar.
        r.PopClip();
        r.FillRect({0, 280, 1280, 10}, {1, 0, 0, 1});  // only the outer clip: [100, 300)
        r.PopClip();
    });
    auto shot = Frame();
    EXPECT_EQ(shot->CountDifferent(200, 100, 300, 150, kWhite), 0);
    EXPECT_EQ(shot->CountDifferent(0, 0, 1280, 100, kBlack), 0);
    // The outer clip alone would let white through down to y = 299, so black rows from 150 show
    // that the inner clip cut it.
    EXPECT_EQ(shot->CountDifferent(0, 150, 1280, 280, kBlack), 0);
    EXPECT_EQ(shot->CountDifferent(100, 280, 300, 290, kRed), 0);
    EXPECT_TRUE(shot->At(99, 285).Near(kBlack));
    EXPECT_TRUE(shot->At(300, 285).Near(kBlack));
}

TEST_F(RenderTest, OverlaysRunByOrderAfterTheWorldAndCanBeRemoved) {
    std::vector<int> calls;
    engine::Renderer& r = engine.renderer();
    r.AddOverlay(10, [&](engine::Renderer& rr) {
        calls.push_back(10);
        rr.FillRect({0, 0, 100, 100}, {0, 0, 1, 1});
    });
    // The returned id is what RemoveOverlay takes later. This overlay is added second but has the
    // lowest order, so it has to run first.
    const int lower = r.AddOverlay(-5, [&](engine::Renderer& rr) {
        calls.push_back(-5);
        rr.FillRect({0, 0, 100, 100}, {1, 0, 0, 1});
    });
    // Has the same order as the first overlay, and 11 is just its mark in the list: equal orders
    // run in the order they were added. It draws nothing, so the blue stays visible.
    r.AddOverlay(10, [&](engine::Renderer&) { calls.push_back(11); });
    auto shot = Frame();
    EXPECT_EQ(calls, (std::vector<int>{-5, 10, 11}));
    EXPECT_TRUE(shot->At(50, 50).Near(kBlue)) << "the higher order draws last";
    r.RemoveOverlay(lower);
    // Overlays run again on each frame, so the first frame's entries are cleared before the second
    // is checked.
    calls.clear();
    engine.Step();
    EXPECT_EQ(calls, (std::vector<int>{10, 11}));
}

TEST_F(RenderTest, BackgroundIsTheMainCamerasColour) {
    camera->backgroundColor = Color::Bytes(10, 200, 30);
    EXPECT_TRUE(Frame()->At(5, 5).Near({10, 200, 30}));
}

TEST(RenderModes, HeadlessDrawsNothingAndScreenshotSaysSo) {
    engine::Engine headless{engine::EngineOptions{}};
    EXPECT_FALSE(headless.renderer().drawing());
    headless.Step();
    const auto file = std::filesystem::temp_directory_path() / "quorvale_render_headless.png";
    // A file left by an earlier run would make the last check fail.
    std::filesystem::remove(file);
    EXPECT_FALSE(headless.renderer().Screenshot(file));
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(RenderModes, ScreenshotBeforeAnyFrameFails) {
    engine::Engine offscreen{Offscreen()};
    // No step has run, so there is no frame to save, even though this engine does draw.
    EXPECT_FALSE(offscreen.renderer().Screenshot(std::filesystem::temp_directory_path() / "quorvale_none.png"));
}
