/*
 * Finds, builds and shows maps by number. A number splits into region (n / 100) and index (n %
 * 100), which select a slot in one of the region arrays; an empty slot is filled from the map's
 * file the first time it is asked for. On waking, the manager picks the event map or the record's
 * map, falls back to the starting map, activates the result and chooses the music. Portals and
 * level queries go through the same lookup, so they may build a map without showing it.
 */
#include "world/HuntManager.h"

#include <filesystem>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"
#include "run/GameManager.h"
#include "world/BgmPlayer.h"
#include "world/HuntGround.h"
#include "world/MonsterTemplates.h"

namespace world {

// Gives each region its fixed number of empty slots. HuntMap takes its upper bound from these
// sizes, so they must stay in step with kStageSizes, which IsMapNumber uses.
HuntManager::HuntManager() {
    for (int region = 1; region <= 10; ++region) Stage(region)->resize(kStageSizes[region - 1]);
}

void HuntManager::Load(const engine::ContentReader& r) {
    sprite = r.GetString("sprite", sprite);
    r.GetLink("spriteRenderer", spriteRenderer);
    mapFolder_ = r.GetString("mapFolder", mapFolder_);
}

// The template is built only when GameManager holds none yet, and before the map is shown, so that
// it is ready for the map's spawners.
void HuntManager::Awake() {
    // The rare monster's template, which every spawner of the map copies now and then.
    if (run::GameManager* game = run::GameManager::Instance(); game && !game->monster_0)
        game->monster_0 = MonsterTemplates::Build("Monster_0", &gameObject());
    ShowMap();
}

void HuntManager::ShowMap() {
    if (engine::SpriteRenderer* renderer = spriteRenderer.Get()) renderer->SetSprite(sprite);
    const run::GameManager* game = run::GameManager::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    // A running event wins over the record. Without a record the number becomes 0, which no region
    // answers to, so the fallback below takes over.
    if (game && game->eventMap != 0) huntNum = game->eventMap;
    else huntNum = db ? db->map : 0;
    engine::GameObject* shown = HuntMap(huntNum);
    if (!shown) {
        // No character record yet, or a map number no map answers to: show where a new
        // character starts rather than an empty world. The record is left as it is.
        engine::Log::Info("HuntManager: no map " + std::to_string(huntNum) + ", showing the beginners' field");
        huntNum = run::GameManager::kStartingMap;
        shown = HuntMap(huntNum);
    }
    // Build leaves maps inactive, so this call is what makes the chosen one appear.
    if (shown) shown->SetActive(true);
    // Chosen after the fallback, so the music belongs to the map number finally settled on.
    BgmPlayer::Choose(huntNum);
}

std::vector<engine::Ref<engine::GameObject>>* HuntManager::Stage(int region) {
    switch (region) {
        case 1: return &stage_1;
        case 2: return &stage_2;
        case 3: return &stage_3;
        case 4: return &stage_4;
        case 5: return &stage_5;
        case 6: return &stage_6;
        case 7: return &stage_7;
        case 8: return &stage_8;
        case 9: return &stage_9;
        case 10: return &stage_10;
        default: return nullptr;
    }
}

// 108 gives region 1 and index 8, valid because region 1 has 9 entries; 109 is not. This checks
// the number only, and a valid number may still have no file.
bool HuntManager::IsMapNumber(std::int32_t n) {
    if (n < 100) return false;
    const std::int32_t region = n / 100;
    const std::int32_t index = n % 100;
    return region >= 1 && region <= 10 && index < kStageSizes[region - 1];
}

std::vector<std::int32_t> HuntManager::AllMapNumbers() {
    std::vector<std::int32_t> out;
    for (int region = 1; region <= 10; ++region)
        for (int index = 0; index < kStageSizes[region - 1]; ++index) out.push_back(region * 100 + index);
    return out;
}

std::string HuntManager::MapFile(std::int32_t n) const { return mapFolder_ + "/" + std::to_string(n) + ".json"; }

// For 211 this looks in region 2 at index 11, the last of its 12 slots. Numbers below 100 and
// negative ones are turned away before the remainder is used as an index.
engine::GameObject* HuntManager::HuntMap(std::int32_t n) {
    std::vector<engine::Ref<engine::GameObject>>* stage = Stage(n / 100);
    if (!stage || n < 0) return nullptr;
    const std::size_t index = static_cast<std::size_t>(n % 100);
    if (index >= stage->size()) return nullptr;
    if (engine::GameObject* built = (*stage)[index].Get()) return built;
    // A failed build stores null, so the next request for the same number tries the file again.
    engine::GameObject* built = Build(n);
    (*stage)[index] = built;
    return built;
}

HuntGround* HuntManager::Ground(std::int32_t n) {
    engine::GameObject* map = HuntMap(n);
    return map ? map->GetComponent<HuntGround>() : nullptr;
}

engine::GameObject* HuntManager::Build(std::int32_t n) {
    const std::string file = MapFile(n);
    // A map without a file is an ordinary case and returns null with no error logged; problems in
    // a file that exists are gathered and reported below.
    if (!std::filesystem::exists(engine::SceneLoader::ContentPath(file))) return nullptr;
    engine::ContentErrors errors;
    nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
    engine::GameObject* built = nullptr;
    if (!doc.is_null()) {
        engine::ContentReader reader(doc, file, "", errors);
        // The map becomes a child of the manager's own object.
        built = engine::SceneLoader::BuildObject(reader, &gameObject(), errors);
        // Maps wait inactive until shown, whatever their file says.
        built->SetActive(false);
    }
    errors.Report();
    return built;
}

// With a live manager this may build the whole map just to read its level. Without one, only the
// components at the top of the file are searched, and the first HuntGround with an integer level
// decides.
int HuntManager::EntryLevel(std::int32_t map) {
    if (HuntManager* manager = HuntManager::Instance()) {
        HuntGround* ground = manager->Ground(map);
        return ground ? ground->level : 0;
    }
    if (!IsMapNumber(map)) return 0;
    // Outside the "Map" scene: read the level straight from the file.
    engine::ContentErrors errors;
    const nlohmann::json doc =
        engine::ReadJsonFile(engine::SceneLoader::ContentPath("maps/" + std::to_string(map) + ".json"), errors);
    if (!doc.is_object() || !doc.contains("components")) return 0;
    for (const nlohmann::json& c : doc["components"])
        if (c.value("type", "") == "HuntGround" && c.contains("level") && c["level"].is_number_integer())
            return c["level"].get<int>();
    return 0;
}

}  // namespace world
