#include "run/RunSetup.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "run/GameManager.h"

namespace run {

void RegisterRun(engine::Engine& e) { e.components().Register<GameManager>("GameManager"); }

}  // namespace run
