/*
 * Reads a group's settings, keeping the current value as the fallback for each key, and answers
 * whether an object may be used.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"

namespace engine::ui {

void CanvasGroup::Load(const ContentReader& r) {
    alpha = r.GetFloat("alpha", alpha);
    interactable = r.GetBool("interactable", interactable);
    blocksRaycasts = r.GetBool("blocksRaycasts", blocksRaycasts);
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    // One enabled, non-interactable group on the way up is enough to refuse; an interactable group
    // nearer the object cannot override it.
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->IsA(kComponentType)) {
                const auto* g = static_cast<const CanvasGroup*>(c.get());
                if (g->enabled() && !g->interactable) return false;
            }
    return true;
}

}  // namespace engine::ui
