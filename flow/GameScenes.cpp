/*
 * Ties each scene name to its content file, so that loading a scene by name builds it from that
 * file.
 */
#include "flow/GameScenes.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"

namespace flow {
namespace {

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

}  // namespace

void RegisterScenes(engine::Engine& e) {
    for (const SceneFile& s : kScenes) {
        std::string file = s.file;
        e.scenes().Register(s.name, [file](engine::Scene& scene) {
            // The errors are collected over the whole build and reported together, each time the
            // scene is built, not when it is registered.
            engine::ContentErrors errors;
            engine::SceneLoader::BuildScene(scene, file, errors);
            errors.Report();
        });
    }
}

}  // namespace flow
