#pragma once
// Component types of the start-up and scene flow, by their names in content files, and the
// pictures the flow's scenes show.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
}  // namespace engine

namespace flow {

/// "Always" (the scene survivor of core/), "StartGate", "StartButton", "Legal", "CharacterSlot", "CharacterSelect", "GameManager",
/// "Loading", "FadeInOut", "Back" and "Exit".
void RegisterFlowComponents(engine::ComponentRegistry& registry);
/// The title background, the ten region backgrounds and the ground strip.
void RegisterFlowAssets(engine::AssetRegistry& assets);

}  // namespace flow
