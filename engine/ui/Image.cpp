/*
 * Draws a picture or a themed shape in a rectangle and shows a fraction of it. Load settles the
 * style before the individual fields, and DrawUi picks one of three routes: a sprite, a plain
 * filled rectangle, or a framed shape cut by a clip. The sprite route hands the fraction to the
 * renderer, while the other two take their visible part from FilledPart.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

// Flat, Rounded and Circle change nothing but the style, so colours left by an earlier Panel or
// Slot stay in place.
void Image::SetStyle(Style s) {
    style = s;
    if (s == Style::Panel) {
        color = Theme::kPanel;
        border = Theme::kPanelBorder;
        radius = Theme::kPanelRadius;
    } else if (s == Style::Slot) {
        color = Theme::kSlot;
        border = Theme::kSlotBorder;
        radius = 6.0f;
    }
}

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::Load(const ContentReader& r) {
    // The style comes first because Panel and Slot overwrite colour, border and radius; the reads
    // below then use those values as their defaults.
    if (r.Has("style")) {
        std::string name = r.GetString("style");
        if (name == "flat") SetStyle(Style::Flat);
        else if (name == "rounded") SetStyle(Style::Rounded);
        else if (name == "circle") SetStyle(Style::Circle);
        else if (name == "panel") SetStyle(Style::Panel);
        else if (name == "slot") SetStyle(Style::Slot);
        else r.Error("unknown image style \"" + name + "\" (flat, rounded, circle, panel, slot)");
    }
    LoadGraphic(r);
    sprite = r.GetName("sprite", "picture", sprite);
    SetFillAmount(r.GetFloat("fillAmount", fillAmount));
    if (r.Has("fillMethod")) {
        std::string method = r.GetString("fillMethod");
        if (method == "horizontal") fillMethod = FillMethod::Horizontal;
        else if (method == "vertical") fillMethod = FillMethod::Vertical;
        else r.Error("fillMethod is \"horizontal\" or \"vertical\"");
    }
    radius = r.GetFloat("radius", radius);
    border = r.GetColor("border", border);
    borderWidth = r.GetFloat("borderWidth", borderWidth);
}

Rect Image::FilledPart(const Rect& rect) const {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) return {rect.x, rect.y, rect.w * f, rect.h};
    // Vertical fills grow from the bottom up.
    return {rect.x, rect.y + rect.h * (1.0f - f), rect.w, rect.h * f};
}

void Image::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    if (fillAmount <= 0.0f) return;
    Color c = DrawColor(context);
    if (!sprite.empty()) {
        out.DrawImage(sprite, rect, c, std::clamp(fillAmount, 0.0f, 1.0f), fillMethod == FillMethod::Horizontal);
        return;
    }
    if (style == Style::Flat) {
        out.FillRect(FilledPart(rect), c);
        return;
    }
    // Shapes are drawn whole and cut to the filled part, so a half-full bar keeps its
    // rounded end on the left and a straight edge where the fill stops.
    bool partial = fillAmount < 1.0f;
    if (partial) out.PushClip(FilledPart(rect));
    Color b = Theme::Multiply(Theme::Multiply(border, tint()), context.multiplier);
    // Half the shorter side, so a 100 by 40 rectangle becomes a capsule with ends of radius 20.
    float r = style == Style::Circle ? std::min(rect.w, rect.h) * 0.5f : radius;
    Theme::FrameRounded(out, rect, r, c, b, b.a > 0 ? borderWidth : 0.0f);
    if (partial) out.PopClip();
}

}  // namespace engine::ui
