#pragma once
// Controls a whole subtree of the interface at once: its opacity (fading a panel in or
// out), whether its controls can be used, and whether it catches pointers at all.
#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    /// Opacity multiplied into everything below, in [0, 1].
    float alpha = 1.0f;
    /// False makes every control below non-interactable (drawn disabled).
    bool interactable = true;
    /// False lets pointers pass through the whole subtree.
    bool blocksRaycasts = true;

    /// JSON: "alpha", "interactable", "blocksRaycasts".
    void Load(const ContentReader& reader) override;

    /// False when an enabled group on `object` or above it forbids interaction.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine::ui
