// Fuzz target: any object file builds into some object tree (every problem reported, the
// fallbacks used) without crashing, through every component type the game registers, and
// the tree then runs a few frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "flow/GameSetup.h"

namespace {
engine::Engine& TheEngine() {
    static auto engine = [] {
        auto e = std::make_unique<engine::Engine>(engine::EngineOptions{});
        flow::RegisterGame(*e);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return e;
    }();
    return *engine;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = TheEngine();
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    engine::ContentErrors errors;
    engine::ContentReader reader(doc, "fuzz.json", "", errors);
    // The object may destroy itself while it runs (a second Always does), so hold it weakly.
    engine::Ref<engine::GameObject> object = engine::SceneLoader::BuildObject(reader, nullptr, errors);
    for (int i = 0; i < 3; ++i) e.Step();
    if (object) engine::GameObject::Destroy(object.Get());
    e.Step();
    return 0;
}
