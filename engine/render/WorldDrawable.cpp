/*
 * Registers a drawable with the current engine's renderer and removes it on hiding or destruction;
 * without an engine, showing does nothing.
 */
#include "engine/render/WorldDrawable.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

WorldDrawable::~WorldDrawable() { HideFromWorld(); }

void WorldDrawable::ShowInWorld() {
    if (renderer_ || !Engine::HasCurrent()) return;
    Engine::Current().renderer().AddDrawable(*this);
}

void WorldDrawable::HideFromWorld() {
    if (renderer_) renderer_->RemoveDrawable(*this);
}

}  // namespace engine
