/*
 * Runs the four registrations on the same engine, combat first, raid last.
 */
#include "world/WorldSetup.h"

#include "world/raid/RaidSetup.h"

namespace world {

void RegisterWorld(engine::Engine& e) {
    RegisterCombat(e);
    RegisterDrops(e);
    RegisterHunt(e);
    RegisterRaid(e);
}

}  // namespace world
