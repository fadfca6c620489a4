#pragma once
// The look of the item-improvement effect: a golden burst (glow, widening ring, sparks
// flying out) drawn from the normalized time of the Animator on the same object, so the
// effect panel closes exactly when the burst has played through once.
#include "engine/Component.h"
#include "engine/ui/UiElement.h"

namespace ui {

class EnchantEffect : public engine::ComponentOf<EnchantEffect>, public engine::ui::IUiDrawable {
public:
    /// Number of sparks.
    static constexpr int kSparks = 12;

    void DrawUi(engine::Renderer& renderer, const engine::Rect& rect, const engine::ui::DrawContext& context) override;

    /// Progress of the burst in [0, 1]: the animation's normalized time, held at 1.
    float Progress() const;
};

}  // namespace ui
