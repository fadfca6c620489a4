/*
 * Rasterises antialiased shapes into the ARGB picture that the canvas holds. A shape method turns
 * its drawing units into picture pixels with scale_, moves an explicit gradient range the same
 * way, and gives Cover a signed distance function; Cover turns distance into coverage and blends
 * pixel by pixel. Rect works out exact pixel overlap instead. Scaling must happen exactly once, so
 * a method that forwards to another shape method passes its arguments on unscaled. Drawing takes
 * effect at once, so a later shape lies over an earlier one, while Outline goes behind what is
 * already there.
 */
#include "engine/assets/Paint.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Adding 0.5 before the truncating cast rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
// The clamp keeps colours outside 0..1 from wrapping around.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t Pack(float r, float g, float b, float a) {
    return static_cast<std::uint32_t>(ToByte(a)) << 24 | static_cast<std::uint32_t>(ToByte(r)) << 16 |
           static_cast<std::uint32_t>(ToByte(g)) << 8 | ToByte(b);
}

Color Unpack(std::uint32_t p) {
    constexpr float k = 1.0f / 255.0f;
    return {((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k, (p >> 24) * k};
}

// Straight-alpha "over": `top` with alpha `ta` over `under`.
std::uint32_t Over(Color top, float ta, Color under) {
    // The lower colour counts only as far as the top one lets it through: ta 0.5 over alpha 0.5
    // leaves ua 0.25, and a total alpha of 0.75.
    float ua = under.a * (1.0f - ta);
    float oa = ta + ua;
    // Two fully clear layers have no colour to average, and the division below would be by zero.
    if (oa <= 0.0f) return 0;
    float inv = 1.0f / oa;
    // The colours are weighted by alpha and then divided by the total, because pixels store
    // straight alpha. A clear pixel below has weight 0, so its hidden colour does not bleed into
    // the edge.
    return Pack((top.r * ta + under.r * ua) * inv, (top.g * ta + under.g * ua) * inv, (top.b * ta + under.b * ua) * inv,
                oa);
}

// Signed distance from (px, py) to a box of half size (hx, hy) around (cx, cy) whose
// corners are rounded by `r`.
float BoxDistance(float px, float py, float cx, float cy, float hx, float hy, float r) {
    // The box is shrunk by r on every side, and fabs folds the four quadrants into one; q is how
    // far the point lies beyond the shrunk box on each axis.
    float qx = std::fabs(px - cx) - (hx - r);
    float qy = std::fabs(py - cy) - (hy - r);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Outside the shrunk box the first term counts, inside it the second, which is the nearer
    // side. Subtracting r grows the box back with round corners. With hx = hy = 10 and r = 2, a
    // point 9 right of the centre has qx 1 and qy -8, giving 1 + 0 - 2 = -1, one pixel inside.
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Close approximation of the signed distance to an ellipse (exact on the edge's normal
// direction to first order, which is all antialiasing needs).
float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry) {
    float x = px - cx, y = py - cy;
    // k0 is 1 on the edge and smaller inside; k1 measures how fast it changes there, which
    // converts it to pixels. With rx 10 and ry 5, a point 11 right of the centre has k0 1.1 and k1
    // 0.11, so the result is 1.1 * 0.1 / 0.11 = 1.
    float k0 = std::hypot(x / rx, y / ry);
    float k1 = std::hypot(x / (rx * rx), y / (ry * ry));
    // At the centre both terms vanish and the quotient is undefined; the nearest edge is the
    // shorter radius away.
    if (k1 <= 1e-9f) return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

// Walks the edges from point j to point i, beginning with the closing edge from last to first. It
// keeps the smallest squared distance, so one square root at the end is enough, and flips the sign
// by even-odd crossings.
float PolygonDistance(const std::vector<Vec2>& pts, float px, float py) {
    float best = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        Vec2 a = pts[j], b = pts[i];
        float ex = b.x - a.x, ey = b.y - a.y;
        float wx = px - a.x, wy = py - a.y;
        float len2 = ex * ex + ey * ey;
        // The point is projected onto the edge and held between its ends. A repeated point makes
        // an edge of length zero, which is measured as a single point.
        float h = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float dx = wx - ex * h, dy = wy - ey * h;
        best = std::min(best, dx * dx + dy * dy);
        // Counts edges crossed by a ray to the right. Comparing both ends with the same strict
        // test counts a shared corner once and skips level edges, so ey is never zero in the
        // division.
        if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * ex / ey) inside = !inside;
    }
    float d = std::sqrt(best);
    return inside ? -d : d;
}
}  // namespace

// --- Brush -----------------------------------------------------------------------------

Brush Brush::Vertical(Color top, Color bottom) {
    // y0 and y1 stay equal here, which Cover and Rect read as "use the shape's own top and
    // bottom".
    Brush b(top);
    b.bottom = bottom;
    b.gradient = true;
    return b;
}

// Equal y0 and y1 do not make a hard step: they fall back to the span of the shape, as in the
// two-colour form.
Brush Brush::Vertical(Color top, Color bottom, float y0, float y1) {
    Brush b = Vertical(top, bottom);
    b.y0 = y0;
    b.y1 = y1;
    return b;
}

// --- canvas ------------------------------------------------------------------------------

Paint::Paint(int width, int height, Color background) {
    // Negative sizes become 0. The pixels must be allocated before Fill, which only overwrites
    // existing ones.
    image_.width = std::max(width, 0);
    image_.height = std::max(height, 0);
    image_.pixels.assign(static_cast<std::size_t>(image_.width) * image_.height, 0u);
    Fill(background);
}

// The scale stays 1, so drawing units are this picture's own pixels, even if a detailed canvas
// made it. The pixel vector must hold width x height entries, since drawing indexes it by those
// sizes.
Paint::Paint(Image image) : image_(std::move(image)) {}

Paint Paint::Detailed(int width, int height, float detail, Color background) {
    detail = std::clamp(detail, 1.0f, 8.0f);
    // Rounding up gives a partly covered last pixel its place: 33 units at detail 1.5 are 49.5, so
    // 50 pixels. The 0.01 keeps a product that lands a hair above a whole number from adding an
    // empty row or column.
    Paint p(static_cast<int>(std::ceil(std::max(width, 0) * detail - 0.01f)),
            static_cast<int>(std::ceil(std::max(height, 0) * detail - 0.01f)), background);
    p.scale_ = detail;
    p.image_.pixelsPerUnit *= detail;
    return p;
}

// Equal y0 and y1 remain equal after scaling, so a gradient without its own range is still
// recognised.
Brush Paint::Scaled(const Brush& brush) const {
    Brush b = brush;
    b.y0 *= scale_;
    b.y1 *= scale_;
    return b;
}

Paint& Paint::Fill(Color color) {
    std::fill(image_.pixels.begin(), image_.pixels.end(), Pack(color.r, color.g, color.b, color.a));
    return *this;
}

void Paint::BlendPixel(std::uint32_t& pixel, Color color, float coverage) {
    float a = color.a * coverage;
    if (a <= 0.0f) return;
    // From 0.999 up the alpha byte would round to 255 anyway, so the old pixel need not be read.
    if (a >= 0.999f) {
        pixel = Pack(color.r, color.g, color.b, 1.0f);
        return;
    }
    pixel = Over(color, a, Unpack(pixel));
}

Paint& Paint::Blend(int x, int y, Color color) {
    if (x >= 0 && y >= 0 && x < width() && y < height()) BlendPixel(image_.At(x, y), color, 1.0f);
    return *this;
}

Paint& Paint::Draw(const Image& source, int x, int y, float alpha) {
    // Only the corner is scaled, with halves rounded away from zero: x = 3 at detail 1.5 lands on
    // pixel 5. The source is copied pixel for pixel, so it must be painted at the same detail to
    // keep its size in units.
    x = static_cast<int>(std::lround(x * scale_));
    y = static_cast<int>(std::lround(y * scale_));
    for (int sy = 0; sy < source.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height()) continue;
        for (int sx = 0; sx < source.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width()) continue;
            std::uint32_t p = source.At(sx, sy);
            if ((p >> 24) == 0) continue;
            BlendPixel(image_.At(dx, dy), Unpack(p), alpha);
        }
    }
    return *this;
}

Paint& Paint::Outline(Color color, float thickness) {
    thickness *= scale_;
    if (thickness <= 0.0f || image_.empty()) return *this;
    // Weights reach zero at a distance of thickness + 1, so no farther neighbour can contribute.
    const int reach = static_cast<int>(std::ceil(thickness + 1.0f));
    const int side = 2 * reach + 1;
    // How much a neighbour at each offset contributes. A pixel's edge lies half a pixel
    // from its centre, so a neighbour whose centre is up to `thickness` + 0.5 away gives
    // full cover, fading over the next pixel, which antialiases the outline's own edge.
    std::vector<float> weight(static_cast<std::size_t>(side) * side);
    // For thickness 1 the table is 5 x 5: direct neighbours weigh 1, diagonal ones 2 - 1.414 =
    // 0.586, and those two pixels away 0.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            weight[static_cast<std::size_t>(dy + reach) * side + (dx + reach)] =
                std::clamp(thickness + 1.0f - std::hypot(static_cast<float>(dx), static_cast<float>(dy)), 0.0f, 1.0f);
    // Alpha is copied first because the loop writes into the picture; reading it live would let
    // the outline grow from its own fresh pixels.
    std::vector<float> alpha(image_.pixels.size());
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = (image_.pixels[i] >> 24) / 255.0f;

    const int w = width(), h = height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t& pixel = image_.At(x, y);
            if ((pixel >> 24) == 0xFF) continue;  // nothing behind an opaque pixel shows
            float best = 0.0f;
            for (int dy = std::max(-reach, -y); dy <= std::min(reach, h - 1 - y) && best < 1.0f; ++dy) {
                // Both pointers aim at the middle of their row, so a negative dx is a valid index
                // within the clipped range.
                const float* wrow = &weight[static_cast<std::size_t>(dy + reach) * side + reach];
                const float* arow = &alpha[static_cast<std::size_t>(y + dy) * w + x];
                for (int dx = std::max(-reach, -x); dx <= std::min(reach, w - 1 - x); ++dx)
                    best = std::max(best, wrow[dx] * arow[dx]);
            }
            if (best <= 0.0f) continue;
            // The outline goes behind: the existing pixel is drawn over it.
            Color behind = WithAlpha(color, color.a * best);
            // A translucent pixel is its own neighbour with weight 1, so it gets colour behind it
            // too: at alpha 0.5 with an opaque outline colour it ends at 0.5 + 0.5 * 0.5 = 0.75.
            Color front = Unpack(pixel);
            pixel = Over(front, front.a, behind);
        }
    }
    return *this;
}

// --- shapes ------------------------------------------------------------------------------

Paint::Box Paint::Bounds(float left, float top, float right, float bottom) const {
    // A shape wholly off the picture gives an end at or before its start, and the loops over the
    // box then do not run.
    Box b;
    b.x0 = std::max(0, static_cast<int>(std::floor(left)));
    b.y0 = std::max(0, static_cast<int>(std::floor(top)));
    b.x1 = std::min(width(), static_cast<int>(std::ceil(right)));
    b.y1 = std::min(height(), static_cast<int>(std::ceil(bottom)));
    return b;
}

template <class Distance>
void Paint::Cover(const Box& box, float shapeTop, float shapeBottom, const Brush& brush, float thickness,
                  Distance distance) {
    // Expects a brush that has been through Scaled, since these rows are picture pixels. Callers
    // widen the box by a pixel because coverage reaches half a pixel past the edge.
    float g0 = brush.y0, g1 = brush.y1;
    if (g0 == g1) {
        g0 = shapeTop;
        g1 = shapeBottom;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        const float py = y + 0.5f;
        Color color = brush.top;
        if (brush.gradient)
            color = Mix(brush.top, brush.bottom, g1 > g0 ? std::clamp((py - g0) / (g1 - g0), 0.0f, 1.0f) : 0.0f);
        std::uint32_t* row = &image_.pixels[static_cast<std::size_t>(y) * image_.width];
        for (int x = box.x0; x < box.x1; ++x) {
            const float d = distance(x + 0.5f, py);
            if (d >= 0.5f) continue;
            // An edge through the pixel centre (d = 0) gives half cover, and half a pixel further
            // inside gives full cover.
            float coverage = std::min(1.0f, 0.5f - d);
            // Takes away the same shape shrunk by `thickness`. With thickness 2, d = -1 keeps full
            // cover, d = -2 keeps half and d = -3 keeps none, which leaves the middle untouched.
            if (thickness > 0.0f) coverage -= std::clamp(0.5f - (d + thickness), 0.0f, 1.0f);
            if (coverage > 0.0f) BlendPixel(row[x], color, coverage);
        }
    }
}

Paint& Paint::Rect(float x, float y, float w, float h, const Brush& unscaled) {
    if (w <= 0.0f || h <= 0.0f) return *this;
    x *= scale_, y *= scale_, w *= scale_, h *= scale_;
    const Brush brush = Scaled(unscaled);
    const float right = x + w, bottom = y + h;
    const Box box = Bounds(x, y, right, bottom);
    float g0 = brush.y0, g1 = brush.y1;
    if (g0 == g1) {
        g0 = y;
        g1 = bottom;
    }
    // Exact area coverage: the overlap of each pixel square with the rectangle.
    for (int py = box.y0; py < box.y1; ++py) {
        // A rectangle from y 1.5 to 3 covers half of row 1 and all of row 2; multiplied by the
        // same overlap in x, this gives the covered area.
        float coverY = std::min(py + 1.0f, bottom) - std::max(static_cast<float>(py), y);
        if (coverY <= 0.0f) continue;
        Color color = brush.top;
        if (brush.gradient)
            color = Mix(brush.top, brush.bottom, g1 > g0 ? std::clamp((py + 0.5f - g0) / (g1 - g0), 0.0f, 1.0f) : 0.0f);
        std::uint32_t* row = &image_.pixels[static_cast<std::size_t>(py) * image_.width];
        for (int px = box.x0; px < box.x1; ++px) {
            float coverX = std::min(px + 1.0f, right) - std::max(static_cast<float>(px), x);
            if (coverX > 0.0f) BlendPixel(row[px], color, std::min(coverX, 1.0f) * std::min(coverY, 1.0f));
        }
    }
    return *this;
}

Paint& Paint::VerticalGradient(float x, float y, float w, float h, Color top, Color bottom) {
    return Rect(x, y, w, h, Brush::Vertical(top, bottom));
}

Paint& Paint::RoundedRect(float x, float y, float w, float h, float radius, const Brush& brush) {
    return RoundedRectOutline(x, y, w, h, radius, 0.0f, brush);
}

Paint& Paint::RoundedRectOutline(float x, float y, float w, float h, float radius, float thickness,
                                 const Brush& unscaled) {
    if (w <= 0.0f || h <= 0.0f) return *this;
    x *= scale_, y *= scale_, w *= scale_, h *= scale_, radius *= scale_, thickness *= scale_;
    const Brush brush = Scaled(unscaled);
    const float hx = w * 0.5f, hy = h * 0.5f, cx = x + hx, cy = y + hy;
    // A larger radius would turn the shrunk box in BoxDistance inside out. A 20 x 10 box with
    // radius 50 gets 5, and so fully round ends.
    const float r = std::clamp(radius, 0.0f, std::min(hx, hy));
    Cover(Bounds(x - 1, y - 1, x + w + 1, y + h + 1), y, y + h, brush, thickness,
          [=](float px, float py) { return BoxDistance(px, py, cx, cy, hx, hy, r); });
    return *this;
}

Paint& Paint::RectOutline(float x, float y, float w, float h, float thickness, const Brush& brush) {
    return RoundedRectOutline(x, y, w, h, 0.0f, thickness, brush);
}

Paint& Paint::Circle(float cx, float cy, float radius, const Brush& brush) {
    return CircleOutline(cx, cy, radius, 0.0f, brush);
}

Paint& Paint::CircleOutline(float cx, float cy, float radius, float thickness, const Brush& unscaled) {
    if (radius <= 0.0f) return *this;
    cx *= scale_, cy *= scale_, radius *= scale_, thickness *= scale_;
    const Brush brush = Scaled(unscaled);
    Cover(Bounds(cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1), cy - radius, cy + radius, brush,
          thickness, [=](float px, float py) { return std::hypot(px - cx, py - cy) - radius; });
    return *this;
}

Paint& Paint::Ellipse(float cx, float cy, float rx, float ry, const Brush& brush) {
    return EllipseOutline(cx, cy, rx, ry, 0.0f, brush);
}

Paint& Paint::EllipseOutline(float cx, float cy, float rx, float ry, float thickness, const Brush& unscaled) {
    if (rx <= 0.0f || ry <= 0.0f) return *this;
    // Equal radii take the circle's exact distance; the values go on unscaled because
    // CircleOutline scales them itself.
    if (rx == ry) return CircleOutline(cx, cy, rx, thickness, unscaled);
    cx *= scale_, cy *= scale_, rx *= scale_, ry *= scale_, thickness *= scale_;
    const Brush brush = Scaled(unscaled);
    Cover(Bounds(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1), cy - ry, cy + ry, brush, thickness,
          [=](float px, float py) { return EllipseDistance(px, py, cx, cy, rx, ry); });
    return *this;
}

Paint& Paint::Line(float x0, float y0, float x1, float y1, float thickness, const Brush& unscaled) {
    x0 *= scale_, y0 *= scale_, x1 *= scale_, y1 *= scale_;
    const Brush brush = Scaled(unscaled);
    const float half = thickness * scale_ * 0.5f;
    if (half <= 0.0f) return *this;
    const float ex = x1 - x0, ey = y1 - y0, len2 = ex * ex + ey * ey;
    Cover(Bounds(std::min(x0, x1) - half - 1, std::min(y0, y1) - half - 1, std::max(x0, x1) + half + 1,
                 std::max(y0, y1) + half + 1),
          std::min(y0, y1) - half, std::max(y0, y1) + half, brush, 0.0f, [=](float px, float py) {
              float wx = px - x0, wy = py - y0;
              // Holding h between 0 and 1 measures from the nearest end beyond the segment, which
              // makes the round caps. A line of length zero becomes a dot of radius `half`.
              float h = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
              return std::hypot(wx - ex * h, wy - ey * h) - half;
          });
    return *this;
}

Paint& Paint::Polygon(const std::vector<Vec2>& points, const Brush& brush) {
    return PolygonOutline(points, 0.0f, brush);
}

Paint& Paint::PolygonOutline(const std::vector<Vec2>& unscaledPoints, float thickness, const Brush& unscaled) {
    // Fewer than three points enclose no area, so nothing is drawn.
    if (unscaledPoints.size() < 3) return *this;
    std::vector<Vec2> points = unscaledPoints;
    for (Vec2& point : points) point = {point.x * scale_, point.y * scale_};
    thickness *= scale_;
    const Brush brush = Scaled(unscaled);
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (Vec2 p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // The points can be captured by reference because Cover finishes with the function before this
    // method returns.
    Cover(Bounds(left - 1, top - 1, right + 1, bottom + 1), top, bottom, brush, thickness,
          [&points](float px, float py) { return PolygonDistance(points, px, py); });
    return *this;
}

// --- colours ---------------------------------------------------------------------------

Color Paint::Rgb(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// t is not clamped here; Cover, Rect and Shade limit it before calling.
Color Paint::Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Paint::Shade(Color color, float amount) {
    Color target = amount >= 0.0f ? Color::White() : Color::Black();
    // The amount is the share of the way to white or black, capped at 1: a channel of 0.4 becomes
    // 0.55 for 0.25 and 0.3 for -0.25.
    Color mixed = Mix(color, target, std::min(std::fabs(amount), 1.0f));
    // Mix blends alpha too, so the original is put back to keep a translucent colour as it was.
    mixed.a = color.a;
    return mixed;
}

Color Paint::WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

}  // namespace engine
