/*
 * Binds four component names to their classes in the component registry and passes asset
 * registration on to PlayerArt, so each name string must stay equal to the one content uses.
 */
#include "player/PlayerComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "player/JoyStick.h"
#include "player/Player.h"
#include "player/PlayerArt.h"
#include "player/Player_Body.h"
#include "player/Player_Move.h"

namespace player {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<Player>("Player");
    registry.Register<Player_Body>("Player_Body");
    registry.Register<Player_Move>("Player_Move");
    registry.Register<JoyStick>("JoyStick");
}

void RegisterPlayerAssets(engine::AssetRegistry& assets) { PlayerArt::Register(assets); }

}  // namespace player
