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
#include "flow/StoreProblem.h"
#include "flow/StartButton.h"
#include "flow/StartGate.h"
#include "art/world/TitleArt.h"

namespace flow {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
    registry.Register<StoreProblem>("StoreProblem");
    registry.Register<core::Always>("Always");
    registry.Register<StartGate>("StartGate");
    registry.Register<StartButton>("StartButton");
    registry.Register<Legal>("Legal");
    registry.Register<CharacterSlot>("CharacterSlot");
    registry.Register<CharacterSelect>("CharacterSelect");
    registry.Register<run::GameManager>("GameManager");
    registry.Register<Loading>("Loading");
    registry.Register<FadeInOut>("FadeInOut");
    registry.Register<Back>("Back");
    registry.Register<Exit>("Exit");
}

void RegisterFlowAssets(engine::AssetRegistry& assets) {
    art::TitleArt::Register(assets);
    art::RegionArt::Register(assets);
}

}  // namespace flow
