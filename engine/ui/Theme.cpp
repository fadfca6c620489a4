/*
 * Builds rounded shapes out of axis-aligned rectangles. Sizes arrive in reference pixels, are
 * scaled to output pixels for the row arithmetic, and are scaled back when each rectangle is
 * filled. Corners are walked from the outer edge inwards, with each strip mirrored at top and
 * bottom, and the straight middle is filled in one piece. No state is kept between calls.
 */
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine::ui {
namespace {

float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

// Horizontal inset of row `row` (0 = the outermost row) of a corner of radius `r`, rounded
// to whole pixels so that neighbouring rows merge into one rectangle.
float Inset(float r, int row) {
    // The circle is sampled at the row's centre. For radius 8, row 0 has dy 7.5, so the inset is 8
    // - sqrt(64 - 56.25) = 5.2, rounded to 5.
    float dy = r - (static_cast<float>(row) + 0.5f);
    if (dy <= 0.0f) return 0.0f;
    return std::round(r - std::sqrt(std::max(0.0f, r * r - dy * dy)));
}

// One row of a frame: outer inset, and the inner (fill) inset when the row reaches the fill.
struct RowShape {
    float outer = 0;
    float inner = 0;
    bool hasInner = false;
    bool operator==(const RowShape&) const = default;
};

// The shapes are worked out row by row in output pixels (a 2560x1440 frame has two of them
// to a reference pixel), so corners stay as round as the screen can show them.
struct Pixels {
    Renderer& out;
    float scale;
    // The lower bound on the scale keeps the divisions in Fill away from zero.
    explicit Pixels(Renderer& renderer) : out(renderer), scale(std::max(renderer.pixelScale(), 0.01f)) {}
    Rect ToOutput(const Rect& r) const { return {r.x * scale, r.y * scale, r.w * scale, r.h * scale}; }
    void Fill(const Rect& r, Color c) const { out.FillRect({r.x / scale, r.y / scale, r.w / scale, r.h / scale}, c); }
};

void EmitRows(const Pixels& out, const Rect& rect, float y, float h, const RowShape& s, Color fill, Color border) {
    // A row without an inner part is solid border. Otherwise two side strips flank the fill: width
    // 100, outer 0 and inner 2 give border at 0-2 and 98-100, and fill from 2 to 98.
    if (!s.hasInner) {
        out.Fill({rect.x + s.outer, y, rect.w - 2 * s.outer, h}, border);
        return;
    }
    float side = s.inner - s.outer;
    if (side > 0) {
        out.Fill({rect.x + s.outer, y, side, h}, border);
        out.Fill({rect.x + rect.w - s.inner, y, side, h}, border);
    }
    if (fill.a > 0) out.Fill({rect.x + s.inner, y, rect.w - 2 * s.inner, h}, fill);
}

}  // namespace

Color Theme::Multiply(Color a, Color b) {
    return {Clamp01(a.r * b.r), Clamp01(a.g * b.g), Clamp01(a.b * b.b), Clamp01(a.a * b.a)};
}

Color Theme::Shade(Color c, float factor) {
    return {Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor), c.a};
}

void Theme::FillRounded(Renderer& renderer, Rect reference, float radius, Color fill) {
    if (fill.a <= 0.0f || reference.w <= 0.0f || reference.h <= 0.0f) return;
    const Pixels out(renderer);
    const Rect rect = out.ToOutput(reference);
    radius *= out.scale;
    // Capping the radius at half the shorter side keeps the top and bottom corner rows from
    // crossing; a larger radius yields a capsule.
    float r = std::min({radius, rect.w * 0.5f, rect.h * 0.5f});
    int rows = static_cast<int>(std::floor(r));
    if (rows <= 0) {
        out.Fill(rect, fill);
        return;
    }
    // Rows with equal insets become one strip. Radius 8 gives insets 5, 3, 2, 1, 1, 0, 0, 0, so
    // eight rows need five strips at each end.
    for (int i = 0; i < rows;) {
        float inset = Inset(r, i);
        int j = i + 1;
        while (j < rows && Inset(r, j) == inset) ++j;
        float h = static_cast<float>(j - i);
        out.Fill({rect.x + inset, rect.y + i, rect.w - 2 * inset, h}, fill);
        out.Fill({rect.x + inset, rect.y + rect.h - j, rect.w - 2 * inset, h}, fill);
        i = j;
    }
    float middle = rect.h - 2.0f * rows;
    if (middle > 0) out.Fill({rect.x, rect.y + rows, rect.w, middle}, fill);
}

void Theme::FrameRounded(Renderer& renderer, Rect reference, float radius, Color fill, Color border, float borderWidth) {
    if (reference.w <= 0.0f || reference.h <= 0.0f) return;
    float bwReference = std::round(std::max(0.0f, borderWidth));
    // An invisible border still takes up its width: the fill is inset by it, so its size does not
    // depend on the border's alpha.
    if (bwReference <= 0.0f || border.a <= 0.0f) {
        FillRounded(renderer,
                    {reference.x + bwReference, reference.y + bwReference, reference.w - 2 * bwReference,
                     reference.h - 2 * bwReference},
                    std::max(0.0f, radius - bwReference), fill);
        return;
    }
    const Pixels out(renderer);
    const Rect rect = out.ToOutput(reference);
    radius *= out.scale;
    // A visible border stays at least one output pixel wide: width 1 at scale 0.4 would otherwise
    // round to 0.
    float bw = std::max(1.0f, std::round(bwReference * out.scale));
    float r = std::min({radius, rect.w * 0.5f, rect.h * 0.5f});
    // Subtracting the border width keeps the inner corner concentric with the outer one.
    float ri = std::max(0.0f, r - bw);
    int outerRows = static_cast<int>(std::floor(r));
    int innerRows = static_cast<int>(std::floor(ri));
    int halfRows = static_cast<int>(std::floor(rect.h * 0.5f));
    // The band must cover the outer curve, the full border and the inner curve, yet stop at half
    // the height so that the mirrored strips do not overlap.
    int band = std::min(halfRows, std::max(outerRows, static_cast<int>(bw) + innerRows));
    auto shapeOf = [&](int row) {
        RowShape s;
        s.outer = row < outerRows ? Inset(r, row) : 0.0f;
        // The first bw rows are border only. With r 8 and bw 2, row 2 has outer inset 2 and inner
        // inset 2 + Inset(6, 0) = 6, leaving 4 pixels of border on each side.
        if (row >= bw) {
            int k = row - static_cast<int>(bw);
            s.inner = bw + (k < innerRows ? Inset(ri, k) : 0.0f);
            s.hasInner = rect.w - 2 * s.inner > 0;
        }
        return s;
    };
    for (int i = 0; i < band;) {
        RowShape s = shapeOf(i);
        int j = i + 1;
        while (j < band && shapeOf(j) == s) ++j;
        float h = static_cast<float>(j - i);
        EmitRows(out, rect, rect.y + i, h, s, fill, border);
        EmitRows(out, rect, rect.y + rect.h - j, h, s, fill, border);
        i = j;
    }
    float middle = rect.h - 2.0f * band;
    // Past the curves the outer inset is 0 and the sides are plain border strips of width bw.
    if (middle > 0) {
        RowShape s;
        s.inner = bw;
        s.hasInner = rect.w - 2 * bw > 0;
        EmitRows(out, rect, rect.y + band, middle, s, fill, border);
    }
}

void Theme::FillCircle(Renderer& out, Rect rect, Color fill) {
    FillRounded(out, rect, std::min(rect.w, rect.h) * 0.5f, fill);
}

void Theme::FocusRing(Renderer& out, Rect rect) {
    constexpr float kGap = 3.0f;
    // The radius grows with the gap, so the ring runs parallel to a control with kRadius corners.
    // The border lies inside the enlarged rect, so a ring 2 wide at a gap of 3 leaves 1 pixel free
    // around the control.
    FrameRounded(out, {rect.x - kGap, rect.y - kGap, rect.w + 2 * kGap, rect.h + 2 * kGap}, kRadius + kGap,
                 Color::Clear(), kAccent, 2.0f);
}

}  // namespace engine::ui
