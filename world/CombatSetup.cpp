#include "world/WorldSetup.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/assets/Paint.h"
#include "engine/automation/StateDump.h"
#include "engine/content/ComponentRegistry.h"
#include "player/Weapon_Collider.h"
#include "world/Boss_HP.h"
#include "world/DamagePopup.h"
#include "world/GameAssets.h"
#include "world/Monster.h"
#include "world/Monster_Attack.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"
#include "world/Monster_Hp.h"
#include "world/Monster_Level.h"
#include "world/Monster_Move.h"
#include "world/WorldLayers.h"

namespace world {

namespace {

constexpr float kBarWidthPx = 64.0f;

engine::Image Bar(engine::Color top, engine::Color bottom, bool frame) {
    engine::Paint p(64, 10);
    if (frame) {
        p.RoundedRect(0, 0, 64, 10, 4, engine::Paint::Rgb(0x14101e, 0.85f));
        p.RoundedRect(1, 1, 62, 8, 3, engine::Brush::Vertical(engine::Paint::Rgb(0x3a2230), engine::Paint::Rgb(0x22141c)));
    } else {
        p.Rect(1, 1, 62, 8, engine::Brush::Vertical(top, bottom));
        p.Rect(1, 1, 62, 2, engine::Paint::WithAlpha(engine::Color::White(), 0.35f));
    }
    engine::Image img = p.Take();
    // As wide as the bar of Monster_Hp.
    img.pixelsPerUnit = kBarWidthPx / Monster_Hp::kWidth;
    return img;
}

nlohmann::json MonstersSection() {
    nlohmann::json list = nlohmann::json::array();
    for (Monster* m : engine::GameObject::FindObjectsOfType<Monster>()) {
        const engine::Vec2 at = m->gameObject().transform().position();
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
    if (path != "monsters.chase" || !value.is_string()) {
        error = "monsters. takes only monsters.chase NAME";
        return false;
    }
    int chasing = 0;
    for (Monster_Move* m : engine::GameObject::FindObjectsOfType<Monster_Move>()) {
        if (m->gameObject().name() != value.get<std::string>()) continue;
        m->chase = true;
        ++chasing;
    }
    if (chasing == 0) error = "no active monster named \"" + value.get<std::string>() + "\"";
    return chasing > 0;
}

}  // namespace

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
    registry.Register<player::Weapon_Collider>("Weapon_Collider");
    if (engine::Engine::HasCurrent()) ConfigureWorldLayers(engine::Engine::Current().physics());
}

void RegisterCombatAssets(engine::AssetRegistry& assets) {
    assets.RegisterImage("Combat/HpBarBack", [](const std::string&) { return Bar({}, {}, true); });
    assets.RegisterImage("Combat/HpBarFill", [](const std::string&) {
        return Bar(engine::Paint::Rgb(0xff5a4a), engine::Paint::Rgb(0xc0202a), false);
    });
    assets.RegisterImage("Combat/Shadow", [](const std::string&) {
        engine::Paint p(48, 14);
        p.Ellipse(24, 7, 23, 6.5f, engine::Paint::Rgb(0x000000, 0.28f));
        engine::Image img = p.Take();
        img.pixelsPerUnit = 64.0f;
        return img;
    });
}

void AddCombatSections(engine::StateDump& dump) {
    dump.AddSection("monsters", MonstersSection);
    dump.AddSetter("monsters.", SetChase);
}

}  // namespace world
