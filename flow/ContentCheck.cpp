#include "flow/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "flow/GameSetup.h"
#include "items/ItemCatalogue.h"
#include "world/MonsterKinds.h"

namespace flow {
namespace {

// Object files the game builds in code rather than through a scene.
constexpr const char* kCodePrefabs[] = {"prefabs/item_drop.json"};

std::vector<std::filesystem::path> JsonFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

ContentCheck::ContentCheck(const std::filesystem::path& contentDir) {
    // Every warning and error the loaders log is a finding; nothing else is written then.
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info) findings_.emplace_back(line);
    });
    engine::EngineOptions options;
    options.contentDir = contentDir;
    engine_ = std::make_unique<engine::Engine>(options);
    RegisterGame(*engine_);
}

ContentCheck::~ContentCheck() {
    engine_.reset();
    engine::Log::SetSink(nullptr);
}

void ContentCheck::Build(const std::string& label, std::function<void()> build) {
    // A scene of its own that is never activated: nothing in it awakens, so only what the
    // content says is looked at.
    const std::string name = "(content check " + std::to_string(++builds_) + ": " + label + ")";
    engine_->scenes().Register(name, [build = std::move(build)](engine::Scene&) { build(); });
    std::unique_ptr<engine::Scene> scene = engine_->scenes().BuildDetached(name);
    ++checked_;
}

void ContentCheck::CheckScene(const std::string& file) {
    Build(file, [file] {
        engine::ContentErrors errors;
        engine::Scene* scene = engine::Engine::Current().scenes().building();
        engine::SceneLoader::BuildScene(*scene, file, errors);
        errors.Report();
    });
}

void ContentCheck::CheckObject(const std::string& file) {
    Build(file, [file] {
        engine::ContentErrors errors;
        const nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
        if (!doc.is_null()) {
            engine::ContentReader reader(doc, file, "", errors);
            engine::SceneLoader::BuildObject(reader, nullptr, errors);
            reader.ReportUnused();
        }
        errors.Report();
    });
}

void ContentCheck::CheckAll() {
    // The tables first: the scenes' names are checked against them.
    world::MonsterKinds::Get();
    items::ItemCatalogue::Current();
    checked_ += 2;
    const std::filesystem::path content = engine::SceneLoader::ContentPath("");
    for (const std::filesystem::path& file : JsonFilesUnder(content / "animations")) {
        std::filesystem::path name = std::filesystem::relative(file, content / "animations");
        name.replace_extension();
        engine_->animation().Find(name.generic_string());
        ++checked_;
    }
    for (const std::string& scene : engine_->scenes().Names()) {
        if (scene.front() == '(') continue;  // this check's own
        // The game's own builder, as a scene change runs it.
        engine_->scenes().BuildDetached(scene);
        ++checked_;
    }
    for (const std::filesystem::path& file : JsonFilesUnder(content / "maps"))
        CheckObject(std::filesystem::relative(file, content).generic_string());
    for (const char* file : kCodePrefabs) CheckObject(file);
}

int RunContentCheck(std::ostream& out, const std::filesystem::path& contentDir) {
    ContentCheck check(contentDir);
    check.CheckAll();
    // Each finding is already on the log (standard error) as it was found.
    out << "content check: " << check.checked() << " files and tables, " << check.findings().size()
        << (check.findings().size() == 1 ? " problem" : " problems") << "\n";
    return check.findings().empty() ? 0 : 1;
}

}  // namespace flow
