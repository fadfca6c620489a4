#pragma once
// A UTF-8 text (Korean and Latin) drawn inside its rectangle with the game font: size,
// colour, alignment, bold, and an optional outline and drop shadow for legibility over
// busy pictures. Texts do not catch pointers unless told to.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public ComponentOf<Text, Graphic> {
public:
    Text();

    std::string text;
    /// Glyph height in reference pixels.
    int fontSize = 24;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool outline = false;
    Color outlineColor = Color::Black();
    /// Outline thickness in reference pixels.
    int outlineWidth = 2;
    bool shadow = false;
    Color shadowColor = Color::Bytes(0, 0, 0, 150);
    /// Shadow offset in reference pixels (right and down).
    Vec2 shadowOffset{2.0f, 2.0f};

    /// JSON: "text", "fontSize", "color", "alignment" ("UpperLeft" ... "MiddleCenter" ...
    /// "LowerRight"), "bold", "outline" (true, or a colour), "outlineWidth", "shadow" (true,
    /// or a colour), "shadowOffset", "raycastTarget".
    void Load(const ContentReader& reader) override;
    void DrawUi(Renderer& renderer, const Rect& rect, const DrawContext& context) override;

    /// Size of the text on one line, in reference pixels (works headless).
    Vec2 PreferredSize() const;
    /// The renderer's style for this text in `colour`.
    TextStyle Style(Color colour) const;

    static std::optional<TextAlign> AlignmentFromName(std::string_view name);
};

}  // namespace engine::ui
