/*
 * Hooks the monster fight into an engine. RegisterCombat is the way in: it hands the component
 * types to the component registry, the pictures to the asset registry, and a monster list with one
 * setter to the state dump. The picture code gets two lookup functions rather than a table, so
 * names are resolved against MonsterKinds when it asks. The dump functions keep no state and
 * search the scene again on every call.
 */
#include "world/WorldSetup.h"

#include <nlohmann/json.hpp>

#include "art/monsters/MonsterArt.h"
#include "art/world/CombatArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "world/Boss_HP.h"
#include "world/DamagePopup.h"
#include "world/GameAssets.h"
#include "world/Monster.h"
#include "world/MonsterKinds.h"
#include "world/MonsterTemplates.h"
#include "world/Monster_Attack.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"
#include "world/Monster_Hp.h"
#include "world/Monster_Level.h"
#include "world/Monster_Move.h"
#include "world/WorldLayers.h"

namespace world {

namespace {

nlohmann::json MonstersSection() {
    nlohmann::json list = nlohmann::json::array();
    for (Monster* m : engine::GameObject::FindObjectsOfType<Monster>()) {
        const engine::Vec2 at = m->gameObject().transform().position();
        // Monster_Move is optional here: a monster without one is listed with chase false and
        // state 0, so the entries have the same keys either way.
        const Monster_Move* move = m->GetComponent<Monster_Move>();
        list.push_back({{"name", m->gameObject().name()},
                        {"lv", m->lv},
                        {"hp", m->hp},
                        {"hp_Max", m->hp_Max},
                        {"die", m->die},
                        {"x", at.x},
                        {"y", at.y},
                        {"chase", move ? move->chase : false},
                        {"state", move ? move->state : 0},
                        {"boss", m->IsBoss()}});
    }
    return list;
}

// "monsters.chase" (development mode): every active monster named VALUE follows the
// character from now on, as its first hit would make it.
bool SetChase(const std::string& path, const nlohmann::json& value, std::string& error) {
    // The setter is registered for the prefix "monsters.", so the rest of the path has to be
    // checked here. The type check also matters below, where get<std::string>() would throw on a
    // value that is not a string.
    if (path != "monsters.chase" || !value.is_string()) {
        error = "monsters. takes only monsters.chase NAME";
        return false;
    }
    int chasing = 0;
    for (Monster_Move* m : engine::GameObject::FindObjectsOfType<Monster_Move>()) {
        // Names need not be unique: with three monsters of the same name, all three start to chase
        // and the count ends at 3.
        if (m->gameObject().name() != value.get<std::string>()) continue;
        m->chase = true;
        ++chasing;
    }
    // One match is enough for success; error is written only when nothing matched.
    if (chasing == 0) error = "no active monster named \"" + value.get<std::string>() + "\"";
    return chasing > 0;
}

void RegisterCombatComponents(engine::ComponentRegistry& registry) {
    registry.Register<Monster>("Monster");
    registry.Register<Monster_Body>("Monster_Body");
    registry.Register<Monster_Move>("Monster_Move");
    registry.Register<Monster_Boss>("Monster_Boss");
    registry.Register<Monster_Attack>("Monster_Attack");
    registry.Register<Monster_Hp>("Monster_Hp");
    registry.Register<Monster_Level>("Monster_Level");
    registry.Register<Boss_HP>("Boss_HP");
    registry.Register<DamagePopup>("DamagePopup");
    registry.Register<GameAssets>("GameAssets");
    // The layer rules belong to the physics of a running engine, so without a current engine only
    // the types are registered.
    if (engine::Engine::HasCurrent()) ConfigureWorldLayers(engine::Engine::Current().physics());
}

void RegisterCombatAssets(engine::AssetRegistry& assets) {
    // As wide as the bar of Monster_Hp.
    art::CombatArt::Register(assets, Monster_Hp::kWidth);
    art::MonsterLooks looks;
    // An empty optional tells the picture code that the name is no known monster kind.
    looks.monster = [](std::string_view name) -> std::optional<art::MonsterLook> {
        if (const MonsterKind* kind = MonsterKinds::Get().Find(name)) return kind->look;
        return std::nullopt;
    };
    looks.attack = [](std::string_view name, int n) -> std::optional<std::pair<art::BossAttackLook, float>> {
        const MonsterKind* boss = MonsterKinds::Get().Find(name);
        // Attack numbers count from 0: a kind with three attacks accepts 0, 1 and 2. The null test
        // must come first because the size is read through the pointer, and the cast to int keeps
        // the comparison signed.
        if (!boss || n < 0 || n >= static_cast<int>(boss->attacks.size())) return std::nullopt;
        // Pairs the look of attack n with the middle that BossAttackMiddle works out for the same
        // kind and number, so both halves have to use the same n.
        return std::pair{boss->attacks[static_cast<std::size_t>(n)], BossAttackMiddle(*boss, n)};
    };
    art::RegisterMonsterArt(assets, std::move(looks));
}

void AddCombatSections(engine::StateDump& dump) {
    dump.AddSection("monsters", MonstersSection);
    dump.AddSetter("monsters.", SetChase);
}

}  // namespace

void RegisterCombat(engine::Engine& e) {
    RegisterCombatComponents(e.components());
    RegisterCombatAssets(e.assets());
    AddCombatSections(e.Service<engine::StateDump>());
}

}  // namespace world
