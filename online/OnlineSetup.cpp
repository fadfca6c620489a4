#include "online/OnlineSetup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "online/ClockStateDump.h"
#include "online/SystemCheck.h"
#include "online/TimeServer.h"

namespace online {

void RegisterOnline(engine::Engine& e) {
    e.components().Register<TimeServer>("TimeServer");
    e.components().Register<SystemCheck>("SystemCheck");
    engine::StateDump& dump = e.Service<engine::StateDump>();
    AddClockSection(dump);
    // The network gate: null where there is none.
    dump.AddSection("network", [] {
        const SystemCheck* gate = SystemCheck::Instance();
        if (!gate) return nlohmann::json();
        const engine::GameObject* panel = gate->networkPanel.Get();
        return nlohmann::json{{"open", gate->network}, {"panel", panel && panel->activeInHierarchy()}};
    });
}

}  // namespace online
