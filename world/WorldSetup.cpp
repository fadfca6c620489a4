#include "world/WorldSetup.h"

namespace world {

void RegisterWorld(engine::Engine& e) {
    RegisterCombat(e);
    RegisterDrops(e);
    RegisterHunt(e);
}

}  // namespace world
