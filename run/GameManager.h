#pragma once
// The run-time state shared by the title scene and the hunting grounds: the place shown,
// the special stage in progress, and the starting values of a new character. It lives on
// the scene-surviving object, so `eventMap` outlasts every map change.
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}

namespace run {

class GameManager : public engine::ComponentOf<GameManager>, public core::Singleton<GameManager> {
public:
    /// Catalogue number of the starting item, the Wooden Sword.
    static constexpr std::int32_t kStartingItem = 300;
    /// Map a new character starts on.
    static constexpr std::int32_t kStartingMap = 108;

    /// JSON: "huntName", "huntNum", "mapNumTemp", "eventMap", "npcEnchant", "monster_0"
    /// (object name or path).
    void Load(const engine::ContentReader& reader) override;

    /// Writes a new character's starting values into the record and the store, then gives
    /// it one Wooden Sword, equipped.
    void DataSetting();

    std::string huntName;         ///< name of the current hunting ground, player's language
    std::int32_t huntNum = 0;     ///< the map whose region chose the music now playing
    std::int32_t mapNumTemp = 0;  ///< the map the last portal led to
    std::int32_t eventMap = 0;    ///< special stage in progress: 0 or one of EventMaps
    bool npcEnchant = false;      ///< the bag was opened through the blacksmith
    engine::Link<> monster_0;     ///< monster template cloned by the spawners

private:
};

}  // namespace run
