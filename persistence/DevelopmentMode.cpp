/*
 * Keeps the flag in the current engine's service; only IsOn tests first that an engine exists.
 */
#include "persistence/DevelopmentMode.h"

#include "engine/Engine.h"

namespace persistence {

bool DevelopmentMode::IsOn() {
    return engine::Engine::HasCurrent() && engine::Engine::Current().Service<DevelopmentMode>().on;
}

void DevelopmentMode::Set(bool on) { engine::Engine::Current().Service<DevelopmentMode>().on = on; }

}  // namespace persistence
