#include "art/hud/OnOffArt.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Brush;
using engine::Color;
using engine::Paint;

constexpr int kButtonW = 160;
constexpr int kButtonH = 60;
constexpr int kIcon = 52;

// A rounded switch button: a glossy top half, a darker lip at the bottom, a crisp border.
engine::Image SwitchButton(float detail, std::uint32_t top, std::uint32_t bottom, std::uint32_t border) {
    Paint p = Paint::Detailed(kButtonW, kButtonH, detail);
    const float w = kButtonW, h = kButtonH;
    p.RoundedRect(0, 2, w, h - 2, 14, Paint::Rgb(border));  // the lip under the face
    p.RoundedRect(0, 0, w, h - 4, 14, Brush::Vertical(Paint::Rgb(top), Paint::Rgb(bottom)));
    p.RoundedRect(5, 4, w - 10, (h - 4) * 0.42f, 10, Paint::WithAlpha(Color::White(), 0.16f));
    p.RoundedRectOutline(0, 0, w, h - 4, 14, 2.5f, Paint::Rgb(border));
    return p.Take();
}

// The same button pushed in: the face sits down on its lip, lit from below instead of
// above, with a shadow along its top edge. (The options panel also tints the chosen one
// grey, which darkens it further: a pressed key.)
engine::Image PressedButton(float detail, std::uint32_t top, std::uint32_t bottom, std::uint32_t border) {
    Paint p = Paint::Detailed(kButtonW, kButtonH, detail);
    const float w = kButtonW, h = kButtonH;
    p.RoundedRect(0, 4, w, h - 4, 14, Brush::Vertical(Paint::Rgb(bottom), Paint::Rgb(top)));
    p.RoundedRect(4, 6, w - 8, 7, 6, Paint::WithAlpha(Paint::Rgb(0x000000), 0.28f));
    p.RoundedRectOutline(0, 4, w, h - 4, 14, 3.0f, Paint::Rgb(border));
    return p.Take();
}

// The mark on the chosen switch: a white tick on a gold disc.
engine::Image Mark(const std::string&, float detail) {
    Paint p = Paint::Detailed(28, 28, detail);
    p.Circle(14, 14, 13, Brush::Vertical(Paint::Rgb(0xffe08a), Paint::Rgb(0xf2a43a)));
    p.CircleOutline(14, 14, 13, 2, Paint::Rgb(0x7a4812));
    p.Line(8, 14.5f, 12.5f, 19, 3.2f, Color::White()).Line(12.5f, 19, 20.5f, 9.5f, 3.2f, Color::White());
    return p.Take();
}

constexpr std::uint32_t kOnTop = 0x7fd8a6, kOnBottom = 0x3e9c6c, kOnBorder = 0x1f5a3c;
constexpr std::uint32_t kOffTop = 0xe79a8e, kOffBottom = 0xb45a4e, kOffBorder = 0x6a2a24;

engine::Image On(const std::string&, float detail) { return SwitchButton(detail, kOnTop, kOnBottom, kOnBorder); }
engine::Image Off(const std::string&, float detail) { return SwitchButton(detail, kOffTop, kOffBottom, kOffBorder); }
engine::Image OnPressed(const std::string&, float detail) {
    return PressedButton(detail, kOnTop, kOnBottom, kOnBorder);
}
engine::Image OffPressed(const std::string&, float detail) {
    return PressedButton(detail, kOffTop, kOffBottom, kOffBorder);
}

// The round backing every row icon sits on.
Paint IconDisc(float detail) {
    Paint p = Paint::Detailed(kIcon, kIcon, detail);
    const float c = kIcon / 2.0f;
    p.Circle(c, c, c - 1, Brush::Vertical(Paint::Rgb(0x4a6a9e), Paint::Rgb(0x2c4168)));
    p.CircleOutline(c, c, c - 1, 2, Paint::Rgb(0x88a6d0));
    return p;
}

// Two beamed eighth notes.
engine::Image Music(const std::string&, float detail) {
    Paint p = IconDisc(detail);
    const Color ink = Paint::Rgb(0xf5f1e6);
    p.Ellipse(18, 35, 6, 4.5f, ink).Ellipse(34, 32, 6, 4.5f, ink);
    p.Line(23, 35, 23, 14, 3, ink).Line(39, 32, 39, 11, 3, ink);
    p.Polygon({{21.5f, 13}, {40.5f, 9}, {40.5f, 15}, {21.5f, 19}}, ink);
    return p.Take();
}

// A loudspeaker with two sound waves.
engine::Image Effects(const std::string&, float detail) {
    Paint p = IconDisc(detail);
    const Color ink = Paint::Rgb(0xf5f1e6);
    p.Rect(11, 21, 8, 11, ink);
    p.Polygon({{18, 21}, {28, 13}, {28, 40}, {18, 32}}, ink);
    p.Line(33, 20, 35, 26.5f, 2.5f, ink).Line(35, 26.5f, 33, 33, 2.5f, ink);
    p.Line(38, 15, 41.5f, 26.5f, 2.5f, ink).Line(41.5f, 26.5f, 38, 38, 2.5f, ink);
    return p.Take();
}

// A shield with a star: experience kept safe.
engine::Image Shield(const std::string&, float detail) {
    Paint p = IconDisc(detail);
    const std::vector<engine::Vec2> outline = {{26, 9}, {40, 14}, {38, 30}, {26, 43}, {14, 30}, {12, 14}};
    p.Polygon(outline, Brush::Vertical(Paint::Rgb(0xf2c463), Paint::Rgb(0xc98a2a)));
    p.PolygonOutline(outline, 2, Paint::Rgb(0x7a4f12));
    p.Polygon({{26, 17},
               {28.5f, 23},
               {34, 23.5f},
               {29.8f, 27.5f},
               {31, 33},
               {26, 30},
               {21, 33},
               {22.2f, 27.5f},
               {18, 23.5f},
               {23.5f, 23}},
              Paint::Rgb(0xfff6dc));
    return p.Take();
}

}  // namespace

void RegisterOnOffArt(engine::AssetRegistry& assets) {
    assets.RegisterDetailedImage("UI/Options/On", On);
    assets.RegisterDetailedImage("UI/Options/Off", Off);
    assets.RegisterDetailedImage("UI/Options/On_Pressed", OnPressed);
    assets.RegisterDetailedImage("UI/Options/Off_Pressed", OffPressed);
    assets.RegisterDetailedImage("UI/Options/Mark", Mark);
    assets.RegisterDetailedImage("UI/Options/Music", Music);
    assets.RegisterDetailedImage("UI/Options/Effects", Effects);
    assets.RegisterDetailedImage("UI/Options/Shield", Shield);
}

}  // namespace art
