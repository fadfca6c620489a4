/*
 * Binds three component names to their classes so content can create them, and adds a dump section
 * whose callback finds the ranking when it is called.
 */
#include "online/panel/OnlinePanelSetup.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/automation/StateDump.h"
#include "online/panel/CloudSaveButton.h"
#include "online/panel/Rank.h"
#include "online/panel/RankEquip.h"

namespace online {

void RegisterOnlinePanels(engine::Engine& e) {
    e.components().Register<CloudSaveButton>("CloudSaveButton");
    e.components().Register<Rank>("Rank");
    e.components().Register<RankEquip>("RankEquip");
    // The ranking: null where there is none.
    e.Service<engine::StateDump>().AddSection("rank", [] {
        // Looked up per call, so the panel may be created after this registration.
        const Rank* rank = engine::GameObject::FindObjectOfType<Rank>();
        return rank ? Rank::DumpOf(*rank) : nlohmann::json();
    });
}

}  // namespace online
