#pragma once
// The music choice of the hunting grounds: one theme per region, started when a map of
// another region is shown and left running while the player stays in the region. The boss
// arena always starts its theme from the beginning.
#include <cstdint>

namespace world {

class BgmPlayer {
public:
    /// Theme number (1 to 10) of map `huntNum`: its region; 0 for a region outside 1..10.
    static int ThemeOf(std::int32_t huntNum);
    /// Chooses the music for showing map `huntNum`: when its region differs from the region
    /// of GameManager.huntNum, stores `huntNum` there, stops all music and plays the region's
    /// theme; in the same region the music goes on, except that the boss arena
    /// (EventMaps::kBossRaid) stops all music and plays theme 9 again. Returns true when the
    /// music was (re)started.
    static bool Choose(std::int32_t huntNum);
};

}  // namespace world
