// The ten bosses: each is a base creature drawn larger, with a crown or horns and an aura.
#include <cmath>

#include "art/monsters/MonsterArtShapes.h"

namespace art {

namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;
using engine::Vec2;

// The numbers choose crown and horn styles; 0 means that part is not drawn. The base names must
// match the shape tables' strings exactly.
const BossShape kBosses[] = {
    {"kingslime", "slime", 1, 0},     {"pharaoh", "mummy", 1, 0},     {"frostgiant", "yeti", 3, 1},
    {"bogking", "frog", 1, 0},        {"sphinxlord", "sphinx", 1, 0}, {"infernodrake", "dragon", 2, 2},
    {"crystalqueen", "spider", 3, 0}, {"stormlord", "griffin", 2, 0}, {"lich", "skeleton", 2, 0},
    {"voidlord", "knight", 2, 1},
};

// x is the crown's middle and y the height of its band. One outline is built from w, so the styles
// differ in colours, height and number of points; an unlisted kind falls back to gold.
void Crown(MonsterArtPen& p, const MonsterPalette& c, int kind, float x, float y, float w) {
    Color main, light, dark, gem;
    switch (kind) {
        case 2:  // dark iron with the boss's own colour in the gems
            main = Paint::Rgb(0x4a4452), light = Paint::Rgb(0x8a8296), dark = Paint::Rgb(0x1c1822), gem = c.accent;
            break;
        case 3:  // ice and crystal
            main = Paint::Rgb(0x9fe6ff), light = Paint::Rgb(0xf0fcff), dark = Paint::Rgb(0x3a8ab8), gem = c.accent;
            break;
        default:  // gold
            main = Paint::Rgb(0xf2c14e), light = Paint::Rgb(0xfff0a0), dark = Paint::Rgb(0x8a5a10),
            gem = Paint::Rgb(0xe8304a);
            break;
    }
    const float half = w * 0.5f, tall = w * (kind == 2 ? 0.6f : 0.45f);
    const int points = kind == 3 ? 3 : 5;
    std::vector<Vec2> outline{{x - half, y + 2}, {x - half, y - 1}};
    // Each point fills an equal slot of the width: up from t0 to the peak at t1, down at t2. A
    // gold crown 27 wide has slots of 5.4 and peaks of 12.15 and 9.72 by turns.
    for (int i = 0; i < points; ++i) {
        const float t0 = static_cast<float>(i) / points, t1 = (i + 0.5f) / points, t2 = (i + 1.0f) / points;
        const float peak = kind == 3 && i == 1 ? tall * 1.5f : tall * (i % 2 == 0 ? 1.0f : 0.8f);
        outline.push_back({x - half + w * t0, y - 1});
        outline.push_back({x - half + w * t1, y - 1 - peak});
        outline.push_back({x - half + w * t2, y - 1});
    }
    outline.push_back({x + half, y + 2});
    p.Poly(outline, p.Vertical(light, main, y - 1 - tall, y + 2));
    p.Rect(x - half, y - 1, w, 3, dark);
    for (int i = 0; i < points; ++i) {
        const float t = (i + 0.5f) / points;
        p.Circle(x - half + w * t, y + 0.5f, 1.1f, gem);
        // The beads on the tips repeat the peak formula above, so a change to the heights must be
        // made in both places.
        if (kind == 1) p.Circle(x - half + w * t, y - 1 - tall * (i % 2 == 0 ? 1.0f : 0.8f), 1.0f, light);
    }
}

void Horns(MonsterArtPen& p, const MonsterPalette& c, int kind, float x, float y, float w) {
    const Color bone = kind == 2 ? Paint::Rgb(0x2a2024) : Paint::Rgb(0xf0e6cc);
    const Color tip = kind == 2 ? c.accent : Paint::Rgb(0x8a7a5a);
    // One set of points serves both horns: side mirrors every x offset, so positive offsets lean
    // outwards on either side.
    for (float side : {-1.0f, 1.0f}) {
        const float bx = x + side * w * 0.42f;
        if (kind == 2) {
            p.Poly({{bx - side * 2, y + 3}, {bx + side * 3, y + 2}, {bx + side * 2, y - 12}},
                   p.Vertical(tip, bone, y - 12, y + 3));
        } else {
            p.Poly({{bx - side * 2.5f, y + 4},
                    {bx + side * 3, y + 3},
                    {bx + side * 9, y - 4},
                    {bx + side * 8, y - 12},
                    {bx + side * 5, y - 5}},
                   p.Vertical(tip, bone, y - 12, y + 4));
        }
    }
}

}  // namespace

const BossShape* FindBossShape(std::string_view name) {
    // The loop variable must be a reference, because its address is returned. It points into the
    // static table, so callers need not free it; an unknown name gives nullptr.
    for (const BossShape& b : kBosses)
        if (name == b.name) return &b;
    return nullptr;
}

void DrawBossAura(MonsterArtPen& p, const MonsterPalette& c) {
    const float cx = p.designWidth() * 0.5f;
    // The glow scales the two upper ellipses, whose alphas go from 0.10 and 0.14 to 0.16 and 0.224
    // at attack 2. The shadow near the ground keeps its strength.
    const float glow = p.pose().attack == 2 ? 1.6f : (p.pose().attack == 1 ? 1.25f : 1.0f);
    p.Ellipse(cx, 38, 36, 30, Paint::WithAlpha(c.accent, 0.10f * glow));
    p.Ellipse(cx, 42, 30, 22, Paint::WithAlpha(c.accent, 0.14f * glow));
    p.Ellipse(cx, 60, 30, 4, Paint::WithAlpha(Paint::Shade(c.accent, -0.5f), 0.35f));
    // Sparks rising around the body; they move up a little with each frame.
    const float rise = p.pose().bob + p.pose().step * 2.0f + (p.pose().attack ? -3.0f : 0.0f);
    const Vec2 sparks[] = {{cx - 30, 30}, {cx + 29, 22}, {cx - 24, 8}, {cx + 22, 48}, {cx - 32, 50}, {cx + 6, 0}};
    for (const Vec2& s : sparks) {
        p.Circle(s.x, s.y + rise, 2.2f, Paint::WithAlpha(c.accentLight, 0.45f));
        p.Circle(s.x, s.y + rise, 1.0f, Paint::WithAlpha(Color::White(), 0.8f));
    }
}

// Needs the head anchor, so the base creature has to be drawn first. The size is 0.9 of the head
// width, at most 27: a yeti's 22 gives 19.8.
void DrawBossCrown(MonsterArtPen& p, const MonsterPalette& c, const BossShape& boss, const MonsterHead& head) {
    const float w = std::min(head.width, 30.0f) * 0.9f;
    // Horns come first so the crown covers their roots, and are at least 14 wide so they do not
    // crowd together on a narrow head.
    if (boss.horns) Horns(p, c, boss.horns, head.x, head.y + 2, std::max(w, 14.0f));
    if (boss.crown) Crown(p, c, boss.crown, head.x, head.y, w);
}

}  // namespace art
