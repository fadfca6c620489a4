#pragma once
// A picture or a shape filling its rectangle: a named sprite from the asset registry, or,
// without one, a flat colour, a rounded frame (the theme's panel and slot look) or a
// circle. `fillAmount` shows only part of it (bars, cooldowns).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public ComponentOf<Image, Graphic> {
public:
    enum class Style {
        Flat,     ///< a plain rectangle of `color`
        Rounded,  ///< rounded corners of `radius`, with an optional border
        Circle,   ///< a circle (or capsule) inside the rect
        Panel,    ///< Rounded with the theme's panel colours
        Slot,     ///< Rounded with the theme's slot colours (inventory cells)
    };
    enum class FillMethod { Horizontal, Vertical };

    /// Asset name of the picture ("Item/Weapon/Weapon_01"); empty draws the style's shape.
    std::string sprite;
    Style style = Style::Flat;
    /// Fraction drawn, in [0, 1]: left to right (Horizontal) or bottom to top (Vertical).
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Corner radius for Rounded, Panel and Slot, in reference pixels.
    float radius = 8.0f;
    /// Border of the shape; transparent for none.
    Color border = Color::Clear();
    /// Border width in reference pixels.
    float borderWidth = 2.0f;

    /// Switches to a style, taking its theme colours (Panel, Slot) and radius.
    void SetStyle(Style s);
    void SetFillAmount(float amount);

    /// JSON: "color" "#rrggbbaa", "sprite", "style" ("flat", "rounded", "circle", "panel",
    /// "slot"), "fillAmount", "fillMethod" ("horizontal", "vertical"), "radius", "border",
    /// "borderWidth", "raycastTarget". Panel and slot styles take the theme's colours unless
    /// "color" / "border" are given.
    void Load(const ContentReader& reader) override;
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// The part of `rect` that `fillAmount` shows.
    Rect FilledPart(const Rect& rect) const;
};

}  // namespace engine::ui
