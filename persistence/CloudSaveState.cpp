/*
 * Finds the switch in the running engine, testing first that there is one to ask.
 */
#include "persistence/CloudSaveState.h"

#include "engine/Engine.h"

namespace persistence {

CloudSaveState& CloudSaveState::Current() { return engine::Engine::Current().Service<CloudSaveState>(); }

bool CloudSaveState::SavesOff() { return engine::Engine::HasCurrent() && Current().dontSave; }

}  // namespace persistence
