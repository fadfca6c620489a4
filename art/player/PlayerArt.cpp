/*
 * Draws the boy or the girl on a 64 x 80 canvas by combining a set of colours with a set of pose
 * offsets, both plain data, in one shared drawing function. That function works on two layers: the
 * legs and what lies behind the body go straight onto the picture, while torso, arms, head and
 * sword go onto a second one that is pasted over it, moved by lean and bob. The outline follows
 * the paste, so it surrounds the joined figure. Registered callbacks choose the pose by name, and
 * the dash afterimage is a finished dash picture recoloured pixel by pixel.
 */
#include "art/player/PlayerArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

/// Colours of one look.
struct Look {
    // BoyLook and GirlLook fill these fields by position, so a changed order here must be repeated
    // there.
    Color hair, hairShade;
    Color tunic, tunicShade;
    Color trim;
    Color boots;
    bool longHair;
};

constexpr int kWidth = 64;
constexpr int kHeight = 80;

/// Offsets of one pose, pixels (y down), and the sword arm's angle.
struct Pose {
    // The pose table fills these by position as well; fields left out at the end of an entry keep
    // the defaults given here, which together make the standing pose.
    float backLeg = 0, frontLeg = 0;  ///< horizontal foot offsets
    float lift = 0;                   ///< how far the front foot is raised
    float bob = 0;                    ///< body moved down
    float lean = 0;                   ///< upper body moved forward
    float swordDeg = -1;              ///< sword angle from straight up, clockwise; negative: no sword
    bool trail = false;               ///< dash streaks behind
    bool cast = false;                ///< the free hand thrust forward, glowing (casting a skill)
};

// With y running down, the blade's direction is (sin, -cos): 0 degrees points up and 90 points
// forward. The blade is 22 pixels long, starting at the hand (hx, hy).
void Sword(Paint& p, float hx, float hy, float deg) {
    const float rad = deg * 3.14159265f / 180.0f;
    const float dx = std::sin(rad), dy = -std::cos(rad);
    p.Line(hx, hy, hx + dx * 22, hy + dy * 22, 3.0f, Paint::Rgb(0xdfe6ef));
    // The guard crosses the blade at the hand: (-dy, dx) is the direction turned by a right angle,
    // taken 4 pixels to each side.
    p.Line(hx - dy * 4, hy + dx * 4, hx + dy * 4, hy - dx * 4, 2.5f, Paint::Rgb(0x8a5a2b));
}

engine::Image Draw(const Look& look, const Pose& pose = {}) {
    Paint p(kWidth, kHeight);
    const float b = pose.bob;
    const float l = pose.lean;
    if (pose.trail) {
        for (int i = 0; i < 3; ++i) p.Line(2, 34.0f + 8 * i, 16, 34.0f + 8 * i, 2.0f, Paint::Rgb(0xffffff, 0.6f));
    }
    const Color skin = Paint::Rgb(0xffd9b8);
    const Color skinShade = Paint::Rgb(0xe8b48f);
    const Color ink = Paint::Rgb(0x1c1a26);

    // Long hair falls behind the body.
    if (look.longHair) {
        p.RoundedRect(17, 16, 26, 40, 10, Brush::Vertical(look.hair, look.hairShade));
        p.Ellipse(20, 50, 6, 9, look.hairShade);
    }
    // Legs and boots.
    const float bl = pose.backLeg, fl = pose.frontLeg, up = pose.lift;
    // Only the hip ends take the bob; the feet keep their own height, so the body can sink or rise
    // without moving the boots. In "walk_0" the back boot starts at x 17, y 68 and the front one,
    // raised by 2, at x 38, y 66.
    p.Line(27, 58 + b, 27 + bl, 70, 6.0f, Paint::Rgb(0x3b3550));
    p.Line(37, 58 + b, 37 + fl, 70 - up, 6.0f, Paint::Rgb(0x3b3550));
    p.RoundedRect(22 + bl, 68, 10, 10, 3, look.boots);
    p.RoundedRect(33 + fl, 68 - up, 12, 10, 3, look.boots);
    // The upper body is drawn apart so that a pose can lean and bob it.
    Paint u(kWidth, kHeight);
    // Back arm, tunic, belt, front arm.
    u.RoundedRect(17, 38, 8, 17, 4, skinShade);
    u.Polygon({{22, 36}, {42, 36}, {46, 62}, {18, 62}}, Brush::Vertical(look.tunic, look.tunicShade));
    u.Rect(20, 49, 25, 4, Paint::Rgb(0x5b3a22));
    u.RoundedRect(30, 48, 6, 6, 1.5f, Paint::Rgb(0xf2c14e));
    u.Line(22, 37, 42, 37, 2.0f, look.trim);
    // Chooses the front arm: thrust forward when casting, hanging when there is no sword. With a
    // sword neither is drawn here, because that arm is added after the head so that it passes in
    // front of it.
    if (pose.cast) {
        // The casting hand thrust forward and up, a spark of power in it.
        u.Line(42, 41, 55, 33, 7.0f, skin);
        u.Circle(56, 32, 4, skin);
    } else if (pose.swordDeg < 0) {
        u.RoundedRect(39, 38, 8, 16, 4, skin);
        u.Circle(43, 55, 4, skin);
    }
    // Head, face, hair on top.
    u.Circle(32, 24, 14, skin);
    u.Ellipse(38, 27, 2.4f, 3.2f, ink);
    u.Circle(38.8f, 26, 0.9f, Color::White());
    u.Ellipse(41, 32, 2.6f, 1.4f, Paint::Rgb(0xf4a0a0, 0.7f));
    u.Line(35, 34, 39, 34, 1.2f, Paint::Rgb(0xa0584a));
    u.Ellipse(30, 14, 16, 9, Brush::Vertical(look.hair, look.hairShade));
    u.Polygon({{16, 18}, {24, 10}, {24, 26}}, look.hair);
    u.Polygon({{30, 8}, {44, 12}, {46, 20}, {36, 17}}, look.hair);
    if (look.longHair) {
        u.Circle(18, 14, 5, look.trim);  // a ribbon
        u.Circle(14, 18, 3.5f, look.trim);
    } else {
        u.Polygon({{20, 8}, {26, 2}, {30, 8}}, look.hair);
        u.Polygon({{28, 7}, {35, 1}, {38, 8}}, look.hair);
    }
    if (pose.swordDeg >= 0) {
        // The sword arm: from the shoulder toward the blade, hand at its end.
        const float rad = (pose.swordDeg + 90.0f) * 0.5f * 3.14159265f / 180.0f;
        const float hx = 43 + std::sin(rad) * 12, hy = 40 - std::cos(rad) * 12 + 12;
        u.Line(43, 40, hx, hy, 7.0f, skin);
        Sword(u, hx, hy, pose.swordDeg);
        // Painted after the sword so that the fist covers the grip.
        u.Circle(hx, hy, 4, skin);
    }
    // The casts drop any fraction, so lean and bob move this layer by whole pixels; the poses in
    // the table use whole numbers and lose nothing.
    p.Draw(u.Take(), static_cast<int>(l), static_cast<int>(b));
    p.Outline(ink, 1.6f);
    if (pose.cast) {
        // The glow is painted after the outline, which would otherwise put an ink line around it.
        // It goes straight onto the picture, so lean and bob must be added by hand to keep it on
        // the pasted hand: (60, 32) for "cast". The translucent discs of radius 7, 5.5, 4 and 2.5
        // overlap, which makes the light denser toward the middle.
        const float hx = 57 + l, hy = 31 + b;
        for (int k = 0; k < 4; ++k) p.Circle(hx, hy, 7.0f - 1.5f * static_cast<float>(k), Paint::Rgb(0xbfe8ff, 0.35f));
        p.Circle(hx, hy, 2.5f, Paint::Rgb(0xffffff));
    }
    engine::Image image = p.Take();
    image.pivotY = 0.5f;
    return image;
}

// The pointer leads into a static table and stays valid; null means an unknown name, which Posed
// turns into the standing pose. A new entry also needs its name in kPoseNames, or no picture is
// registered for it.
const Pose* PoseNamed(const std::string& name) {
    static const struct {
        const char* name;
        Pose pose;
    } kPoses[] = {
        {"idle", {}},
        {"walk_0", {-5, 5, 2, 1, 1, -1, false}},
        {"walk_1", {5, -5, 0, 0, 1, -1, false}},
        {"jump", {-3, 6, 6, -2, 0, -1, false}},
        {"dash", {-7, 7, 3, 2, 4, 100, true}},
        {"attack_0", {-3, 3, 0, 1, -2, -30, false}},
        {"attack_1", {-4, 5, 0, 2, 3, 60, false}},
        {"attack_2", {-4, 5, 0, 3, 4, 120, false}},
        {"fallen", {-2, 2, 0, 8, -3, -1, false}},
        {"cast", {-5, 6, 0, 1, 3, -1, false, true}},
    };
    for (const auto& entry : kPoses)
        if (name == entry.name) return &entry.pose;
    return nullptr;
}

Look BoyLook() {
    return Look{Paint::Rgb(0x6b3f22),
                Paint::Rgb(0x44261a),
                Paint::Rgb(0x3f7fd8),
                Paint::Rgb(0x28549c),
                Paint::Rgb(0xf2c14e),
                Paint::Rgb(0x6a4027),
                false};
}

Look GirlLook() {
    return Look{Paint::Rgb(0xd8664e),
                Paint::Rgb(0x9c3f35),
                Paint::Rgb(0xc04f8c),
                Paint::Rgb(0x8a2f66),
                Paint::Rgb(0xfff1a8),
                Paint::Rgb(0x7a3b52),
                true};
}

}  // namespace

engine::Image PlayerArt::Boy() { return Draw(BoyLook()); }
engine::Image PlayerArt::Girl() { return Draw(GirlLook()); }

engine::Image PlayerArt::Posed(bool boy, const std::string& pose) {
    const Pose* found = PoseNamed(pose);
    return Draw(boy ? BoyLook() : GirlLook(), found ? *found : Pose{});
}

engine::Image PlayerArt::Afterimage(bool boy) {
    // The dash pose includes the streaks, so they become part of the silhouette, and the pivot set
    // by Draw is kept.
    engine::Image image = Posed(boy, "dash");
    // Keep the shape and its soft edges, lose the detail: one pale colour.
    const Color tint = boy ? Paint::Rgb(0xa8d8ff) : Paint::Rgb(0xffb8e4);
    for (std::uint32_t& px : image.pixels) {
        // The top byte is the alpha. It is carried over unchanged, which preserves the soft edges,
        // while the colour below it is replaced.
        const std::uint32_t alpha = px >> 24;
        if (alpha == 0) continue;
        const auto channel = [](float v) {
            // Adding 0.5 rounds to the nearest step instead of down: 0.5 becomes 128, not 127.
            return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        px = (alpha << 24) | (channel(tint.r) << 16) | (channel(tint.g) << 8) | channel(tint.b);
    }
    return image;
}

void PlayerArt::Register(engine::AssetRegistry& assets) {
    assets.RegisterImage("Material/Dash_B", [](const std::string&) { return Afterimage(true); });
    assets.RegisterImage("Material/Dash_G", [](const std::string&) { return Afterimage(false); });
    assets.RegisterImage("Player/Player_B", [](const std::string&) { return Boy(); });
    assets.RegisterImage("Player/Player_G", [](const std::string&) { return Girl(); });
    for (const char* pose : kPoseNames) {
        const std::string name = pose;
        // The callback captures its own copy of the name, since the loop's string ends with each
        // pass.
        assets.RegisterImage("Player/Player_B_" + name, [name](const std::string&) { return Posed(true, name); });
        assets.RegisterImage("Player/Player_G_" + name, [name](const std::string&) { return Posed(false, name); });
    }
}

}  // namespace art
