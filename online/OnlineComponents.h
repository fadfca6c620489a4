#pragma once
// Registration of the online services' scene components and their state-dump sections.
namespace engine {
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace online {

/// Registers TimeServer and the network gate SystemCheck.
void RegisterOnlineComponents(engine::ComponentRegistry& registry);
/// Adds "clock" (the network clock) with its development setters, and "network" (the gate).
void AddOnlineSections(engine::StateDump& dump);

}  // namespace online
