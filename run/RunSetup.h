#pragma once
// Registration of run/ with a fresh engine: "GameManager" and "DailyCheck" for content files
// (both live on the scene-surviving object of content/prefabs/always.json).
namespace engine {
class Engine;
}

namespace run {

/// Registers the run's component types with `engine`.
void RegisterRun(engine::Engine& engine);

}  // namespace run
