/*
 * Registers two scene components under the names content uses and adds the clock and network
 * sections to the state dump. RegisterOnline in OnlineSetup.cpp registers the same names and
 * sections itself, so a change to the network section has a twin there.
 */
#include "online/OnlineComponents.h"

#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "online/ClockStateDump.h"
#include "online/SystemCheck.h"
#include "online/TimeServer.h"

namespace online {

void RegisterOnlineComponents(engine::ComponentRegistry& registry) {
    registry.Register<TimeServer>("TimeServer");
    registry.Register<SystemCheck>("SystemCheck");
}

void AddOnlineSections(engine::StateDump& dump) {
    AddClockSection(dump);
    // The network gate: null where there is none.
    dump.AddSection("network", [] {
        const SystemCheck* gate = SystemCheck::Instance();
        if (!gate) return nlohmann::json();
        const engine::GameObject* panel = gate->networkPanel.Get();
        // An unset panel reads as not shown instead of being dereferenced.
        return nlohmann::json{{"open", gate->network}, {"panel", panel && panel->activeInHierarchy()}};
    });
}

}  // namespace online
