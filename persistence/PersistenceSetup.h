#pragma once
// Registration of persistence/ with a fresh engine: the save's components for content files
// ("Database", "MaxCount", "ItemDatabase"; all three go on the record's object of the title
// scene) and its sections of the automation dump ("record", "items"; SaveStateDump).
namespace engine {
class Engine;
}

namespace persistence {

/// Registers the save's component types and dump sections with `engine`.
void RegisterPersistence(engine::Engine& engine);

}  // namespace persistence
