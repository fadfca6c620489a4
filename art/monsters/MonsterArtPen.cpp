/*
 * Turns a pose name and frame into numbers, and three colours into a palette, then draws creature
 * parts so that they follow the pose. Every shape goes through Map, which squashes around the
 * ground line, leans, bobs and finally applies scale and origin before Paint receives it. Eyes,
 * mouths and legs are built from the pen's own shapes, so they follow the same mapping and also
 * react to attack and hurt. FinishMonster works on pixels already painted, so it has to run after
 * the last shape.
 */
#include "art/monsters/MonsterArtPen.h"

#include <algorithm>
#include <cmath>

namespace art {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

namespace {

constexpr float kGround = 62.0f;

}  // namespace

// An unknown name yields the default pose. Walk and attacks treat every frame other than 0 as the
// second for step and attack phase, but idle's settling and the walk's bob need exactly frame 1.
// Damage ignores the frame.
MonsterPose MonsterPoseNamed(const std::string& pose, int frame) {
    MonsterPose p;
    if (pose == "idle") {
        // Breathing: the second frame settles a little lower and wider.
        if (frame == 1) {
            p.bob = 0.8f;
            p.squashX = 1.03f;
            p.squashY = 0.965f;
        }
    } else if (pose == "walk") {
        p.step = frame == 0 ? -1.0f : 1.0f;
        p.lean = 1.5f;
        if (frame == 1) {
            p.bob = -1.2f;
            p.squashY = 1.02f;
        }
    } else if (pose == "damage") {
        p.hurt = true;
        p.squashX = 1.08f;
        p.squashY = 0.88f;
        p.lean = -2.5f;
    } else if (pose == "attack1" || pose == "attack2") {
        p.move = pose == "attack1" ? 1 : 2;
        p.attack = frame == 0 ? 1 : 2;
        if (p.move == 1) {
            // A lunge: rear back, then throw the weight forward.
            p.lean = frame == 0 ? -4.0f : 6.0f;
            p.squashX = frame == 0 ? 0.96f : 1.06f;
            p.squashY = frame == 0 ? 1.04f : 0.97f;
        } else {
            // A slam: crouch, then rise up tall.
            p.squashX = frame == 0 ? 1.08f : 0.95f;
            p.squashY = frame == 0 ? 0.9f : 1.08f;
            p.bob = frame == 0 ? 0.0f : -2.0f;
        }
    }
    return p;
}

MonsterPalette MonsterPalette::From(Color body, Color accent, Color eye) {
    MonsterPalette c;
    c.body = body;
    c.light = Paint::Shade(body, 0.35f);
    c.dark = Paint::Shade(body, -0.35f);
    c.accent = accent;
    c.accentLight = Paint::Shade(accent, 0.35f);
    c.accentDark = Paint::Shade(accent, -0.35f);
    c.eye = eye;
    // The outline: a deep, slightly cool version of the body colour, always opaque.
    c.ink = Paint::WithAlpha(Paint::Mix(Paint::Shade(body, -0.78f), Paint::Rgb(0x1a1630), 0.35f), 1.0f);
    return c;
}

MonsterArtPen::MonsterArtPen(Paint& paint, float designWidth, const MonsterPose& pose, float scale, Vec2 origin)
    : paint_(paint), designWidth_(designWidth), pose_(pose), k_(scale), origin_(origin) {}

// Points at y 62 keep their height under squash and do not lean, so the feet stay planted; bob
// moves them too. With width 64, lean 6, squash 1.06 by 0.97 and no bob, (50, 31) is halfway up
// and maps to 18 * 1.06 + 32 + 3 = 54.08 across and 31.93 down, before scale and origin.
Vec2 MonsterArtPen::Map(float x, float y) const {
    const float cx = designWidth_ * 0.5f;
    const float up = (kGround - y) / kGround;
    const float mx = (x - cx) * pose_.squashX + cx + pose_.lean * up;
    const float my = (y - kGround) * pose_.squashY + kGround + pose_.bob;
    return {mx * k_ + origin_.x, my * k_ + origin_.y};
}

MonsterArtPen& MonsterArtPen::Circle(float cx, float cy, float r, const Brush& brush) {
    return Ellipse(cx, cy, r, r, brush);
}

MonsterArtPen& MonsterArtPen::Ellipse(float cx, float cy, float rx, float ry, const Brush& brush) {
    const Vec2 c = Map(cx, cy);
    paint_.Ellipse(c.x, c.y, rx * pose_.squashX * k_, ry * pose_.squashY * k_, brush);
    return *this;
}

MonsterArtPen& MonsterArtPen::EllipseRing(float cx, float cy, float rx, float ry, float thickness, const Brush& brush) {
    const Vec2 c = Map(cx, cy);
    paint_.EllipseOutline(c.x, c.y, rx * pose_.squashX * k_, ry * pose_.squashY * k_, thickness * k_, brush);
    return *this;
}

MonsterArtPen& MonsterArtPen::Line(float x0, float y0, float x1, float y1, float thickness, const Brush& brush) {
    const Vec2 a = Map(x0, y0), b = Map(x1, y1);
    // A line may run in any direction, so its thickness takes the geometric mean of both squash
    // factors: 1.08 and 0.88 give about 0.975.
    paint_.Line(a.x, a.y, b.x, b.y, thickness * k_ * std::sqrt(pose_.squashX * pose_.squashY), brush);
    return *this;
}

MonsterArtPen& MonsterArtPen::Poly(std::initializer_list<Vec2> points, const Brush& brush) {
    // The explicit vector selects the other overload; passing the list on directly would make this
    // one call itself without end.
    return Poly(std::vector<Vec2>(points), brush);
}

MonsterArtPen& MonsterArtPen::Poly(const std::vector<Vec2>& points, const Brush& brush) {
    std::vector<Vec2> mapped;
    mapped.reserve(points.size());
    // Corners are mapped one by one, so polygons really shear with the lean, whereas ellipses and
    // boxes only move their centre.
    for (const Vec2& p : points) mapped.push_back(Map(p.x, p.y));
    paint_.Polygon(mapped, brush);
    return *this;
}

MonsterArtPen& MonsterArtPen::RRect(float x, float y, float w, float h, float r, const Brush& brush) {
    // Lean shears a rectangle; the rounded box follows its centre, which reads the same.
    const Vec2 c = Map(x + w * 0.5f, y + h * 0.5f);
    const float mw = w * pose_.squashX * k_, mh = h * pose_.squashY * k_;
    paint_.RoundedRect(c.x - mw * 0.5f, c.y - mh * 0.5f, mw, mh, r * k_, brush);
    return *this;
}

Brush MonsterArtPen::Vertical(Color top, Color bottom, float y0, float y1) const {
    // Map's y result does not depend on x, so 0 serves. Callers give the stops in design units,
    // and the gradient moves and squashes with the shape.
    return Brush::Vertical(top, bottom, Map(0, y0).y, Map(0, y1).y);
}

void MonsterArtPen::Eye(float x, float y, float r, const MonsterPalette& c, bool angry) {
    if (pose_.hurt) {
        // Squeezed shut: a ">" pointing at the eye's centre from the back.
        Line(x - r, y - r * 0.7f, x + r * 0.4f, y, r * 0.45f, c.ink);
        Line(x + r * 0.4f, y, x - r, y + r * 0.7f, r * 0.45f, c.ink);
        return;
    }
    Ellipse(x, y, r, r * 1.1f, Color::White());
    const float look = pose_.attack ? r * 0.45f : r * 0.3f;
    Ellipse(x + look, y + r * 0.1f, r * 0.58f, r * 0.7f, c.eye);
    Circle(x + look - r * 0.2f, y - r * 0.25f, r * 0.22f, Color::White());
    // The back end is higher than the front, which gives a frown. Attacking adds this brow even to
    // eyes not marked angry.
    if (angry || pose_.attack) Line(x - r * 1.1f, y - r * 1.55f, x + r * 1.0f, y - r * 0.8f, r * 0.45f, c.ink);
}

void MonsterArtPen::GlowEye(float x, float y, float r, Color color) {
    if (pose_.hurt) {
        Line(x - r, y, x + r, y, r * 0.6f, Paint::Shade(color, -0.5f));
        return;
    }
    Circle(x, y, r * 2.0f, Paint::WithAlpha(color, 0.25f));
    Circle(x, y, r, color);
    Circle(x - r * 0.25f, y - r * 0.25f, r * 0.4f, Paint::Mix(color, Color::White(), 0.7f));
}

void MonsterArtPen::Mouth(float x, float y, float w, const MonsterPalette& c) {
    if (pose_.attack || pose_.hurt) {
        Ellipse(x, y + w * 0.2f, w * 0.5f, w * (pose_.hurt ? 0.22f : 0.4f), Paint::Rgb(0x5a1a22));
        Ellipse(x, y + w * 0.4f, w * 0.3f, w * 0.14f, Paint::Rgb(0xe8707a));
        return;
    }
    Line(x - w * 0.5f, y, x, y + w * 0.3f, w * 0.18f, c.ink);
    Line(x, y + w * 0.3f, x + w * 0.5f, y, w * 0.18f, c.ink);
}

void MonsterArtPen::Shine(float x, float y, float rx, float ry, float alpha) {
    Ellipse(x, y, rx, ry, Paint::Rgb(0xffffff, alpha));
}

void MonsterArtPen::Legs(float hipX, float hipY, float spacing, float length, float thickness, Color color, Color foot,
                         float phase) {
    const float swing = pose_.step * 3.5f;
    const float lift = std::fabs(pose_.step) * 1.5f;
    const float xs[2] = {hipX - spacing * 0.5f, hipX + spacing * 0.5f};
    // The feet move in opposite directions, and only the one going forward is lifted. At step 1
    // and phase 0, the first goes 3.5 forward and 1.5 up while the second slides 3.5 back on the
    // ground.
    const float sw[2] = {swing + phase, -swing - phase};
    for (int i = 0; i < 2; ++i) {
        const float fx = xs[i] + sw[i];
        const float fy = hipY + length - (sw[i] > 0 ? lift : 0);
        Line(xs[i], hipY, fx, fy, thickness, i == 0 ? Paint::Shade(color, -0.2f) : color);
        Ellipse(fx + thickness * 0.3f, fy, thickness * 0.75f, thickness * 0.45f, foot);
    }
}

void FinishMonster(Paint& p, const MonsterPalette& c, bool hurt, float scale) {
    p.Outline(c.ink, 1.4f * scale);
    if (!hurt) return;
    // The flinch flash: the whole creature washed towards white, with a white rim outside.
    engine::Image& im = p.image();
    for (std::uint32_t& px : im.pixels) {
        const std::uint32_t a = px >> 24;
        if (a == 0) continue;
        // Moves a channel a quarter of the way to 255: 0 becomes 63, 100 becomes 138 and 255
        // stays. The result never exceeds 255, so it cannot spill into the neighbouring channel
        // when repacked.
        auto lift = [](std::uint32_t v) { return v + (255 - v) / 4; };
        const std::uint32_t r = lift((px >> 16) & 0xff), g = lift((px >> 8) & 0xff), b = lift(px & 0xff);
        px = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // Added after the wash, which has already lightened the ink outline along with the body.
    p.Outline(Paint::Rgb(0xffffff), 2.0f * scale);
}

}  // namespace art
