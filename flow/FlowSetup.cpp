#include "flow/FlowSetup.h"

#include "core/Always.h"
#include "engine/content/ComponentRegistry.h"
#include "flow/Back.h"
#include "flow/CharacterSelect.h"
#include "flow/CharacterSlot.h"
#include "flow/Exit.h"
#include "flow/FadeInOut.h"
#include "run/GameManager.h"
#include "flow/Legal.h"
#include "flow/Loading.h"
#include "art/world/RegionArt.h"
#include "sandbox/SandboxChime.h"
#include "sandbox/SandboxHero.h"
#include "flow/StoreProblem.h"
#include "flow/StartButton.h"
#include "flow/StartGate.h"
#include "art/world/TitleArt.h"

namespace flow {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
    registry.Register<SandboxHero>("SandboxHero");
    registry.Register<StoreProblem>("StoreProblem");
    registry.Register<SandboxChime>("SandboxChime");
    registry.Register<core::Always>("Always");
    registry.Register<StartGate>("StartGate");
    registry.Register<StartButton>("StartButton");
    registry.Register<Legal>("Legal");
    registry.Register<CharacterSlot>("CharacterSlot");
    registry.Register<CharacterSelect>("CharacterSelect");
    registry.Register<GameManager>("GameManager");
    registry.Register<Loading>("Loading");
    registry.Register<FadeInOut>("FadeInOut");
    registry.Register<Back>("Back");
    registry.Register<Exit>("Exit");
}

void RegisterFlowAssets(engine::AssetRegistry& assets) {
    TitleArt::Register(assets);
    RegionArt::Register(assets);
}

}  // namespace flow
