#pragma once
// Base of everything the interface draws from data (Image, Text): a colour, whether it
// catches pointers, and the tint a control (Button, Toggle, ...) applies for its state.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/UiElement.h"

namespace engine::ui {

class Graphic : public Component, public IUiDrawable, public IRaycastTarget {
public:
    /// Colour (or tint of the picture), straight alpha.
    Color color = Color::White();
    /// True when this graphic catches pointers (and so hides what lies under it).
    bool raycastTarget = true;

    /// State tint set by the control that owns this graphic; multiplied into `color`.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// `color` times the state tint times the tree's multiplier, clamped to [0, 1].
    Color DrawColor(const DrawContext& context) const;

    bool IsRaycastTarget() const override { return raycastTarget; }

protected:
    /// Reads "color" and "raycastTarget".
    void LoadGraphic(const ContentReader& reader);

private:
    Color tint_ = Color::White();
};

}  // namespace engine::ui
