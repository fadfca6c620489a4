/*
 * Loads a text's settings from content and, while enabled, passes them as a style to the renderer,
 * which draws the text at its object's position.
 */
#include "engine/render/WorldText.h"

#include "engine/Transform.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Renderer.h"

namespace engine {

void WorldText::Load(const ContentReader& reader) {
    text = reader.GetString("text", text);
    fontSize = reader.GetInt("fontSize", fontSize);
    color = reader.GetColor("color", color);
    bold = reader.GetBool("bold", bold);
    if (reader.Has("outline")) {
        // A boolean outline is a switch: true gives a width of 2 and false gives 0, while a number
        // is taken as the width itself.
        if (reader.node()["outline"].is_boolean()) outline = reader.GetBool("outline", false) ? 2 : 0;
        else outline = reader.GetInt("outline", outline);
    }
    outlineColor = reader.GetColor("outlineColor", outlineColor);
    // When both keys are present, "sortingOrder" wins.
    sortingOrder = reader.GetInt(reader.Has("sortingOrder") ? "sortingOrder" : "order", sortingOrder);
}

void WorldText::OnEnable() { ShowInWorld(); }

void WorldText::OnDisable() { HideFromWorld(); }

void WorldText::DrawWorld(Renderer& renderer) {
    if (text.empty() || color.a <= 0.0f) return;
    TextStyle style;
    style.pixelSize = fontSize;
    style.color = color;
    style.bold = bold;
    style.outline = outline;
    style.outlineColor = outlineColor;
    renderer.DrawWorldText(text, transform().position(), style);
}

}  // namespace engine
