/*
 * Combines a graphic's own colour with its state tint and the draw context's multiplier, and reads
 * the shared colour and raycast settings.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/ContentReader.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

Color Graphic::DrawColor(const DrawContext& context) const {
    return Theme::Multiply(Theme::Multiply(color, tint_), context.multiplier);
}

void Graphic::LoadGraphic(const ContentReader& r) {
    color = r.GetColor("color", color);
    raycastTarget = r.GetBool("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
