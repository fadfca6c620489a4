/*
 * Moves the character between hunting grounds and supplies each ground's picture and name. A trip
 * runs in one line: the digits in the portal's name pick a link, the link names a map and an
 * arrival portal, HuntManager supplies that map (building it if needed), and the arrival portal's
 * position goes to the scene transition. Nothing is written to the record until the arrival
 * portal, the record and the level have been checked. The saved map number is what HuntManager
 * reads on the next scene load, so saving comes before the transition.
 */
#include "world/HuntGround.h"

#include <charconv>

#include "core/DigitsOf.h"
#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"
#include "run/GameManager.h"
#include "run/MapChange.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"
#include "ui/Timer.h"
#include "world/Boss_HP.h"
#include "world/HuntManager.h"
#include "world/raid/BossRaid.h"

namespace world {
namespace {

// Trims spaces at both ends, then demands that the whole rest be one number: " 12 " gives 12,
// while "", "12a", "+5" and a value too large for int give nullopt.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void PlayPortal() {
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayPortal();
}

}  // namespace

void HuntGround::Load(const engine::ContentReader& r) {
    background = r.GetString("background", background);
    name_K = r.GetString("name_K", name_K);
    name_E = r.GetString("name_E", name_E);
    level = r.GetInt("level", level);
    r.GetLinks("portal", portal);
    mapNum = r.GetStrings("mapNum");
    if (mapNum.size() != portal.size()) r.Error("mapNum needs one entry per portal");
    for (std::size_t i = 0; i < mapNum.size(); ++i) {
        const std::string& link = mapNum[i];
        const std::size_t comma = link.find(',');
        // The text after the first comma must itself be a number, so "108,2" passes while "108,"
        // and "108,2,1" are reported.
        if (comma == std::string::npos || !ParseInt(std::string_view(link).substr(0, comma)) ||
            !ParseInt(std::string_view(link).substr(comma + 1)))
            r.Error("mapNum[" + std::to_string(i) + "] must read \"<map>,<portal>\"");
    }
}


void HuntGround::Start() {
    if (HuntManager* manager = HuntManager::Instance()) {
        if (engine::SpriteRenderer* renderer = manager->spriteRenderer.Get()) renderer->SetSprite(background);
    }
    if (run::GameManager* game = run::GameManager::Instance()) game->huntName = Name();
}

const std::string& HuntGround::Name() const { return core::PlayerLanguage::Pick(name_K, name_E); }

PortalLink HuntGround::Link(int k) const {
    // The lower bound is tested first because a negative k cast to size_t would become a huge
    // index. Link(2) reads mapNum[1]; if that holds "108,1" the result is map 108, portal 1.
    if (k < 1 || static_cast<std::size_t>(k) > mapNum.size()) return {};
    const std::string& link = mapNum[static_cast<std::size_t>(k - 1)];
    const std::size_t comma = link.find(',');
    if (comma == std::string::npos) return {};
    const auto map = ParseInt(std::string_view(link).substr(0, comma));
    const auto arrival = ParseInt(std::string_view(link).substr(comma + 1));
    if (!map || !arrival) return {};
    return {*map, *arrival};
}

engine::GameObject* HuntGround::PortalObject(int p) {
    if (p < 1 || static_cast<std::size_t>(p) > portal.size()) return nullptr;
    return portal[static_cast<std::size_t>(p - 1)].Get();
}

bool HuntGround::Portal(const std::string& portalNum) {
    const PortalLink link = Link(core::DigitsOf(portalNum));
    HuntManager* manager = HuntManager::Instance();
    // An empty link needs no test of its own: map 0 belongs to no region, so Ground(0) is null and
    // the trip ends at the arrival check.
    HuntGround* target = manager ? manager->Ground(link.map) : nullptr;
    engine::GameObject* arrival = target ? target->PortalObject(link.portal) : nullptr;
    // A link to nowhere is a content fault (the map test catches it); the portal stays shut.
    if (!arrival) return false;
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return false;
    // Equal levels pass, so a level 10 character may enter a level 10 map.
    if (db->Lv() < target->level) {
        // The refused map's number is stored before the notice opens, so it is in place by then.
        if (run::GameManager* game = run::GameManager::Instance()) game->mapNumTemp = link.map;
        if (ui::PanelManager* panels = ui::PanelManager::Instance()) panels->Panel("notEnoughLevel");
        return false;
    }
    db->map = link.map;
    db->DataSaveSlot("map", link.map);
    db->DataSaving();
    const engine::Vec2 at = arrival->transform().position();
    PlayPortal();
    run::MapChange::Go(run::MapChange::Portal(at.x, at.y));
    return true;
}

void HuntGround::ReCall() {
    // HuntManager::ShowMap prefers a non-zero eventMap to the record's map, so it must be cleared
    // before the transition or the event map would be shown again.
    if (run::GameManager* game = run::GameManager::Instance()) game->eventMap = 0;
    if (BossRaid* raid = BossRaid::Instance()) raid->payEnter = false;
    if (Boss_HP* bar = Boss_HP::Find()) bar->Show(false);
    if (ui::Timer* timer = ui::Timer::Instance()) timer->Show(false);
    PlayPortal();
    run::MapChange::Go(run::MapChange::ReturnFromSpecialStage());
}

}  // namespace world
