#include "persistence/PersistenceSetup.h"

#include "engine/Engine.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "persistence/SaveStateDump.h"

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
}

}  // namespace persistence
