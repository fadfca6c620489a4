/*
 * Draws one moment of the burst from the animator's progress alone; nothing is kept between
 * frames, so the order or number of draws does not matter. Positions and the sizes of glow and
 * ring scale with half the shorter side of the rectangle, while spark size and ring thickness are
 * fixed amounts that shrink with time.
 */
#include "ui/EnchantEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/hud/HudArt.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Theme.h"

namespace ui {
namespace {

// The clamp lets callers pass an alpha above 1, as the sparks do early on.
engine::Color Faded(engine::Color c, float alpha, const engine::ui::DrawContext& context) {
    c.a *= std::clamp(alpha, 0.0f, 1.0f);
    return engine::ui::Theme::Multiply(c, context.multiplier);
}

engine::Rect Around(engine::Vec2 centre, float half) { return {centre.x - half, centre.y - half, 2 * half, 2 * half}; }

}  // namespace

// Without an Animator the burst counts as finished.
float EnchantEffect::Progress() const {
    const auto* animation = GetComponent<engine::Animator>();
    return animation ? std::clamp(animation->normalizedTime(), 0.0f, 1.0f) : 1.0f;
}

void EnchantEffect::DrawUi(engine::Renderer& out, const engine::Rect& rect, const engine::ui::DrawContext& context) {
    const float t = Progress();
    const engine::Vec2 c = rect.Center();
    const float reach = std::min(rect.w, rect.h) * 0.5f;
    const engine::Color gold = engine::ui::Theme::kAccent;

    // A glow that swells in the first third and fades over the rest.
    const float swell = t < 0.33f ? t / 0.33f : 1.0f - (t - 0.33f) / 0.67f;
    // The glow's alpha and size both follow swell: at t = 0.165 it is 0.5, giving a half-size of
    // 0.475 of reach.
    out.DrawImage(art::HudArt::kGlow, Around(c, reach * (0.35f + 0.25f * swell)),
                  Faded(engine::Color::White(), swell, context));

    // A ring widening to the edge.
    const float ring = reach * (0.2f + 0.8f * t);
    // A corner radius equal to the half-size makes the square a circle. Its line thins from 10 to
    // 2, reached at t = 0.8.
    engine::ui::Theme::FrameRounded(out, Around(c, ring), ring, engine::Color::Clear(), Faded(gold, 1.0f - t, context),
                                    std::max(2.0f, 10.0f * (1.0f - t)));

    // Sparks flying out on a slow turn, shrinking as they go.
    for (int i = 0; i < kSparks; ++i) {
        // Twelve sparks stand 30 degrees apart, and the whole wheel turns 54 degrees during the
        // burst.
        const float angle = (static_cast<float>(i) / kSparks + 0.15f * t) * 2.0f * std::numbers::pi_v<float>;
        // Odd sparks fly at 0.8 of the distance, which makes two circles; the outer one ends at
        // 0.9 of reach.
        const float distance = reach * (0.15f + 0.75f * t) * (i % 2 == 0 ? 1.0f : 0.8f);
        const engine::Vec2 p{c.x + std::cos(angle) * distance, c.y + std::sin(angle) * distance};
        const float size = 6.0f + 18.0f * (1.0f - t);
        out.DrawImage(art::HudArt::kSpark, Around(p, size), Faded(engine::Color::White(), 1.2f - t, context));
    }
}

}  // namespace ui
