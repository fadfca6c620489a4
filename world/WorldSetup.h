#pragma once
// Registration of world/ with a fresh engine, in three parts and the stages: combat (the monsters'
// components, the physics layers, the monster pictures and combat bars, the dump section
// "monsters" with its development setter "monsters.chase"), the field drops (their
// components, pictures and coin animation, the dump section "drops") and the hunting grounds
// (maps, spawners, portals, camera, background, villagers; the map and village pictures;
// the dump section "hunt"); the boss raid and the golden temple register in raid/RaidSetup.h.
namespace engine {
class Engine;
}

namespace world {

/// Registers all three parts and the stages with `engine`.
void RegisterWorld(engine::Engine& engine);
void RegisterCombat(engine::Engine& engine);
void RegisterDrops(engine::Engine& engine);
void RegisterHunt(engine::Engine& engine);

}  // namespace world
