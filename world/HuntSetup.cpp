/*
 * Connects the hunting grounds to the engine and describes their live state for the state dump.
 * RegisterHunt is the way in: it passes the engine's registries and services to the helpers above
 * it, which add component types, a content name check, artwork and the "hunt" section. That
 * section is a function that starts from the live HuntManager, takes the shown map and walks its
 * portals, spawners, characters and buildings. It leaves out whatever is absent, so a reader of
 * the dump must expect missing keys.
 */
#include "world/WorldSetup.h"

#include <nlohmann/json.hpp>

#include "art/world/MapArt.h"
#include "art/world/VillageArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNames.h"
#include "ui/StatusSources.h"
#include "world/Background.h"
#include "world/CRaycast.h"
#include "world/HuntGround.h"
#include "world/HuntManager.h"
#include "world/MonsterKinds.h"
#include "world/Npc.h"
#include "world/Portal.h"
#include "world/SmoothFollow2d.h"
#include "world/Spawn.h"

namespace world {
namespace {

using nlohmann::json;

// Gives an object with just "x" and "y", so callers can merge it into a larger entry with update.
json Position(const engine::GameObject& o) {
    const engine::Vec2 p = o.transform().position();
    return {{"x", p.x}, {"y", p.y}};
}

// "hunt": the map shown now, with its portals and spawners.
json HuntSection() {
    HuntManager* manager = HuntManager::Instance();
    // Outside a scene with a HuntManager the section is a JSON null rather than an empty object.
    if (!manager) return nullptr;
    // The region is the number's hundreds: map 108 reports region 1. These two keys are all that
    // remains when the map or its HuntGround cannot be found.
    json out = {{"shown", manager->huntNum}, {"region", manager->huntNum / 100}};
    engine::GameObject* map = manager->HuntMap(manager->huntNum);
    HuntGround* ground = map ? map->GetComponent<HuntGround>() : nullptr;
    if (!ground) return out;
    out["name"] = ground->Name();
    out["name_K"] = ground->name_K;
    out["name_E"] = ground->name_E;
    out["level"] = ground->level;
    out["background"] = ground->background;
    json portals = json::array();
    // Counts the links, not the portal objects, from 1 as Link and PortalObject expect. A link
    // whose object is missing is still listed, with a null name and no position.
    for (int k = 1; k <= static_cast<int>(ground->mapNum.size()); ++k) {
        engine::GameObject* p = ground->PortalObject(k);
        // A badly written link shows up as target 0 and arrival 0.
        const PortalLink link = ground->Link(k);
        json entry = {{"name", p ? json(p->name()) : json(nullptr)}, {"target", link.map}, {"arrival", link.portal}};
        if (p) {
            entry.update(Position(*p));
            if (const Portal* portal = p->GetComponent<Portal>()) entry["sw"] = portal->sw;
        }
        portals.push_back(entry);
    }
    out["portals"] = portals;
    json spawners = json::array();
    for (const Spawn* s : map->GetComponentsInChildren<Spawn>(true)) {
        // Counts list entries that still exist and are switched on themselves; empty entries and
        // deactivated monsters are passed over, so "alive" can be smaller than the list.
        int alive = 0;
        for (const auto& m : s->monsters)
            if (m && m->activeSelf()) ++alive;
        // A spawner without a template object is listed by its kind instead.
        json entry = {{"monster", s->monster ? json(s->monster->name()) : json(s->kind)},
                      {"maxCount", s->maxCount},
                      {"count", s->count},
                      {"alive", alive},
                      {"sw", s->sw},
                      {"scheduled", s->scheduled()}};
        entry.update(Position(s->gameObject()));
        spawners.push_back(entry);
    }
    out["spawners"] = spawners;
    json npcs = json::array();
    for (const Npc* n : map->GetComponentsInChildren<Npc>(true)) {
        // Uses activeInHierarchy, so a speech object under an inactive parent counts as not
        // talking.
        json entry = {{"name", n->gameObject().name()}, {"talking", n->talk && n->talk->activeInHierarchy()}};
        npcs.push_back(entry);
    }
    out["npcs"] = npcs;
    json buildings = json::array();
    for (const CRaycast* b : map->GetComponentsInChildren<CRaycast>(true)) buildings.push_back(b->gameObject().name());
    out["buildings"] = buildings;
    if (const SmoothFollow2d* camera = SmoothFollow2d::Live()) out["camera"] = Position(camera->gameObject());
    return out;
}

// Names content may give: "monster kind" (a kind, boss or the rare monster of the table).
void RegisterHuntNames(engine::ContentNames& names) {
    // The table is searched when a name is checked, not at registration.
    names.Register("monster kind", [](std::string_view name) { return MonsterKinds::Get().Find(name) != nullptr; });
}

// The strings are the type names map files use. HuntManager::EntryLevel compares against
// "HuntGround" when it reads a file directly, so renaming that one means changing both places. The
// level source is connected only when an engine is current, and looks the level up again on each
// call.
void RegisterHuntComponents(engine::ComponentRegistry& registry) {
    registry.Register<HuntManager>("HuntManager");
    registry.Register<HuntGround>("HuntGround");
    registry.Register<Portal>("Portal");
    registry.Register<Spawn>("Spawn");
    registry.Register<Npc>("Npc");
    registry.Register<SmoothFollow2d>("SmoothFollow2d");
    registry.Register<Background>("Background");
    registry.Register<CRaycast>("CRaycast");
    // The level-gate notice reads the refused map's entry level from the maps.
    if (engine::Engine::HasCurrent())
        ui::StatusSources::Current().entryLevel = [](int map) { return HuntManager::EntryLevel(map); };
}

void RegisterHuntAssets(engine::AssetRegistry& assets) {
    art::MapArt::Register(assets);
    art::VillageArt::Register(assets);
}

// Passes the function itself rather than its result, so the section reflects the moment it is
// called.
void AddHuntSections(engine::StateDump& dump) { dump.AddSection("hunt", HuntSection); }

}  // namespace

// The name check and the dump section are added to shared services fetched by type, while
// components and assets have their own accessors on the engine.
void RegisterHunt(engine::Engine& e) {
    RegisterHuntComponents(e.components());
    RegisterHuntNames(e.Service<engine::ContentNames>());
    RegisterHuntAssets(e.assets());
    AddHuntSections(e.Service<engine::StateDump>());
}

}  // namespace world
