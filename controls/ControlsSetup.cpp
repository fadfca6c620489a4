/*
 * Hooks the controls into the engine the caller passes in: component types go to its registry,
 * skill art to its assets and dump sections to its StateDump service. The last step goes the other
 * way and gives the player code a function to ask about casting, so that code can query the cast
 * state through CastLock.
 */
#include "controls/ControlsSetup.h"

#include "art/skills/SkillArt.h"
#include "controls/ActionKeys.h"
#include "controls/AutoPotion.h"
#include "controls/Controller.h"
#include "controls/ControlsStateDump.h"
#include "controls/Effect.h"
#include "controls/EffectSpawner.h"
#include "controls/Skill.h"
#include "controls/SkillButtonManager.h"
#include "controls/SkillButtonSelect.h"
#include "controls/SkillManager.h"
#include "engine/Engine.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "player/CastLock.h"

namespace controls {

void RegisterControls(engine::Engine& e) {
    engine::ComponentRegistry& registry = e.components();
    registry.Register<SkillManager>("SkillManager");
    registry.Register<Skill>("Skill");
    registry.Register<EffectSpawner>("EffectSpawner");
    registry.Register<Effect>("Effect");
    registry.Register<Controller>("Controller");
    registry.Register<ActionKeys>("ActionKeys");
    registry.Register<SkillButtonManager>("SkillButtonManager");
    registry.Register<SkillButtonSelect>("SkillButtonSelect");
    registry.Register<AutoPotion>("AutoPotion");
    art::SkillArt::Register(e.assets());
    AddControlsSections(e.Service<engine::StateDump>());
    // The lambda captures nothing and looks up the state when it is called, so it does not tie the
    // lock to one SkillManager.
    player::CastLock::SetAnswer([] { return SkillManager::Casting(); });
}

}  // namespace controls
