/*
 * Checks the Paint drawing calls by reading back pixels. Where the geometry gives an exact answer
 * a single pixel is compared; where edges are antialiased, alpha is summed over the picture and
 * set against the shape's area. Pixel (x, y) stands for the unit square that starts at that point,
 * so its centre lies at x + 0.5, y + 0.5, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Paint.h"

using engine::Brush;
using engine::Color;
using engine::Paint;

namespace {
// The four helpers split 0xAARRGGBB into channels from 0 to 255. They return int so that
// comparisons and differences are signed.
int A(std::uint32_t p) { return static_cast<int>(p >> 24); }
int R(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
int G(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
int B(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
}  // namespace

TEST(PaintFill, RectCoversExactlyItsPixelsAndSharesEdgePixelsByArea) {
    Paint p(10, 10);
    p.Rect(2, 3, 4, 2, Color::White());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // The far edges are exclusive: x runs 2 to 5 and y 3 to 4, which makes 8 pixels.
            bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(A(p.image().At(x, y)), inside ? 255 : 0) << x << "," << y;
        }
    Paint half(4, 1);
    // Spans x from 0.5 to 2.5, so the outer pixels are half covered: 0.5 * 255 = 127.5, rounded to
    // 128.
    half.Rect(0.5f, 0, 2, 1, Color::White());
    EXPECT_EQ(A(half.image().At(0, 0)), 128);
    EXPECT_EQ(A(half.image().At(1, 0)), 255);
    EXPECT_EQ(A(half.image().At(2, 0)), 128);
}

TEST(PaintFill, CircleHasFullInsideAndAntialiasedEdge) {
    Paint p(40, 40);
    p.Circle(20, 20, 10, Paint::Rgb(0xFF0000));
    const auto& img = p.image();
    EXPECT_EQ(img.At(20, 20), 0xFFFF0000u);
    EXPECT_EQ(A(img.At(20, 5)), 0) << "outside";
    int partial = 0, covered = 0;
    for (std::uint32_t px : img.pixels) {
        partial += A(px) > 0 && A(px) < 255;
        covered += A(px);
    }
    EXPECT_GT(partial, 20) << "the rim is antialiased";
    EXPECT_NEAR(covered / 255.0, 3.14159 * 100, 3.0) << "total coverage is the disc's area";
    // Symmetric about the centre.
    EXPECT_EQ(img.At(11, 17), img.At(28, 22));
}

TEST(PaintFill, EllipseRoundedRectAndPolygonCoverTheirAreas) {
    struct Case {
        const char* what;
        void (*draw)(Paint&);
        double area;
    };
    // Areas come from formulas: a rounded rect loses (4 - pi) * r * r at its corners, here about
    // 31 of 800, and the line gains two round caps of radius 2, together one disc of 4 * pi.
    const Case cases[] = {
        {"ellipse", [](Paint& p) { p.Ellipse(32, 32, 20, 10, Color::White()); }, 3.14159 * 200},
        {"rounded rect", [](Paint& p) { p.RoundedRect(10, 10, 40, 20, 6, Color::White()); }, 800 - (4 - 3.14159) * 36},
        {"triangle",
         [](Paint& p) {
             p.Polygon({{10, 50}, {50, 50}, {30, 10}}, Color::White());
         },
         800},
        {"line", [](Paint& p) { p.Line(10, 32, 50, 32, 4, Color::White()); }, 160 + 3.14159 * 4},
    };
    for (const Case& c : cases) {
        Paint p(64, 64);
        c.draw(p);
        double covered = 0;
        for (std::uint32_t px : p.image().pixels) covered += A(px) / 255.0;
        EXPECT_NEAR(covered, c.area, c.area * 0.02) << c.what;
    }
}

TEST(PaintFill, VerticalGradientRunsTopToBottom) {
    Paint p(4, 11);
    p.VerticalGradient(0, 0, 4, 11, Color::Black(), Color::White());
    // Colour is taken at the row's centre: row 0 gives 0.5 / 11 * 255, about 12, row 5 is exactly
    // halfway, and row 10 gives about 243.
    EXPECT_LT(R(p.image().At(0, 0)), 20);
    EXPECT_NEAR(R(p.image().At(0, 5)), 128, 2);
    EXPECT_GT(R(p.image().At(0, 10)), 235);
    for (int y = 1; y < 11; ++y) EXPECT_GT(R(p.image().At(2, y)), R(p.image().At(2, y - 1)));
    // A fixed-range brush gives the same colour at the same height in different shapes.
    Paint q(20, 20);
    Brush sky = Brush::Vertical(Color::Black(), Color::White(), 0, 20);
    // Row 10 has its centre at 10.5, so both circles take 10.5 / 20 of the range. Stretched to
    // each circle's own height, the brush would give 0.56 and 0.63 instead.
    q.Circle(5, 10, 4, sky).Circle(15, 10, 2, sky);
    EXPECT_EQ(q.image().At(5, 10), q.image().At(15, 10));
}

TEST(PaintBlend, StraightAlphaOver) {
    Paint p(1, 1, Paint::Rgb(0x0000FF));
    p.Blend(0, 0, Paint::Rgb(0xFF0000, 0.5f));
    auto px = p.image().At(0, 0);
    EXPECT_EQ(A(px), 255);
    EXPECT_NEAR(R(px), 128, 1);
    EXPECT_NEAR(B(px), 127, 1);

    // Half over nothing keeps the colour and halves the alpha (no darkening).
    Paint clear(1, 1);
    // The mixed colour is divided by the resulting alpha, so the empty background contributes
    // nothing to it.
    clear.Blend(0, 0, Paint::Rgb(0xFF8000, 0.5f));
    px = clear.image().At(0, 0);
    EXPECT_NEAR(A(px), 128, 1);
    EXPECT_EQ(R(px), 255);
    EXPECT_EQ(G(px), 128);
    clear.Blend(5, 5, Color::White());  // outside: ignored
}

TEST(PaintOutline, ShapeOutlineLiesInsideTheEdge) {
    Paint p(20, 20);
    p.RectOutline(2, 2, 16, 16, 2, Color::White());
    // The band grows inwards from x = 2 and covers columns 2 and 3. Row 10 is far from the top and
    // bottom bands, so only the left one matters.
    EXPECT_EQ(A(p.image().At(2, 10)), 255);
    EXPECT_EQ(A(p.image().At(3, 10)), 255);
    EXPECT_EQ(A(p.image().At(4, 10)), 0) << "inside the band";
    EXPECT_EQ(A(p.image().At(1, 10)), 0) << "outside the shape";

    Paint ring(40, 40);
    ring.CircleOutline(20, 20, 10, 3, Color::White());
    EXPECT_EQ(A(ring.image().At(20, 20)), 0);
    // The ring spans radii 7 to 10. This pixel's centre is about 8.5 from the middle, while the
    // one at y = 8 is 11.5 away.
    EXPECT_EQ(A(ring.image().At(20, 11)), 255);
    EXPECT_EQ(A(ring.image().At(20, 8)), 0);
}

TEST(PaintOutline, SilhouetteOutlineGoesBehindAndAround) {
    Paint p(20, 20);
    // The square fills columns 8 to 11, so a thickness of 2 reaches columns 7 and 6.
    p.Rect(8, 8, 4, 4, Paint::Rgb(0xFF0000)).Outline(Color::Black(), 2);
    const auto& img = p.image();
    EXPECT_EQ(img.At(9, 9), 0xFFFF0000u) << "the picture stays on top";
    EXPECT_EQ(img.At(6, 9), 0xFF000000u) << "two pixels out";
    EXPECT_EQ(img.At(7, 9), 0xFF000000u);
    EXPECT_EQ(A(img.At(4, 9)), 0) << "beyond the thickness";
    EXPECT_EQ(A(img.At(0, 0)), 0);
}

TEST(PaintCompose, DrawBlendsAnotherPictureAndClips) {
    Paint stamp(2, 2, Paint::Rgb(0x00FF00));
    Paint p(3, 3, Paint::Rgb(0x000000));
    // Just the stamp's top-left pixel lands on the 3x3 picture; the other three fall outside and
    // must be dropped.
    p.Draw(stamp.image(), 2, 2, 0.5f);
    EXPECT_NEAR(G(p.image().At(2, 2)), 128, 1);
    EXPECT_EQ(p.image().At(1, 1), 0xFF000000u);
}
