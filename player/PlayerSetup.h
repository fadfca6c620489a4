#pragma once
// Registers the character's components for content files ("Player", "Player_Body",
// "Player_Move", "JoyStick") and the drawn boy and girl pictures.
namespace engine {
class AssetRegistry;
class ComponentRegistry;
}  // namespace engine

namespace player {

/// Adds the components of player/ to `registry` under their class names.
void RegisterPlayerComponents(engine::ComponentRegistry& registry);
/// Registers the generators of the character's pictures.
void RegisterPlayerAssets(engine::AssetRegistry& assets);

}  // namespace player
