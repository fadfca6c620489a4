/*
 * Fetches the StatusSources service of the running engine, which must exist.
 */
#include "ui/StatusSources.h"

#include "engine/Engine.h"

namespace ui {

StatusSources& StatusSources::Current() { return engine::Engine::Current().Service<StatusSources>(); }

}  // namespace ui
