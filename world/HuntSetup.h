#pragma once
// Registration of the hunting grounds' components (maps, spawners, portals, camera, background), their assets and
// state-dump section.
namespace engine {
class AssetRegistry;
class ContentNames;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace world {

void RegisterHuntComponents(engine::ComponentRegistry& registry);
void RegisterHuntAssets(engine::AssetRegistry& assets);
/// Names content may give: "monster kind" (a kind, boss or the rare monster of the table).
void RegisterHuntNames(engine::ContentNames& names);
void AddHuntSections(engine::StateDump& dump);

}  // namespace world
