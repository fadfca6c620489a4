/*
 * Paints both looks of the character with one routine. Boy and Girl differ only in the Look they
 * pass to Draw: its colours and the long-hair flag. Draw lays the shapes from back to front, each
 * covering what was painted before, so the order of the calls decides what is visible. Register
 * ties each picture to an asset name through a function that paints it when called.
 */
#include "player/PlayerArt.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace player {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

/// Colours of one look.
struct Look {
    // Boy and Girl fill this struct by position, so a new or moved field must be matched in both
    // lists.
    Color hair, hairShade;
    Color tunic, tunicShade;
    Color trim;
    Color boots;
    bool longHair;
};

// Shapes are placed in pixels with y growing downward: the head is centred at y 24, while the
// boots cover y 68 to 78.
constexpr int kWidth = 64;
constexpr int kHeight = 80;

engine::Image Draw(const Look& look) {
    Paint p(kWidth, kHeight);
    const Color skin = Paint::Rgb(0xffd9b8);
    const Color skinShade = Paint::Rgb(0xe8b48f);
    const Color ink = Paint::Rgb(0x1c1a26);

    // Long hair falls behind the body.
    if (look.longHair) {
        p.RoundedRect(17, 16, 26, 40, 10, Brush::Vertical(look.hair, look.hairShade));
        p.Ellipse(20, 50, 6, 9, look.hairShade);
    }
    // Legs and boots.
    p.Rect(24, 58, 6, 12, Paint::Rgb(0x3b3550));
    p.Rect(34, 58, 6, 12, Paint::Rgb(0x3b3550));
    p.RoundedRect(22, 68, 10, 10, 3, look.boots);
    p.RoundedRect(33, 68, 12, 10, 3, look.boots);
    // Back arm, tunic, belt, front arm.
    p.RoundedRect(17, 38, 8, 17, 4, skinShade);
    p.Polygon({{22, 36}, {42, 36}, {46, 62}, {18, 62}}, Brush::Vertical(look.tunic, look.tunicShade));
    p.Rect(20, 49, 25, 4, Paint::Rgb(0x5b3a22));
    p.RoundedRect(30, 48, 6, 6, 1.5f, Paint::Rgb(0xf2c14e));
    p.Line(22, 37, 42, 37, 2.0f, look.trim);
    p.RoundedRect(39, 38, 8, 16, 4, skin);
    p.Circle(43, 55, 4, skin);
    // Head, face, hair on top.
    p.Circle(32, 24, 14, skin);
    // Eye, cheek and mouth sit right of the head's centre at x 32, which makes the figure face
    // right.
    p.Ellipse(38, 27, 2.4f, 3.2f, ink);
    p.Circle(38.8f, 26, 0.9f, Color::White());
    p.Ellipse(41, 32, 2.6f, 1.4f, Paint::Rgb(0xf4a0a0, 0.7f));
    p.Line(35, 34, 39, 34, 1.2f, Paint::Rgb(0xa0584a));
    p.Ellipse(30, 14, 16, 9, Brush::Vertical(look.hair, look.hairShade));
    p.Polygon({{16, 18}, {24, 10}, {24, 26}}, look.hair);
    p.Polygon({{30, 8}, {44, 12}, {46, 20}, {36, 17}}, look.hair);
    if (look.longHair) {
        p.Circle(18, 14, 5, look.trim);  // a ribbon
        p.Circle(14, 18, 3.5f, look.trim);
    } else {
        p.Polygon({{20, 8}, {26, 2}, {30, 8}}, look.hair);
        p.Polygon({{28, 7}, {35, 1}, {38, 8}}, look.hair);
    }
    // Comes after every shape so that it works on the finished figure.
    p.Outline(ink, 1.6f);
    engine::Image image = p.Take();
    image.pivotY = 0.5f;
    return image;
}

}  // namespace

engine::Image PlayerArt::Boy() {
    return Draw({Paint::Rgb(0x6b3f22), Paint::Rgb(0x44261a), Paint::Rgb(0x3f7fd8), Paint::Rgb(0x28549c),
                 Paint::Rgb(0xf2c14e), Paint::Rgb(0x6a4027), false});
}

engine::Image PlayerArt::Girl() {
    return Draw({Paint::Rgb(0xd8664e), Paint::Rgb(0x9c3f35), Paint::Rgb(0xc04f8c), Paint::Rgb(0x8a2f66),
                 Paint::Rgb(0xfff1a8), Paint::Rgb(0x7a3b52), true});
}

void PlayerArt::Register(engine::AssetRegistry& assets) {
    // The names must equal `kBoySprite` and `kGirlSprite` of Player, which asks for its pictures
    // by them.
    assets.RegisterImage("Player/Player_B", [](const std::string&) { return Boy(); });
    assets.RegisterImage("Player/Player_G", [](const std::string&) { return Girl(); });
}

}  // namespace player
