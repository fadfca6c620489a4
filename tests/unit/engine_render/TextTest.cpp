// Texts: measuring (also headless), drawing Korean and English, wrapping and alignment.
#include "RenderFixture.h"

#include "engine/render/WorldText.h"

using engine::Rect;
using engine::TextAlign;
using namespace render_test;

namespace {
// The callback is kept and run while later frames are drawn, not here. The tests pass lambdas that
// capture locals by reference, so frames may be drawn only while those locals still exist.
int Overlay(engine::Engine& e, std::function<void(engine::Renderer&)> draw) {
    return e.renderer().AddOverlay(0, std::move(draw));
}
}  // namespace

struct MeasureCase {
    const char* text;
};

class TextMeasuring : public ::testing::TestWithParam<MeasureCase> {};

// An engine with default options draws nothing, yet layout code still needs text sizes from it.
// The factor 1.6 instead of 2 leaves room for glyph sizes that do not grow exactly in step with
// the font size.
TEST_P(TextMeasuring, KoreanAndEnglishHaveASizeEvenHeadless) {
    engine::Engine headless{engine::EngineOptions{}};
    engine::Renderer& r = headless.renderer();
    EXPECT_FALSE(r.drawing());
    const engine::Vec2 small = r.MeasureText(GetParam().text, 20);
    const engine::Vec2 big = r.MeasureText(GetParam().text, 40);
    EXPECT_GT(small.x, 0.0f);
    EXPECT_GT(small.y, 0.0f);
    EXPECT_GT(big.x, small.x * 1.6f) << "twice the size is about twice as wide";
    EXPECT_GT(big.y, small.y * 1.6f);
}

// The cases are named by index, because the texts hold spaces, Hangul and symbols that GoogleTest
// does not accept in names.
INSTANTIATE_TEST_SUITE_P(Cases, TextMeasuring,
                         ::testing::Values(MeasureCase{"게임시작"}, MeasureCase{"Start Game"},
                                           MeasureCase{"레벨 12 Lv"}, MeasureCase{"→ ★"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TextMeasure, EmptyTextHasNoSizeAndLongerTextIsWider) {
    engine::Engine headless{engine::EngineOptions{}};
    engine::Renderer& r = headless.renderer();
    EXPECT_EQ(r.MeasureText("", 24).x, 0.0f);
    EXPECT_GT(r.MeasureText("게임시작하기", 24).x, r.MeasureText("게임", 24).x);
    engine::TextStyle outlined;
    outlined.outline = 2;
    // An outline of 2 adds 2 px on the left and 2 on the right, hence 4. The comparison with size
    // 24 holds only while that is the default size of a TextStyle, so changing the default breaks
    // this line.
    EXPECT_FLOAT_EQ(r.MeasureText("abc", outlined).x, r.MeasureText("abc", 24).x + 4.0f);
}

TEST_F(RenderTest, KoreanTextDrawsInsideItsRect) {
    // The rect is x, y, width, height and so covers x 400 to 879 and y 300 to 419. The regions
    // counted below use exclusive ends: 880 and 420.
    const Rect box{400, 300, 480, 120};
    Overlay(engine, [&](engine::Renderer& r) { r.DrawText("게임시작", box, 48, engine::Color::White()); });
    auto shot = Frame();
    EXPECT_GT(shot->CountDifferent(400, 300, 880, 420, kBlack), 300) << "the glyphs are drawn";
    EXPECT_EQ(shot->CountDifferent(0, 0, 1280, 300, kBlack), 0) << "nothing above the rect";
    EXPECT_EQ(shot->CountDifferent(0, 420, 1280, 720, kBlack), 0) << "nothing below the rect";
    EXPECT_EQ(engine.renderer().stats().textBuilds, 1u);
    engine.Step();
    EXPECT_EQ(engine.renderer().stats().textBuilds, 1u) << "the same text is drawn from the cache";
    EXPECT_GE(engine.renderer().stats().textHits, 1u);
}

// Each text has its own region, so a script whose glyphs are missing cannot hide behind the ink of
// the other. The threshold of 150 pixels asks for more than a few stray marks.
TEST_F(RenderTest, KoreanAndLatinGlyphsBothDraw) {
    // Two texts of the same size; each must leave ink (no empty fallback).
    Overlay(engine, [&](engine::Renderer& r) {
        r.DrawText("시작", Rect{100, 100, 300, 80}, 40, engine::Color::White(), TextAlign::MiddleLeft);
        r.DrawText("Start ★", Rect{100, 300, 300, 80}, 40, engine::Color::White(), TextAlign::MiddleLeft);
    });
    auto shot = Frame();
    EXPECT_GT(shot->CountDifferent(100, 100, 400, 180, kBlack), 150);
    EXPECT_GT(shot->CountDifferent(100, 300, 400, 380, kBlack), 150);
}

// Only corner alignments fit this table: centred text would straddle a middle line and leave ink
// in both halves.
struct AlignCase {
    TextAlign align;
    bool left, right, top, bottom;  // which half holds the ink
};

class TextAlignment : public RenderTest, public ::testing::WithParamInterface<AlignCase> {};

// The box runs to x = 1000 and y = 500, so its halves meet at x = 600 and y = 350. Each flag is
// compared both ways: ink in a half that should be empty fails as well as missing ink.
TEST_P(TextAlignment, PlacesTheTextInItsRect) {
    const AlignCase& c = GetParam();
    const Rect box{200, 200, 800, 300};
    Overlay(engine, [&](engine::Renderer& r) { r.DrawText("Go", box, 40, engine::Color::White(), c.align); });
    auto shot = Frame();
    const int leftInk = shot->CountDifferent(200, 200, 600, 500, kBlack);
    const int rightInk = shot->CountDifferent(600, 200, 1000, 500, kBlack);
    const int topInk = shot->CountDifferent(200, 200, 1000, 350, kBlack);
    const int bottomInk = shot->CountDifferent(200, 350, 1000, 500, kBlack);
    EXPECT_EQ(leftInk > 0, c.left);
    EXPECT_EQ(rightInk > 0, c.right);
    EXPECT_EQ(topInk > 0, c.top);
    EXPECT_EQ(bottomInk > 0, c.bottom);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignment,
                         ::testing::Values(AlignCase{TextAlign::UpperLeft, true, false, true, false},
                                           AlignCase{TextAlign::LowerRight, false, true, false, true},
                                           AlignCase{TextAlign::UpperRight, false, true, true, false},
                                           AlignCase{TextAlign::LowerLeft, true, false, false, true}));

TEST_F(RenderTest, LongTextWrapsAtTheRectWidth) {
    const std::string text = "가나다라 마바사아 자차카타 파하가나 다라마바";
    const engine::Vec2 line = engine.renderer().MeasureText(text, 30);
    // Without this the test would prove nothing: text that fits in the 300 px box on one line has
    // no need to wrap.
    ASSERT_GT(line.x, 300.0f);
    const Rect box{100, 100, 300, 400};
    Overlay(engine,
            [&](engine::Renderer& r) { r.DrawText(text, box, 30, engine::Color::White(), TextAlign::UpperLeft); });
    auto shot = Frame();
    EXPECT_EQ(shot->CountDifferent(400, 0, 1280, 720, kBlack), 0) << "no line runs past the rect";
    // UpperLeft puts the first line at the top of the box, so counting starts one measured line
    // height further down. Ink there must come from a second line, not from the first.
    EXPECT_GT(shot->CountDifferent(100, 100 + static_cast<int>(line.y), 400, 500, kBlack), 0)
        << "the rest went to further lines";
}

TEST_F(RenderTest, WorldTextDrawsAtItsPositionAndFades) {
    auto* o = engine::GameObject::Create("Damage");
    o->transform().SetPosition({-3, 1});  // screen (340, 260)
    auto* t = o->AddComponent<engine::WorldText>();
    t->text = "1,234";
    t->fontSize = 30;
    t->color = {1, 0.8f, 0, 1};
    t->outline = 2;
    auto shot = Frame();
    EXPECT_GT(shot->CountDifferent(280, 230, 400, 290, kBlack), 100);
    EXPECT_EQ(shot->CountDifferent(420, 0, 1280, 720, kBlack), 0);
    // Taken after the first frame, so the text's own build is already counted and any rise must
    // come from the change of alpha.
    const std::uint64_t builds = engine.renderer().stats().textBuilds;
    t->color.a = 0.5f;
    auto faded = Frame();
    EXPECT_EQ(engine.renderer().stats().textBuilds, builds) << "fading reuses the text's texture";
    int brighter = 0, dimmer = 0;
    for (int y = 230; y < 290; ++y)
        for (int x = 280; x < 400; ++x) {
            // The background is black and the text colour has full red, so halving alpha can only
            // lower the red channel. The extra 1 in the next check allows for rounding; more than
            // 50 dimmer pixels show that the fade really happened.
            if (faded->At(x, y).r < shot->At(x, y).r) ++dimmer;
            if (faded->At(x, y).r > shot->At(x, y).r + 1) ++brighter;
        }
    EXPECT_GT(dimmer, 50);
    EXPECT_EQ(brighter, 0);
}
