#pragma once
// One hunting ground (a map object): its picture and names, its entry level, its portals
// and where each leads. Travelling through a portal checks the destination's level, saves
// the new map and hands the arrival point to the scene transition; leaving an event map
// goes back to the map of the record.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace world {

/// Where a portal leads: the map and the 1-based portal of that map where the player arrives.
struct PortalLink {
    std::int32_t map = 0;
    int portal = 0;
};

class HuntGround : public engine::ComponentOf<HuntGround> {
public:
    /// JSON: "background", "name_K", "name_E", "level", "portal" (paths of the portal
    /// objects below the map, in order), "mapNum" (one "<map>,<portal>" per portal).
    void Load(const engine::ContentReader& reader) override;
    /// Shows the map's picture on the background renderer and its name in the player's
    /// language as GameManager.huntName.
    void Start() override;

    /// Tries to travel through the portal named `portalNum` ("Portal_2": its digits give the
    /// 1-based portal number). Refuses with the notice "notEnoughLevel" when the character's
    /// level is below the destination's; otherwise saves the map, plays the portal sound and
    /// starts the transition. True when the travel has started.
    bool Portal(const std::string& portalNum);
    /// Leaves an event map: ends the stage (no paid boss fight, the boss bar and the
    /// countdown put away) and goes back to the record's map at (0, 0), facing right.
    void ReCall();

    /// The link of entry `k` (1-based) of `mapNum`, or an empty link (map 0) for a missing
    /// or badly written entry.
    PortalLink Link(int k) const;
    /// Portal object `p` (1-based), or null. Works on a map that is not shown.
    engine::GameObject* PortalObject(int p);
    /// The name in the player's language.
    const std::string& Name() const;

    /// The map's background picture.
    std::string background;
    std::string name_K;
    std::string name_E;
    /// Minimum character level to enter.
    std::int32_t level = 1;
    /// The map's portal objects, in order.
    std::vector<engine::Link<>> portal;
    /// Per portal: "<map>,<portal>".
    std::vector<std::string> mapNum;

private:
};

}  // namespace world
