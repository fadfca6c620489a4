// The boss attack objects: slashes, shock waves, falling rocks, flames and the rest, four
// frames each. The hit box opens at 60-70 % of the object's animation, so frame 2 is the
// full strike: 0 appears, 1 gathers, 2 strikes, 3 fades.
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "art/monsters/MonsterArt.h"
#include "art/monsters/MonsterLook.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

/// Draws in coordinates of the picture's unit square (0,0 top-left, 1,1 bottom-right).
struct Canvas {
    // Held by reference, so the Paint must outlive the Canvas. PaintBossAttack keeps both as
    // locals and takes the picture only after the painter has returned.
    Paint& p;
    float w, h;
    Vec2 At(float u, float v) const { return {u * w, v * h}; }
    void Poly(const std::vector<Vec2>& unit, const Brush& b) {
        std::vector<Vec2> px;
        px.reserve(unit.size());
        for (const Vec2& q : unit) px.push_back(At(q.x, q.y));
        p.Polygon(px, b);
    }
    // The two radii scale by different sides, so equal values give a circle only in a square
    // picture. Painters that need a round shape multiply the vertical radius by w / h.
    void Ellipse(float u, float v, float ru, float rv, const Brush& b) { p.Ellipse(u * w, v * h, ru * w, rv * h, b); }
    // Thickness t is a fraction of the shorter side, so a stroke does not fatten when the picture
    // is stretched one way.
    void Line(float u0, float v0, float u1, float v1, float t, const Brush& b) {
        p.Line(u0 * w, v0 * h, u1 * w, v1 * h, t * std::min(w, h), b);
    }
};

struct Frame {
    float grow;   ///< 0..1 how far the attack has come
    float alpha;  ///< overall strength
    // Frame number 0 to 3. Strike and fade share the same grow, so painters test this when the two
    // must differ or when something starts at impact.
    int n;
};

/// A crescent from angle a0 to a1 around (cu, cv), thickest in the middle.
void Crescent(Canvas& c, float cu, float cv, float ru, float rv, float a0, float a1, float thick, Color color) {
    std::vector<Vec2> outer, inner;
    const int steps = 20;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float a = a0 + (a1 - a0) * t;
        // The sine is zero at both ends and 1 halfway, which closes the crescent into two points.
        const float k = std::sin(t * kPi) * thick;
        outer.push_back({cu + std::cos(a) * ru, cv + std::sin(a) * rv});
        inner.push_back({cu + std::cos(a) * (ru - k), cv + std::sin(a) * (rv - k * rv / ru)});
    }
    std::vector<Vec2> band = outer;
    // The inner edge is appended backwards so the outline runs out along one arc and home along
    // the other; in forward order the polygon would cross itself.
    band.insert(band.end(), inner.rbegin(), inner.rend());
    c.Poly(band, color);
}

void Slash(Canvas& c, Color col, const Frame& f) {
    // A crescent swept on the front side, as a blade leaves it in the air.
    const float sweep = 0.8f + 1.6f * f.grow;
    // The sweep is centred on angle 0, the right-hand side. It opens from 1.28 radians in frame 0
    // to 2.4 at the strike.
    const float a0 = -sweep * 0.5f, a1 = sweep * 0.5f;
    Crescent(c, 0.3f, 0.5f, 0.66f, 0.47f, a0, a1, 0.34f, Paint::WithAlpha(col, 0.45f * f.alpha));
    Crescent(c, 0.3f, 0.5f, 0.64f, 0.45f, a0 + 0.1f, a1 - 0.05f, 0.2f, Paint::WithAlpha(col, f.alpha));
    Crescent(c, 0.3f, 0.5f, 0.62f, 0.43f, a0 + 0.25f, a1 - 0.1f, 0.07f, Paint::WithAlpha(Color::White(), f.alpha));
}

void Wave(Canvas& c, Color col, const Frame& f, std::string_view look) {
    // r runs from 0.249 to 0.48, so at full growth the outer ring spans u 0.02 to 0.98 and, at 1.8
    // times r, rises to v 0.136, still inside the picture.
    const float r = 0.15f + 0.33f * f.grow;
    for (int i = 0; i < 3; ++i) {
        const float rr = r * (1.0f - i * 0.22f);
        // Centred on the bottom edge, so the half circle stands on the ground. The tightest case
        // is the third ring in frame 0: radius 0.139 against thickness 0.12.
        Crescent(c, 0.5f, 1.0f, rr, rr * 1.8f, -kPi, 0, 0.06f + 0.03f * i,
                 Paint::WithAlpha(i == 0 ? col : Paint::Shade(col, 0.4f), f.alpha * (1.0f - i * 0.25f)));
    }
    c.Ellipse(0.5f, 0.97f, r * 1.1f, 0.06f, Paint::WithAlpha(col, 0.4f * f.alpha));
    // Grains (sand), bubbles (poison) or sparks thrown up by the wave.
    for (int i = 0; i < 8; ++i) {
        const float u = 0.5f + (i - 3.5f) * 0.12f * f.grow;
        // The sine of the index replaces a random height, so the same attack paints the same
        // picture each time and a grain keeps its path from frame to frame.
        const float v = 1.0f - (0.2f + 0.5f * std::fabs(std::sin(i * 1.7f))) * f.grow;
        const float rad = look == "poison" ? 0.035f : 0.018f;
        const Color dot = look == "poison" ? Paint::Shade(col, 0.3f) : Paint::Shade(col, -0.2f);
        c.Ellipse(u, v, rad, rad * c.w / c.h, Paint::WithAlpha(dot, f.alpha));
    }
}

/// A lumpy boulder around (u, v) of radius r (picture-width units).
void Boulder(Canvas& c, float u, float v, float r, Color col, float alpha) {
    std::vector<Vec2> pts;
    for (int i = 0; i < 9; ++i) {
        const float a = i * 2 * kPi / 9;
        // Corner distance varies between 0.8 and 1.05 of r by index alone, so a boulder keeps its
        // outline while it falls.
        const float k = 0.8f + 0.25f * std::fabs(std::sin(i * 2.3f));
        pts.push_back({u + std::cos(a) * r * k, v + std::sin(a) * r * k * c.w / c.h});
    }
    c.Poly(pts, Brush::Vertical(Paint::WithAlpha(Paint::Shade(col, 0.3f), alpha),
                                Paint::WithAlpha(Paint::Shade(col, -0.4f), alpha)));
    c.Line(u - r * 0.3f, v - r * 0.2f * c.w / c.h, u + r * 0.2f, v + r * 0.3f * c.w / c.h, 0.03f,
           Paint::WithAlpha(Paint::Shade(col, -0.6f), alpha));
}

void Rocks(Canvas& c, Color col, const Frame& f, bool burning) {
    // Reaches 1 at the strike and stays there in the fade: 0.33, 0.715, 1, 1.
    const float fall = std::min(1.0f, f.grow * 1.1f);
    const float xs[] = {0.3f, 0.55f, 0.78f};
    for (int i = 0; i < 3; ++i) {
        const float r = 0.2f - i * 0.03f;
        // The factor with i leaves later, smaller rocks higher. At full fall the centres lie at v
        // 0.75, 0.656 and 0.556.
        const float v = -0.2f + (0.95f - r) * fall * (1.0f - i * 0.12f) + r;
        const float u = xs[i] - (burning ? (1.0f - fall) * 0.25f : 0.0f);
        // The flame is painted before its boulder, so the rock covers the flame's near end.
        if (burning) {
            c.Poly({{u - r * 0.8f, v - r}, {u + 0.35f, v - 0.45f}, {u + r * 0.8f, v + r * 0.4f}},
                   Paint::WithAlpha(Paint::Rgb(0xffb030), 0.6f * f.alpha));
        }
        Boulder(c, u, v, r, col, f.alpha);
    }
    // Impact glow on the ground, held back until the rocks have come down.
    if (f.n >= 2) c.Ellipse(0.5f, 0.96f, 0.45f, 0.06f, Paint::WithAlpha(Paint::Shade(col, 0.5f), 0.5f * f.alpha));
}

void Spikes(Canvas& c, Color col, const Frame& f, bool falling) {
    for (int i = 0; i < 5; ++i) {
        const float u = 0.12f + i * 0.19f;
        // Used by the rising spikes only. They stand at 36 %, 78 % and then all of their height,
        // which is 0.45 to 0.7 by index.
        const float len = (0.45f + 0.25f * std::fabs(std::sin(i * 1.9f))) * std::min(1.0f, f.grow * 1.2f);
        const float half = 0.06f;
        const Color light = Paint::WithAlpha(Paint::Mix(col, Color::White(), 0.6f), f.alpha);
        if (falling) {
            // Falling points keep their length and move instead: the tip is at v 0.314, 0.622 and
            // 0.93, and in frame 0 the base is still above the top edge.
            const float tip = 0.05f + (0.93f - 0.05f) * f.grow;
            c.Poly({{u - half, tip - 0.4f}, {u + half, tip - 0.4f}, {u, tip}}, Paint::WithAlpha(col, f.alpha));
            c.Poly({{u - half * 0.3f, tip - 0.38f}, {u + half * 0.4f, tip - 0.38f}, {u, tip - 0.05f}}, light);
        } else {
            c.Poly({{u - half, 1.0f}, {u + half, 1.0f}, {u + 0.01f, 1.0f - len}}, Paint::WithAlpha(col, f.alpha));
            c.Poly({{u - half * 0.2f, 1.0f}, {u + half * 0.5f, 1.0f}, {u + 0.01f, 1.0f - len * 0.9f}}, light);
        }
    }
}

void Flames(Canvas& c, Color col, const Frame& f) {
    for (int i = 0; i < 6; ++i) {
        const float u = 0.1f + i * 0.16f;
        // The frame number inside the sine makes the tongues flicker, so strike and fade differ in
        // shape although their grow is equal.
        const float tall = (0.5f + 0.4f * std::fabs(std::sin(i * 2.1f + f.n))) * (0.3f + 0.7f * f.grow);
        const float lean = 0.04f * std::sin(i + f.n * 1.3f);
        c.Poly({{u - 0.09f, 1.0f},
                {u - 0.05f, 1.0f - tall * 0.5f},
                {u + lean, 1.0f - tall},
                {u + 0.06f, 1.0f - tall * 0.45f},
                {u + 0.09f, 1.0f}},
               Brush::Vertical(Paint::WithAlpha(Paint::Rgb(0xffe070), f.alpha), Paint::WithAlpha(col, f.alpha)));
        c.Poly({{u - 0.04f, 1.0f}, {u + lean * 0.5f, 1.0f - tall * 0.55f}, {u + 0.04f, 1.0f}},
               Paint::WithAlpha(Paint::Rgb(0xfff6c8), f.alpha));
    }
}

void Beam(Canvas& c, Color col, const Frame& f) {
    const float len = 0.2f + 0.8f * f.grow;
    // Half the beam's height: it swells to 0.64 of the picture for the strike and drops back to
    // 0.4 in the fade.
    const float thick = f.n == 2 ? 0.32f : 0.2f;
    c.Ellipse(0.05f, 0.5f, 0.08f, 0.35f * f.alpha, Paint::WithAlpha(col, 0.6f * f.alpha));
    // Painted straight on the Paint in pixels, since Canvas has no rounded rectangle. The corner
    // radius equals half the height, which gives round ends.
    c.p.RoundedRect(0, c.h * (0.5f - thick), c.w * len, c.h * thick * 2, c.h * thick,
                    Paint::WithAlpha(col, 0.5f * f.alpha));
    c.p.RoundedRect(0, c.h * (0.5f - thick * 0.45f), c.w * len, c.h * thick * 0.9f, c.h * thick * 0.45f,
                    Paint::WithAlpha(Color::White(), f.alpha));
}

void Lightning(Canvas& c, Color col, const Frame& f) {
    const float reach = 0.2f + 0.8f * f.grow;
    std::vector<Vec2> bolt{{0.5f, 0}};
    // Odd joints swing right to 0.68, even ones left to 0.36, and the sixth returns to the middle
    // so the bolt ends over the ground glow. reach is a float and multiplies first, so i / 6 is
    // not cut to an integer.
    for (int i = 1; i <= 6; ++i) bolt.push_back({0.5f + (i % 2 ? 0.18f : -0.14f) * (i == 6 ? 0 : 1), reach * i / 6});
    for (std::size_t i = 1; i < bolt.size(); ++i) {
        c.Line(bolt[i - 1].x, bolt[i - 1].y, bolt[i].x, bolt[i].y, 0.14f, Paint::WithAlpha(col, 0.45f * f.alpha));
        c.Line(bolt[i - 1].x, bolt[i - 1].y, bolt[i].x, bolt[i].y, 0.05f, Paint::WithAlpha(Color::White(), f.alpha));
    }
    if (f.n >= 2) c.Ellipse(0.5f, 0.97f, 0.45f, 0.05f, Paint::WithAlpha(col, 0.7f * f.alpha));
}

void Wind(Canvas& c, Color col, const Frame& f) {
    for (int i = 0; i < 4; ++i) {
        const float v = 0.25f + i * 0.17f;
        // Strands start one radian apart and turn 0.4 radians a frame, so the gust keeps swirling
        // even when grow has stopped.
        const float a0 = -kPi * 0.9f + f.n * 0.4f + i;
        Crescent(c, 0.5f, v, 0.42f * (0.5f + 0.5f * f.grow), 0.12f, a0, a0 + kPi * 1.2f, 0.05f,
                 Paint::WithAlpha(i % 2 ? Color::White() : col, f.alpha * 0.9f));
    }
}

void SkullShot(Canvas& c, Color col, const Frame& f) {
    const float u = 0.25f + 0.45f * f.grow;
    // Three faint ghosts trail to the left, opposite to the flight, and go first so the skull
    // covers them.
    for (int i = 1; i <= 3; ++i) c.Ellipse(u - i * 0.12f, 0.5f, 0.12f, 0.25f, Paint::WithAlpha(col, 0.18f * f.alpha));
    c.Ellipse(u, 0.45f, 0.2f, 0.36f, Paint::WithAlpha(Paint::Mix(col, Color::White(), 0.6f), f.alpha));
    c.Ellipse(u + 0.03f, 0.72f, 0.11f, 0.12f, Paint::WithAlpha(Paint::Mix(col, Color::White(), 0.6f), f.alpha));
    c.Ellipse(u + 0.01f, 0.42f, 0.05f, 0.1f, Paint::WithAlpha(Paint::Rgb(0x102018), f.alpha));
    c.Ellipse(u + 0.11f, 0.42f, 0.045f, 0.09f, Paint::WithAlpha(Paint::Rgb(0x102018), f.alpha));
    c.Ellipse(u + 0.01f, 0.42f, 0.02f, 0.04f, Paint::WithAlpha(col, f.alpha));
}

void DarkOrb(Canvas& c, Color col, const Frame& f) {
    const float r = 0.18f + 0.22f * f.grow;
    c.Ellipse(0.5f, 0.5f, r * 1.3f, r * 1.3f, Paint::WithAlpha(col, 0.25f * f.alpha));
    for (int i = 0; i < 3; ++i) {
        // Arcs of 1.8 radians start 2.1 apart, leaving small gaps around the full turn, and the
        // ring turns 0.9 a frame.
        const float a = f.n * 0.9f + i * 2.1f;
        Crescent(c, 0.5f, 0.5f, r * 1.15f, r * 1.15f, a, a + 1.8f, 0.05f,
                 Paint::WithAlpha(Paint::Shade(col, 0.4f), f.alpha));
    }
    c.Ellipse(0.5f, 0.5f, r, r,
              Brush::Vertical(Paint::WithAlpha(Paint::Shade(col, -0.3f), f.alpha),
                              Paint::WithAlpha(Paint::Shade(col, -0.7f), f.alpha)));
    c.Ellipse(0.44f, 0.44f, r * 0.3f, r * 0.3f, Paint::WithAlpha(Paint::Shade(col, 0.5f), f.alpha));
}

}  // namespace

// The name in look.look picks the painter, and col and the Frame row drive it. pivotY is left
// alone here; RegisterMonsterArt sets it afterwards for attacks it knows.
engine::Image PaintBossAttack(const BossAttackLook& look, int frame) {
    // At least 8 pixels a side, so a look with zero size still gives a picture that can be
    // painted.
    const int w = std::max(8, static_cast<int>(std::lround(look.size.x * kMonsterPixelsPerUnit)));
    const int h = std::max(8, static_cast<int>(std::lround(look.size.y * kMonsterPixelsPerUnit)));
    Paint p(w, h);
    Canvas c{p, static_cast<float>(w), static_cast<float>(h)};
    const Frame frames[] = {{0.3f, 0.55f, 0}, {0.65f, 0.85f, 1}, {1.0f, 1.0f, 2}, {1.0f, 0.4f, 3}};
    // Frame numbers come from asset names and may be out of range; 7, for example, paints the
    // fade.
    const Frame& f = frames[std::clamp(frame, 0, 3)];
    const std::string_view kind = look.look;
    const Color col = look.color;
    // These three share a painter, which needs the name again to choose bubbles or grains. A name
    // matched by no branch ends at the slash.
    if (kind == "wave" || kind == "sand" || kind == "poison") Wave(c, col, f, kind);
    else if (kind == "rock") Rocks(c, col, f, false);
    else if (kind == "meteor") Rocks(c, col, f, true);
    else if (kind == "icicle" || kind == "shard") Spikes(c, col, f, true);
    else if (kind == "ice" || kind == "crystal") Spikes(c, col, f, false);
    else if (kind == "flame") Flames(c, col, f);
    else if (kind == "beam") Beam(c, col, f);
    else if (kind == "lightning") Lightning(c, col, f);
    else if (kind == "wind") Wind(c, col, f);
    else if (kind == "skull") SkullShot(c, col, f);
    else if (kind == "darkorb") DarkOrb(c, col, f);
    else Slash(c, col, f);
    engine::Image image = p.Take();
    // Matches the scale used for w and h, so the picture measures look.size in world units, apart
    // from rounding and the 8 pixel minimum.
    image.pixelsPerUnit = kMonsterPixelsPerUnit;
    return image;
}

}  // namespace art
