/*
 * Paints the shop's pictures and hands them to the asset registry by name. Register ties each name
 * or name pattern to a callback that turns the digits of the requested name into an index and
 * calls the matching painter. Each painter fills a fresh square canvas of kSize pixels back to
 * front, later shapes covering earlier ones, and ends with Finish, which adds the common dark
 * outline. Coordinates are pixels with y growing downwards, so a larger y is nearer the ground.
 */
#include "art/hud/ShopArt.h"

#include <string>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Image;
using engine::Paint;
using engine::Vec2;

const Color kInk = Paint::Rgb(0x141a26);

// The number at the end of a picture's name ("Shop/Coins_3" is 3); 0 without one.
int NumberOf(const std::string& name) {
    // Digits are gathered from the whole name, not just its tail, which works because the
    // registered prefixes hold none. "Shop/Skin_12" gives 1, then 1 * 10 + 2 = 12.
    int n = 0;
    for (char c : name)
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
    return n;
}

// Has to be the last step of a picture: shapes painted after the outline would lie on top of it.
Image Finish(Paint& p) { return p.Outline(Paint::WithAlpha(kInk, 0.85f), 2.5f).Take(); }

// One coin lying flat: its rim, then its face, seen from a little above.
void FlatCoin(Paint& p, float cx, float cy, float r) {
    // The rim is the face's own ellipse lowered by 0.18 r, so only a crescent shows below the
    // face: about 3.8 pixels for r = 21.
    p.Ellipse(cx, cy + r * 0.18f, r, r * 0.42f, Paint::Rgb(0xa86e0a));
    p.Ellipse(cx, cy, r, r * 0.42f, Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xd99a1a)));
    p.EllipseOutline(cx, cy, r * 0.68f, r * 0.28f, 1.6f, Paint::WithAlpha(Paint::Rgb(0xa86e0a), 0.8f));
}

// One coin standing, face on.
void StandingCoin(Paint& p, float cx, float cy, float r) {
    // The ring and the bar are fractions of r and follow the coin's size; with r = 18 the bar is
    // about 5 wide and 16 high.
    p.Circle(cx, cy, r, Brush::Vertical(Paint::Rgb(0xffe27a), Paint::Rgb(0xc98b12)));
    p.CircleOutline(cx, cy, r * 0.72f, 2.5f, Paint::Rgb(0xa86e0a));
    p.RoundedRect(cx - r * 0.14f, cy - r * 0.45f, r * 0.28f, r * 0.9f, 2, Paint::Rgb(0xfff2b0));
}

// Here x and y are an offset for the whole purse, not its centre. At (78, 40) the body is centred
// on (100, 74) and reaches x = 124, just inside the canvas.
void Purse(Paint& p, float x, float y) {
    p.Ellipse(x + 22, y + 34, 24, 22, Brush::Vertical(Paint::Rgb(0x9a6a3a), Paint::Rgb(0x5e3c1e)));
    p.Polygon({{x + 8, y + 6}, {x + 36, y + 6}, {x + 30, y + 16}, {x + 14, y + 16}}, Paint::Rgb(0x8a5a2a));
    p.Line(x + 10, y + 16, x + 34, y + 16, 3, Paint::Rgb(0xe0b050));
    p.Circle(x + 22, y + 36, 7, Paint::Rgb(0xf2c14e));
}

}  // namespace

// The number indexes kStacks directly, so it must be 0 to 5; Register reduces it before calling.
Image ShopArt::Coins(int n) {
    Paint p(kSize, kSize);
    // Stacks side by side, more and taller with every article; the biggest come with a purse.
    static constexpr int kStacks[6][3] = {{2, 3, 0}, {3, 5, 0}, {3, 5, 2}, {4, 6, 3}, {4, 7, 5}, {5, 8, 6}};
    // A zero in the third column means there is no third stack. Two stacks stand at x = 44 and 78,
    // three at 30, 64 and 98, which keeps the pile roughly centred.
    const int stacks = kStacks[n][2] == 0 ? 2 : 3;
    const float left = stacks == 2 ? 44.0f : 30.0f;
    // Coins go from the ground up, so each covers the back of the one below. They rise 9 pixels
    // apiece: the eighth coin of article 5 lies at 110 - 7 * 9 = 47.
    for (int s = 0; s < stacks; ++s)
        for (int k = 0; k < kStacks[n][s]; ++k) FlatCoin(p, left + s * 34.0f, 110.0f - k * 9.0f, 21);
    // From article 4 on, the purse covers the right-hand stack, so the standing coin moves from
    // the right to the upper left.
    if (n >= 4) Purse(p, 78, 40);
    StandingCoin(p, n >= 4 ? 30 : 98, n >= 4 ? 52 : 70, 18);
    return Finish(p);
}

// The colours wrap with n % 3, but the hem and the emblems compare n itself, so callers should
// pass 0 to 2, as Register does.
Image ShopArt::Skin(int n) {
    Paint p(kSize, kSize);
    static constexpr std::uint32_t kCloth[3] = {0xb8323c, 0x6a3cc0, 0x2f7d4f};
    static constexpr std::uint32_t kTrim[3] = {0xe8c25a, 0xd8c8ff, 0xc9a66b};
    const Color cloth = Paint::Rgb(kCloth[n % 3]);
    const Color trim = Paint::Rgb(kTrim[n % 3]);
    // The hanger.
    p.Line(64, 14, 64, 24, 3, Paint::Rgb(0xb0b8c8));
    p.CircleOutline(64, 12, 5, 2.5f, Paint::Rgb(0xb0b8c8));
    p.Line(22, 40, 64, 24, 4, Paint::Rgb(0x8a5a2a)).Line(64, 24, 106, 40, 4, Paint::Rgb(0x8a5a2a));
    // The garment: a tabard, a long robe or a hooded cloak.
    const float hem = n == 1 ? 120 : n == 2 ? 112 : 100;
    // The outline mirrors around x = 64, and only its two hem points change with the outfit. The
    // trim lines below are measured from the hem as well, so they follow it.
    p.Polygon({{28, 40}, {48, 32}, {80, 32}, {100, 40}, {104, 62}, {88, 60}, {92, hem}, {36, hem}, {40, 60}, {24, 62}},
              Brush::Vertical(Paint::Shade(cloth, 0.15f), Paint::Shade(cloth, -0.25f)));
    p.Line(64, 36, 64, hem - 4, 4, trim);
    p.Line(38, hem - 6, 90, hem - 6, 4, trim);
    if (n == 0) p.Polygon({{56, 50}, {72, 50}, {72, 66}, {64, 74}, {56, 66}}, trim);
    if (n == 1) p.Circle(64, 54, 6, Paint::Rgb(0x8ff0ff));
    // The hood comes after the trim because it covers the top of the middle strip and the hanger's
    // peak.
    if (n == 2) p.Polygon({{48, 32}, {64, 20}, {80, 32}, {64, 44}}, Paint::Shade(cloth, -0.35f));
    return Finish(p);
}

namespace {

void PortraitEye(Paint& p, float x, float y) {
    p.Ellipse(x, y, 5.5f, 7.0f, kInk);
    // The glint sits up and to the right in both eyes, not mirrored, so the light seems to come
    // from one side.
    p.Circle(x + 2.0f, y - 2.5f, 2.2f, Color::White());
}

void Puppy(Paint& p) {
    const Color body = Paint::Rgb(0xfff4e0), shade = Paint::Rgb(0xe8d2b0), ear = Paint::Rgb(0xe0a640);
    p.Ellipse(64, 104, 34, 20, Brush::Vertical(body, shade));
    // The ears go before the head, which then overlaps their inner edges.
    p.Ellipse(30, 52, 13, 26, ear);
    p.Ellipse(98, 52, 13, 26, ear);
    p.Circle(64, 62, 34, Brush::Vertical(body, shade));
    p.Ellipse(64, 80, 16, 11, Paint::Rgb(0xfffaf0));
    p.Ellipse(64, 74, 6, 4.5f, kInk);
    PortraitEye(p, 50, 58);
    PortraitEye(p, 78, 58);
    p.Ellipse(42, 74, 6, 3, Paint::Rgb(0xf4a0a0, 0.8f));
    p.Ellipse(86, 74, 6, 3, Paint::Rgb(0xf4a0a0, 0.8f));
}

void Dragonling(Paint& p) {
    const Color scale = Paint::Rgb(0x4f8fe8), dark = Paint::Rgb(0x2a5aa8), belly = Paint::Rgb(0xf4e6b0);
    // The wings mirror around x = 64: a point at x on one has its twin at 128 - x on the other (30
    // and 98, 6 and 122). Move both together.
    p.Polygon({{30, 84}, {6, 50}, {14, 74}, {2, 80}, {26, 100}}, Paint::Rgb(0x8fc0ff));
    p.Polygon({{98, 84}, {122, 50}, {114, 74}, {126, 80}, {102, 100}}, Paint::Rgb(0x8fc0ff));
    p.Ellipse(64, 106, 32, 18, Brush::Vertical(scale, dark));
    p.Ellipse(64, 110, 18, 10, belly);
    p.Polygon({{42, 36}, {34, 8}, {54, 32}}, belly);
    p.Polygon({{86, 36}, {94, 8}, {74, 32}}, belly);
    p.Circle(64, 62, 32, Brush::Vertical(scale, dark));
    p.Ellipse(64, 80, 15, 10, scale);
    p.Circle(58, 80, 2.2f, kInk);
    p.Circle(70, 80, 2.2f, kInk);
    PortraitEye(p, 50, 58);
    PortraitEye(p, 78, 58);
}

void FoxSpirit(Paint& p) {
    // The face is centred on x = 60 instead of 64, leaving room for the tail on the right; the
    // ears' x values therefore add up to 120.
    const Color fur = Paint::Rgb(0xf08a3a), dark = Paint::Rgb(0xc0541c), white = Paint::Rgb(0xfff6ec);
    // The tail curls up behind, its tip a flame.
    p.Ellipse(104, 84, 16, 30, Brush::Vertical(fur, dark));
    p.Ellipse(108, 52, 11, 13, Paint::Rgb(0xffd24a));
    p.Ellipse(108, 48, 5, 7, Paint::Rgb(0xfff6b0));
    p.Ellipse(60, 106, 30, 18, Brush::Vertical(fur, dark));
    p.Ellipse(60, 110, 14, 10, white);
    p.Polygon({{34, 46}, {30, 8}, {56, 36}}, fur);
    p.Polygon({{86, 46}, {90, 8}, {64, 36}}, fur);
    // The dark inner ears lie over the fur but under the head, which hides their lower inner
    // corners.
    p.Polygon({{38, 40}, {35, 18}, {50, 36}}, Paint::Rgb(0x5a2a10));
    p.Polygon({{82, 40}, {85, 18}, {70, 36}}, Paint::Rgb(0x5a2a10));
    p.Circle(60, 62, 30, Brush::Vertical(fur, dark));
    p.Polygon({{40, 70}, {60, 92}, {80, 70}, {60, 78}}, white);
    p.Circle(60, 86, 3.5f, kInk);
    PortraitEye(p, 47, 60);
    PortraitEye(p, 73, 60);
}

}  // namespace

// Any number but 1 and 2, including the 0 of a name without digits, gives the fox.
Image ShopArt::Pet(int n) {
    Paint p(kSize, kSize);
    if (n == 1) Puppy(p);
    else if (n == 2) Dragonling(p);
    else FoxSpirit(p);
    return Finish(p);
}

Image ShopArt::Owned() {
    Paint p(kSize, kSize);
    p.Circle(64, 64, 46, Brush::Vertical(Paint::Rgb(0x5fd38a), Paint::Rgb(0x2f8f55)));
    p.Line(42, 66, 58, 82, 11, Color::White()).Line(58, 82, 88, 48, 11, Color::White());
    return Finish(p);
}

void ShopArt::Register(engine::AssetRegistry& assets) {
    // The remainder keeps the index inside the table of stacks: "Shop/Coins_7" draws article 7 % 6
    // = 1. Pets need no such step, since Pet accepts any number.
    assets.RegisterImage("Shop/Coins_*", [](const std::string& name) { return Coins(NumberOf(name) % 6); });
    assets.RegisterImage("Shop/Skin_*", [](const std::string& name) { return Skin(NumberOf(name) % 3); });
    assets.RegisterImage("Shop/Pet_*", [](const std::string& name) { return Pet(NumberOf(name)); });
    assets.RegisterImage("Shop/Owned", [](const std::string&) { return Owned(); });
}

}  // namespace art
