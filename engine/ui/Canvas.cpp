/*
 * Ties a canvas to the engine's event system while enabled, and tells whether it is the outermost
 * enabled canvas on its branch.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Canvas::Load(const ContentReader& r) { sortOrder = r.GetInt("sortOrder", sortOrder); }

void Canvas::OnEnable() { Engine::Current().events().AddCanvas(*this); }

void Canvas::OnDisable() { Engine::Current().events().RemoveCanvas(*this); }

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas never counts itself; a disabled canvas is passed over.
    for (GameObject* o = gameObject().parent(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

}  // namespace engine::ui
