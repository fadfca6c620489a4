#include "persistence/PersistenceSetup.h"

#include "engine/Engine.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "persistence/SaveStateDump.h"
#include "persistence/Settings.h"

namespace persistence {
namespace {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    registry.Register<Database>("Database");
    registry.Register<MaxCount>("MaxCount");
    registry.Register<ItemDatabase>("ItemDatabase");
}

}  // namespace

void RegisterPersistence(engine::Engine& e) {
    RegisterPersistenceComponents(e.components());
    AddSaveSections(e.Service<engine::StateDump>());
    // "settings.*": the settings file as it is now, and what was wrong with the one found
    // at start-up ("problem", "keptAs": the name it was kept under).
    e.Service<engine::StateDump>().AddSection("settings", [] {
        const Settings& settings = Settings::Current();
        nlohmann::json out = settings.document();
        out["problem"] = settings.problem();
        out["keptAs"] = settings.keptAs();
        return out;
    });
}

}  // namespace persistence
