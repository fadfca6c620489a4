#pragma once
// The hunting manager of the "Map" scene: knows the maps of the ten regions by number and
// shows the one the character is on (or the event map being played) on every scene load,
// with its background and its region's music. Maps are content files (maps/<number>.json);
// a map is built from its file the first time it is asked for, inactive, so a portal can
// read the arrival point of a map that is not shown without the scene holding all maps.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace world {

class HuntGround;

class HuntManager : public engine::ComponentOf<HuntManager>, public core::Singleton<HuntManager> {
public:
    /// Map entries per region, index 0 being the village.
    static constexpr std::array<int, 10> kStageSizes{9, 12, 7, 7, 8, 7, 7, 7, 8, 7};

    /// Sizes the ten region arrays (9, 12, 7, 7, 8, 7, 7, 7, 8 and 7 entries).
    HuntManager();

    /// JSON: "sprite" (default background picture), "spriteRenderer" (object name or path of
    /// the background renderer), "mapFolder" (content folder of the map files, "maps").
    void Load(const engine::ContentReader& reader) override;
    /// Shows the map: default background, then the map of `eventMap` or the record's `map`,
    /// activated, and the music of its region.
    void Awake() override;

    /// The map object of number `huntNum` (region x 100 + index): entry huntNum % 100 of the
    /// region's array; null for a region outside 1..10, an index past the region's maps or a
    /// map without a file. Built (inactive) from its file on first use.
    engine::GameObject* HuntMap(std::int32_t huntNum);
    /// The HuntGround of map `huntNum`, or null.
    HuntGround* Ground(std::int32_t huntNum);
    /// The region array `stage_<region>` (1..10), or null.
    std::vector<engine::Ref<engine::GameObject>>* Stage(int region);

    /// Content path of map `huntNum`'s file ("maps/108.json").
    std::string MapFile(std::int32_t huntNum) const;
    /// Every valid map number, region by region (101... are the fields, x00 the villages).
    static std::vector<std::int32_t> AllMapNumbers();
    /// True when `huntNum` names an entry of one of the ten regions.
    static bool IsMapNumber(std::int32_t huntNum);
    /// Entry level of map `map`: from the live manager, else read from the map's file;
    /// 0 for an unknown map.
    static int EntryLevel(std::int32_t map);

    /// The default background picture.
    std::string sprite = "Background/Region_1";
    /// The background renderer (shows the map's picture).
    engine::Link<engine::SpriteRenderer> spriteRenderer{"/Background"};
    std::vector<engine::Ref<engine::GameObject>> stage_1, stage_2, stage_3, stage_4, stage_5, stage_6, stage_7, stage_8,
        stage_9, stage_10;
    /// The map shown now.
    std::int32_t huntNum = 0;

private:
    engine::GameObject* Build(std::int32_t huntNum);
    void ShowMap();

    std::string mapFolder_ = "maps";
};

}  // namespace world
