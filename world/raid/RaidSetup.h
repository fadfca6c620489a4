#pragma once
// Registration of the boss raid and the golden temple with a fresh engine: their components,
// their pictures, the way the stage countdown sends the player back, and the state-dump
// sections "bossRaid", "temple" and "timer" with the development setters "bossRaid.bossHp"
// and "timer.time".
namespace engine {
class Engine;
}

namespace world {

void RegisterRaid(engine::Engine& engine);

}  // namespace world
