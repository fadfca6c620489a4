/*
 * Loads a text's settings and turns them into draw calls. Style packs the font settings for the
 * renderer, and both drawing and measuring go through it, so they agree on size, weight and
 * outline. DrawUi issues an optional shadow pass and then the text itself.
 */
#include "engine/ui/Text.h"

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {

struct AlignName {
    std::string_view name;
    TextAlign align;
};

constexpr AlignName kAlignNames[] = {
    {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
    {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
    {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
    {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
    {"LowerRight", TextAlign::LowerRight},
};

// "outline": true uses the given default colour; a colour string or array sets it.
bool ReadEffect(const ContentReader& r, const std::string& key, Color& colour, bool current) {
    // A missing key leaves both flag and colour alone. A boolean sets only the flag, while any
    // other value is read as a colour and switches the effect on.
    if (!r.Has(key)) return current;
    if (r.node()[key].is_boolean()) return r.GetBool(key);
    colour = r.GetColor(key, colour);
    return true;
}

Rect Offset(const Rect& r, float dx, float dy) { return {r.x + dx, r.y + dy, r.w, r.h}; }

}  // namespace

Text::Text() {
    color = Theme::kText;
    raycastTarget = false;
}

// The match is exact and case-sensitive; an unknown name gives nullopt, which Load reports while
// keeping the current alignment.
std::optional<TextAlign> Text::AlignmentFromName(std::string_view name) {
    for (const AlignName& a : kAlignNames)
        if (a.name == name) return a.align;
    return std::nullopt;
}

// Current values serve as the defaults, so keys absent from the content leave their fields
// unchanged.
void Text::Load(const ContentReader& r) {
    LoadGraphic(r);
    text = r.GetString("text", text);
    fontSize = r.GetInt("fontSize", fontSize);
    if (fontSize < 1) {
        r.Error("fontSize must be at least 1");
        fontSize = 24;
    }
    if (r.Has("alignment")) {
        std::string name = r.GetString("alignment");
        if (auto a = AlignmentFromName(name)) alignment = *a;
        else r.Error("unknown alignment \"" + name + "\"");
    }
    bold = r.GetBool("bold", bold);
    outline = ReadEffect(r, "outline", outlineColor, outline);
    outlineWidth = r.GetInt("outlineWidth", outlineWidth);
    shadow = ReadEffect(r, "shadow", shadowColor, shadow);
    shadowOffset = r.GetVec2("shadowOffset", shadowOffset);
}

TextStyle Text::Style(Color colour) const {
    TextStyle style;
    style.pixelSize = fontSize;
    style.color = colour;
    style.bold = bold;
    // The renderer gets no separate outline flag here; a width of 0 stands for none.
    style.outline = outline ? outlineWidth : 0;
    style.outlineColor = outlineColor;
    return style;
}

void Text::DrawUi(Renderer& out, const Rect& rect, const DrawContext& context) {
    if (text.empty()) return;
    Color c = DrawColor(context);
    if (c.a <= 0.0f) return;
    // Drawn first so that the text lands on top. Only alpha is scaled, so the text's colour does
    // not tint the shadow: shadow alpha 0.6 under text at 0.5 gives 0.3.
    if (shadow) {
        // The shadow fades with the text itself and carries no outline.
        TextStyle s = Style(Theme::Multiply(shadowColor, Color{1, 1, 1, c.a}));
        s.outline = 0;
        out.DrawText(text, Offset(rect, shadowOffset.x, shadowOffset.y), s, alignment);
    }
    out.DrawText(text, rect, Style(c), alignment);
}

Vec2 Text::PreferredSize() const {
    // Empty text keeps the height of one font size, so a layout using this does not collapse, and
    // the engine is not needed to measure it.
    if (text.empty()) return {0.0f, static_cast<float>(fontSize)};
    return Engine::Current().renderer().MeasureText(text, Style(color));
}

}  // namespace engine::ui
