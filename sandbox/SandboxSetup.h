#pragma once
// The engine's proving scene: a hero that walks and jumps on a ground strip and a button
// that rings a chime. It shows the engine working with nothing of the game, so it uses the
// engine only.
namespace engine {
class Engine;
}

namespace sandbox {

/// Registers the scene "Sandbox" (content/scenes/sandbox.json), its components "SandboxHero"
/// and "SandboxChime", its pictures and chime, and the dump section "sandbox" (where the
/// hero stands and how often the button was pressed).
void RegisterSandbox(engine::Engine& engine);

}  // namespace sandbox
