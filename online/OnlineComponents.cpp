#include "online/OnlineComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "online/ClockStateDump.h"
#include "online/TimeServer.h"

namespace online {

void RegisterOnlineComponents(engine::ComponentRegistry& registry) { registry.Register<TimeServer>("TimeServer"); }

void AddOnlineSections(engine::StateDump& dump) { AddClockSection(dump); }

}  // namespace online
