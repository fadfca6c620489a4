#pragma once
// Registration of the online services' scene components and their state-dump sections.
namespace engine {
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace online {

/// Registers TimeServer.
void RegisterOnlineComponents(engine::ComponentRegistry& registry);
/// Adds "clock" (the network clock) and its development setters.
void AddOnlineSections(engine::StateDump& dump);

}  // namespace online
