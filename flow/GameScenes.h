#pragma once
// The game's scenes by name, each built from its content file.
namespace engine {
class Engine;
}

namespace flow {

/// Registers every scene of the game with the engine's scene manager.
void RegisterScenes(engine::Engine& engine);

}  // namespace flow
