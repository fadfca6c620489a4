#pragma once
// A canvas for drawing pictures in code: the game's art generators paint characters,
// monsters, icons and backgrounds with it. Shapes have antialiased edges (coverage from
// the exact distance to the edge) and blend over what is already there with straight
// alpha. Calls chain:
//
//   Image icon = Paint(64, 64)
//       .RoundedRect(4, 4, 56, 56, 10, Brush::Vertical(Paint::Rgb(0x6fb3ff), Paint::Rgb(0x2a5caa)))
//       .RoundedRectOutline(4, 4, 56, 56, 10, 3, Paint::Rgb(0x16305a))
//       .Circle(32, 30, 12, Color::White())
//       .Take();
//
// Coordinates are pixels of the picture, origin at the top-left corner, y downwards;
// pixel (i, j) covers the square [i, i+1) x [j, j+1), so Rect(0, 0, w, h) covers w x h
// pixels exactly. Outlines lie inside the shape's edge, so an outlined shape keeps its size.
//
// A detailed canvas (`Paint::Detailed(64, 64, 2)`) keeps those coordinates but paints
// `detail` picture pixels for each of them: the same drawing calls make a sharper copy of
// the picture for a screen that shows it larger (the interface of a 2560x1440 window).
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/Math.h"
#include "engine/assets/Image.h"

namespace engine {

/// What a shape is filled with: one colour, or a vertical gradient from `top` at y = y0 to
/// `bottom` at y = y1 (picture pixels; with y0 == y1 the shape's own top and bottom).
struct Brush {
    Color top = Color::White();
    Color bottom = Color::White();
    float y0 = 0.0f, y1 = 0.0f;
    bool gradient = false;

    Brush() = default;
    /// A solid colour (implicit, so every shape takes a plain Color too).
    Brush(Color color) : top(color), bottom(color) {}
    /// Top-to-bottom gradient over the shape being drawn.
    static Brush Vertical(Color top, Color bottom);
    /// Top-to-bottom gradient from y0 to y1 (pixels), the same for every shape it fills.
    static Brush Vertical(Color top, Color bottom, float y0, float y1);
};

/// Draws shapes into an Image.
class Paint {
public:
    /// A new picture of `width` x `height` pixels filled with `background` (transparent).
    Paint(int width, int height, Color background = Color::Clear());
    /// Draws onto an existing picture.
    explicit Paint(Image image);
    /// A canvas of `width` x `height` drawing units painted with `detail` pixels a unit
    /// (1 to 8; the picture is that much larger and its pixels-per-unit rise with it, so
    /// it shows at the same size as a sprite).
    static Paint Detailed(int width, int height, float detail, Color background = Color::Clear());

    /// Size in pixels of the picture.
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    /// Picture pixels per drawing unit (1 unless made by Detailed).
    float detail() const { return scale_; }
    Image& image() { return image_; }
    const Image& image() const { return image_; }
    /// Hands the picture over (the canvas is empty afterwards).
    Image Take() { return std::move(image_); }

    // --- whole picture ------------------------------------------------------------------

    /// Sets every pixel to `color` (no blending).
    Paint& Fill(Color color);
    /// Blends one pixel (whole picture pixels, whatever the detail; outside does nothing).
    Paint& Blend(int x, int y, Color color);
    /// Draws `source` (pixels as they are) with its top-left corner at (x, y) in drawing
    /// units, blended, its alpha times `alpha`.
    Paint& Draw(const Image& source, int x, int y, float alpha = 1.0f);
    /// Draws `color` behind the picture wherever it lies within `thickness` units of a
    /// visible pixel: an outline around the silhouette (characters, icons).
    Paint& Outline(Color color, float thickness = 1.0f);

    // --- filled shapes -------------------------------------------------------------------

    Paint& Rect(float x, float y, float w, float h, const Brush& brush);
    /// Shorthand for a rectangle filled with a vertical gradient.
    Paint& VerticalGradient(float x, float y, float w, float h, Color top, Color bottom);
    /// Rectangle with corners rounded by `radius` pixels (clamped to half the shorter side).
    Paint& RoundedRect(float x, float y, float w, float h, float radius, const Brush& brush);
    Paint& Circle(float cx, float cy, float radius, const Brush& brush);
    /// Ellipse with radii `rx` and `ry` around its centre.
    Paint& Ellipse(float cx, float cy, float rx, float ry, const Brush& brush);
    /// Line `thickness` pixels wide with round ends.
    Paint& Line(float x0, float y0, float x1, float y1, float thickness, const Brush& brush);
    /// Polygon through `points` (any shape; crossing edges fill by the even-odd rule).
    Paint& Polygon(const std::vector<Vec2>& points, const Brush& brush);
    Paint& Polygon(std::initializer_list<Vec2> points, const Brush& brush) {
        return Polygon(std::vector<Vec2>(points), brush);
    }

    // --- outlines, `thickness` pixels inside the shape's edge ---------------------------

    Paint& RectOutline(float x, float y, float w, float h, float thickness, const Brush& brush);
    Paint& RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness, const Brush& brush);
    Paint& CircleOutline(float cx, float cy, float radius, float thickness, const Brush& brush);
    Paint& EllipseOutline(float cx, float cy, float rx, float ry, float thickness, const Brush& brush);
    Paint& PolygonOutline(const std::vector<Vec2>& points, float thickness, const Brush& brush);

    // --- colour helpers ------------------------------------------------------------------

    /// Colour from 0xRRGGBB, as art tools write it.
    static Color Rgb(std::uint32_t rgb, float alpha = 1.0f);
    /// Straight mix: `t` 0 gives a, 1 gives b (alpha mixes too).
    static Color Mix(Color a, Color b, float t);
    /// Lighter towards white for `amount` > 0, darker towards black for < 0 (-1..1).
    static Color Shade(Color color, float amount);
    /// `color` with its alpha replaced.
    static Color WithAlpha(Color color, float alpha);

private:
    struct Box {
        int x0, y0, x1, y1;  // pixel rows and columns to visit, half-open
    };
    /// Pixels that a shape spanning [left, right) x [top, bottom) can touch, clipped to the picture.
    Box Bounds(float left, float top, float right, float bottom) const;
    /// Visits the box; `distance(px, py)` is the signed distance (pixels, negative inside)
    /// from a pixel centre to the shape's edge. `thickness` > 0 keeps only a band that wide
    /// inside the edge.
    template <class Distance>
    void Cover(const Box& box, float shapeTop, float shapeBottom, const Brush& brush, float thickness, Distance distance);
    void BlendPixel(std::uint32_t& pixel, Color color, float coverage);
    /// `brush` with an explicit gradient range moved into picture pixels.
    Brush Scaled(const Brush& brush) const;

    Image image_;
    // Picture pixels per drawing unit.
    float scale_ = 1.0f;
};

}  // namespace engine
