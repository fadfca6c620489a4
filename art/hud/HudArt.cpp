#include "art/hud/HudArt.h"

#include <cmath>
#include <numbers>
#include <string>

#include "art/hud/ActionIcons.h"
#include "art/hud/MenuIcons.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"

namespace art {
namespace {

using engine::Image;
using engine::Paint;

// A soft white disc fading to nothing at its edge.
Image Glow(float detail) {
    Paint p = Paint::Detailed(128, 128, detail);
    // Many thin layers, each a little stronger towards the centre, blend into a smooth falloff.
    for (int i = 0; i < 32; ++i) {
        const float r = 64.0f - i * 2.0f;
        p.Circle(64, 64, r, Paint::WithAlpha(Paint::Rgb(0xfff2c0), 0.035f + i * 0.004f));
    }
    return p.Take();
}

// A four-pointed star.
Image Spark(float detail) {
    Paint p = Paint::Detailed(32, 32, detail);
    p.Polygon({{16, 0}, {19, 13}, {32, 16}, {19, 19}, {16, 32}, {13, 19}, {0, 16}, {13, 13}}, Paint::Rgb(0xfff6d0));
    p.Circle(16, 16, 4, engine::Color::White());
    return p.Take();
}

// The joystick's ring, with four faint direction marks.
Image JoystickBase(float detail) {
    Paint p = Paint::Detailed(256, 256, detail);
    p.Circle(128, 128, 126, Paint::WithAlpha(Paint::Rgb(0x0e1420), 0.45f));
    p.CircleOutline(128, 128, 126, 5, Paint::WithAlpha(Paint::Rgb(0xc8d6ee), 0.75f));
    p.CircleOutline(128, 128, 84, 2, Paint::WithAlpha(Paint::Rgb(0xc8d6ee), 0.25f));
    const engine::Color mark = Paint::WithAlpha(Paint::Rgb(0xe8eef8), 0.7f);
    p.Polygon({{128, 14}, {144, 36}, {112, 36}}, mark);
    p.Polygon({{128, 242}, {112, 220}, {144, 220}}, mark);
    p.Polygon({{14, 128}, {36, 112}, {36, 144}}, mark);
    p.Polygon({{242, 128}, {220, 144}, {220, 112}}, mark);
    return p.Take();
}

// The knob: a lit ball the thumb drags.
Image JoystickKnob(float detail) {
    Paint p = Paint::Detailed(128, 128, detail);
    p.Circle(64, 68, 60, Paint::WithAlpha(engine::Color::Black(), 0.35f));
    p.Circle(64, 62, 58, engine::Brush::Vertical(Paint::Rgb(0x9fb8e0), Paint::Rgb(0x3b5686)));
    p.CircleOutline(64, 62, 58, 4, Paint::Rgb(0xdde7f7));
    p.Ellipse(52, 40, 26, 14, Paint::WithAlpha(engine::Color::White(), 0.35f));
    return p.Take();
}

// A tab waiting to be chosen: a slate face a shade lighter than the page, lit along its top.
Image Tab(float detail) {
    Paint p = Paint::Detailed(130, 46, detail);
    p.RoundedRect(1, 1, 128, 44, 10, engine::Brush::Vertical(Paint::Rgb(0x3a4663), Paint::Rgb(0x262e44)));
    p.RoundedRectOutline(1, 1, 128, 44, 10, 2, Paint::WithAlpha(Paint::Rgb(0x8c9bbd), 0.7f));
    p.Rect(10, 3, 110, 2, Paint::WithAlpha(engine::Color::White(), 0.18f));
    return p.Take();
}

}  // namespace

void HudArt::Register(engine::AssetRegistry& assets) {
    // Painted at any detail, so a large window shows them as sharp as its text.
    assets.RegisterDetailedImage(kGlow, [](const std::string&, float detail) { return Glow(detail); });
    assets.RegisterDetailedImage(kSpark, [](const std::string&, float detail) { return Spark(detail); });
    assets.RegisterDetailedImage(kJoystickBase, [](const std::string&, float detail) { return JoystickBase(detail); });
    assets.RegisterDetailedImage(kJoystickKnob, [](const std::string&, float detail) { return JoystickKnob(detail); });
    assets.RegisterDetailedImage(kTab, [](const std::string&, float detail) { return Tab(detail); });
    assets.RegisterDetailedImage(std::string(kIconPrefix) + "*", [](const std::string& name, float detail) {
        const std::string icon = name.substr(kIconPrefix.size());
        if (auto image = MenuIcons::Draw(icon, detail)) return std::move(*image);
        if (auto image = ActionIcons::Draw(icon, detail)) return std::move(*image);
        return engine::AssetRegistry::PlaceholderImage();
    });
}

}  // namespace art
