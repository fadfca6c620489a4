/*
 * Connects the online components to an engine in one call: it registers each type under a text
 * name, then adds the dump sections to the engine's StateDump service. The cloud and network
 * sections look their object up inside the callback and not at registration, so they need no scene
 * to exist yet and hold no pointer between dumps.
 */
#include "online/OnlineSetup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "online/ChainStateDump.h"
#include "online/ClockStateDump.h"
#include "online/CloudRestoreButton.h"
#include "online/CloudSystem.h"
#include "online/FireController.h"
#include "online/FireDatabase.h"
#include "online/FireMessage.h"
#include "online/FirePlay.h"
#include "online/SignInPanel.h"
#include "online/SignOutButton.h"
#include "online/SystemCheck.h"
#include "online/TimeServer.h"

namespace online {

void RegisterOnline(engine::Engine& e) {
    // The template argument is the type and the text is the name it is registered under; renaming
    // a class must leave the text alone, or content that uses the old name no longer matches.
    e.components().Register<TimeServer>("TimeServer");
    e.components().Register<SystemCheck>("SystemCheck");
    e.components().Register<FireController>("FireController");
    e.components().Register<FirePlay>("FirePlay");
    e.components().Register<FireDatabase>("FireDatabase");
    e.components().Register<FireMessage>("FireMessage");
    e.components().Register<CloudSystem>("CloudSystem");
    e.components().Register<CloudRestoreButton>("CloudRestoreButton");
    e.components().Register<SignInPanel>("SignInPanel");
    e.components().Register<SignOutButton>("SignOutButton");
    engine::StateDump& dump = e.Service<engine::StateDump>();
    AddClockSection(dump);
    AddChainSections(dump);
    // The cloud copy: null where there is none.
    dump.AddSection("cloud", [] {
        // Looked up anew for each dump, since the component may come and go with its scene.
        const CloudSystem* cloud = engine::GameObject::FindObjectOfType<CloudSystem>();
        if (!cloud) return nlohmann::json();
        return CloudSystem::DumpOf(*cloud);
    });
    // The network gate: null where there is none.
    dump.AddSection("network", [] {
        const SystemCheck* gate = SystemCheck::Instance();
        if (!gate) return nlohmann::json();
        const engine::GameObject* panel = gate->networkPanel.Get();
        // "open" is the gate's own flag and "panel" is whether its panel is active in the
        // hierarchy, so the two can differ; an unset panel gives false.
        return nlohmann::json{{"open", gate->network}, {"panel", panel && panel->activeInHierarchy()}};
    });
}

}  // namespace online
