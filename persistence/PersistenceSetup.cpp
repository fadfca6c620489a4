#include "persistence/PersistenceSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"

namespace persistence {

void RegisterPersistenceComponents(engine::ComponentRegistry& registry) {
    registry.Register<Database>("Database");
    registry.Register<MaxCount>("MaxCount");
    registry.Register<ItemDatabase>("ItemDatabase");
}

}  // namespace persistence
