/*
 * Decides when the hunting music changes, using GameManager.huntNum as the memory of the last
 * region: a map number divided by 100 is its region, and only a change of region or the boss arena
 * touches the Bgm.
 */
#include "world/BgmPlayer.h"

#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "ui/Bgm.h"

namespace world {

int BgmPlayer::ThemeOf(std::int32_t huntNum) {
    // Integer division drops the map's place in its region: 305 gives 3 and 1000 gives 10, while
    // 99 gives 0 and 1100 gives 11, which falls outside the range and yields 0.
    const std::int32_t region = huntNum / 100;
    return region >= 1 && region <= 10 ? static_cast<int>(region) : 0;
}

bool BgmPlayer::Choose(std::int32_t huntNum) {
    run::GameManager* game = run::GameManager::Instance();
    if (!game) return false;
    ui::Bgm* bgm = ui::Bgm::Instance();
    if (huntNum / 100 != game->huntNum / 100) {
        // Stored only when the region changes: after 301, a move to 305 leaves 301 here, which is
        // enough for the next comparison.
        game->huntNum = huntNum;
        if (bgm) {
            bgm->StopAllSound();
            bgm->PlayThema(ThemeOf(huntNum));
        }
        return true;
    }
    // The boss arena restarts its theme on every entry.
    if (huntNum == run::EventMaps::kBossRaid) {
        if (bgm) {
            bgm->StopAllSound();
            bgm->PlayThema(9);
        }
        return true;
    }
    return false;
}

}  // namespace world
