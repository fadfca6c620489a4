/*
 * Connects the flow to an engine in one call. RegisterFlow gives each scene name a builder that
 * reads its content file, then registers the component types those files name, the background
 * pictures, and the dump sections and setters. Nothing is built here: a scene's file is read when
 * its builder runs.
 */
#include "flow/FlowSetup.h"

#include "art/world/RegionArt.h"
#include "art/world/TitleArt.h"
#include "core/Always.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "flow/Back.h"
#include "flow/CharacterSelect.h"
#include "flow/CharacterSlot.h"
#include "flow/DevFaults.h"
#include "flow/Exit.h"
#include "flow/FadeInOut.h"
#include "flow/FaultNotice.h"
#include "flow/FlowStateDump.h"
#include "flow/Legal.h"
#include "flow/Loading.h"
#include "flow/StartButton.h"
#include "flow/StoreProblem.h"

namespace flow {
namespace {

// The name is what a scene change asks for, as in the fade's load of "Loading"; the file is the
// path handed to the scene loader.
struct SceneFile {
    const char* name;
    const char* file;
};

// Scene name and the content file it is built from.
constexpr SceneFile kScenes[] = {
    {"Title", "scenes/title.json"},
    {"Loading", "scenes/loading.json"},
    {"Map", "scenes/map.json"},
    {"StoreProblem", "scenes/store_problem.json"},
};


// Each string is the type name written in content files, so renaming one means changing those
// files too.
void RegisterFlowComponents(engine::ComponentRegistry& registry) {
    registry.Register<StoreProblem>("StoreProblem");
    registry.Register<FaultNotice>("FaultNotice");
    registry.Register<core::Always>("Always");
    registry.Register<StartButton>("StartButton");
    registry.Register<Legal>("Legal");
    registry.Register<CharacterSlot>("CharacterSlot");
    registry.Register<CharacterSelect>("CharacterSelect");
    registry.Register<Loading>("Loading");
    registry.Register<FadeInOut>("FadeInOut");
    registry.Register<Back>("Back");
    registry.Register<Exit>("Exit");
}

void RegisterFlowAssets(engine::AssetRegistry& assets) {
    art::TitleArt::Register(assets);
    art::RegionArt::Register(assets);
}

}  // namespace

void RegisterFlow(engine::Engine& e) {
    for (const SceneFile& s : kScenes) {
        std::string file = s.file;
        // The builder outlives this loop, so it captures its own copy of the path. Errors are
        // gathered over the whole build and reported together at its end.
        e.scenes().Register(s.name, [file](engine::Scene& scene) {
            engine::ContentErrors errors;
            engine::SceneLoader::BuildScene(scene, file, errors);
            errors.Report();
        });
    }
    RegisterFlowComponents(e.components());
    RegisterFlowAssets(e.assets());
    AddFlowSections(e.Service<engine::StateDump>());
    StoreProblem::AddSection(e.Service<engine::StateDump>());
    AddDevFaults(e.Service<engine::StateDump>());
}

}  // namespace flow
