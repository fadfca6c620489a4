#pragma once
// Registration of flow/ with a fresh engine: the scenes "Title", "Loading", "Map" and
// "StoreProblem" (each built from its file in content/scenes/), the start-up and scene-flow
// components ("Always" of core/, "StartButton", "Legal", "CharacterSlot",
// "CharacterSelect", "Loading", "FadeInOut", "Back", "Exit", "StoreProblem"), the title
// background and the ten region backgrounds, and the dump sections of FlowStateDump.
namespace engine {
class Engine;
}

namespace flow {

/// Registers the flow's scenes, component types, pictures and dump sections with `engine`.
void RegisterFlow(engine::Engine& engine);

}  // namespace flow
