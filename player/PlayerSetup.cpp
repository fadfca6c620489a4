/*
 * Connects the character to a fresh engine in a single call. RegisterPlayer adds the component
 * types under their content names, registers the drawn pictures and adds the dump sections. It
 * also gives the status bar and the stage timer small functions that look the character up each
 * time they are called, so all of this can run before any character exists.
 */
#include "player/PlayerSetup.h"

#include "art/player/PetArt.h"
#include "art/player/PlayerArt.h"
#include "art/player/SlashArt.h"
#include "engine/Engine.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "player/JoyStick.h"
#include "player/LevelUpEffect.h"
#include "player/Pet.h"
#include "player/PlatformDetect.h"
#include "player/Player.h"
#include "player/PlayerStateDump.h"
#include "player/Player_Body.h"
#include "player/Player_Exp.h"
#include "player/Player_Foot.h"
#include "player/Player_HpMp.h"
#include "player/Player_Move.h"
#include "player/Player_Weapon.h"
#include "player/SwordSlash.h"
#include "player/Weapon_Collider.h"
#include "ui/StatusSources.h"
#include "ui/Timer.h"

namespace player {
namespace {

// The unnamed namespace keeps this function apart from the one of the same name in
// player/PlayerComponents.cpp.
void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<Player>("Player");
    registry.Register<Player_Body>("Player_Body");
    registry.Register<Player_Move>("Player_Move");
    registry.Register<JoyStick>("JoyStick");
    registry.Register<Player_HpMp>("Player_HpMp");
    registry.Register<Player_Exp>("Player_Exp");
    registry.Register<Player_Foot>("Player_Foot");
    registry.Register<PlatformDetect>("PlatformDetect");
    registry.Register<LevelUpEffect>("LevelUpEffect");
    registry.Register<Player_Weapon>("Player_Weapon");
    registry.Register<Weapon_Collider>("Weapon_Collider");
    registry.Register<SwordSlash>("SwordSlash");
    registry.Register<Pet>("Pet");
}

// The status bar's attack and defense labels read the live character's derived values.
void ConnectStatus() {
    ui::StatusSources& sources = ui::StatusSources::Current();
    sources.attack = []() -> std::int64_t {
        const Player* p = Player::Instance();
        // Without a character the label reads 0.
        return p ? p->attack : 0;
    };
    sources.defense = []() -> std::int64_t {
        const Player* p = Player::Instance();
        return p ? p->defense : 0;
    };
}

// The stage countdown stands still while the character is down.
void ConnectTimer() {
    ui::Timer::hooks().alive = [] {
        const Player* p = Player::Instance();
        // No character counts as alive, so the countdown stops only for one that exists and has
        // lost its life.
        return !p || p->life;
    };
}

}  // namespace

void RegisterPlayer(engine::Engine& e) {
    RegisterPlayerComponents(e.components());
    ConnectStatus();
    ConnectTimer();
    art::PlayerArt::Register(e.assets());
    art::SlashArt::Register(e.assets());
    art::PetArt::Register(e.assets());
    AddPlayerSections(e.Service<engine::StateDump>());
}

}  // namespace player
