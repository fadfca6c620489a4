#pragma once
// One line of text drawn at its object's world position (damage numbers, name tags). The
// text keeps its pixel size whatever the camera shows; it is centred on the position.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class WorldText : public ComponentOf<WorldText>, public WorldDrawable {
public:
    /// Reads "text", "fontSize", "color", "bold", "outline" (true or a width in pixels),
    /// "outlineColor" and "order" (or "sortingOrder").
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    std::string text;
    /// Font size in reference pixels.
    int fontSize = 32;
    /// Text colour; its alpha fades the text and its outline.
    Color color = Color::White();
    bool bold = false;
    /// Outline width in pixels (0: none).
    int outline = 0;
    Color outlineColor = Color::Black();
    /// Higher orders draw on top (shared with sprites and particles).
    int sortingOrder = 0;

    int drawOrder() const override { return sortingOrder; }
    void DrawWorld(Renderer& renderer) override;
};

}  // namespace engine
