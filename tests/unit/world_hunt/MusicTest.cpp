// The hunting grounds' music: a theme per region, started only when the region changes,
// with the boss arena's theme restarting on every entry.
#include "HuntFixture.h"
#include "engine/audio/AudioSource.h"
#include "ui/Bgm.h"
#include "world/BgmPlayer.h"

namespace {

// Checks which theme plays after a change of map, by asking BgmPlayer directly in one test and by
// reloading the world in the others. The theme's playing time tells a restart from music that
// simply went on.
class MusicTest : public HuntTest {
protected:
    std::string Music() { return ui::Bgm::Instance()->Playing(); }
    // Themes count from 1, the array from 0: theme 9 is `thema[8]`.
    float ThemeTime(int theme) { return ui::Bgm::Instance()->thema[theme - 1]->time(); }
};

TEST_F(MusicTest, ThemesChangeOnlyBetweenRegions) {
    EnterMap(108);
    EXPECT_EQ(Music(), "Sound/Thema_1");
    EXPECT_EQ(Game().huntNum, 108);
    struct Step {
        int map;
        bool restarted;
        const char* music;
        int huntNum;  // GameManager.huntNum afterwards
    };
    // The order matters, as each row starts from the `huntNum` the row before left. Map 100 after
    // 108 stays in region 1, so 108 is kept; 200 restarts and is stored.
    const Step road[] = {
        {100, false, "Sound/Thema_1", 108}, {101, false, "Sound/Thema_1", 108},   {200, true, "Sound/Thema_2", 200},
        {203, false, "Sound/Thema_2", 200}, {907, true, "Sound/Thema_9", 907},    {907, true, "Sound/Thema_9", 907},
        {900, false, "Sound/Thema_9", 907}, {1003, true, "Sound/Thema_10", 1003}, {1000, false, "Sound/Thema_10", 1003},
    };
    for (const Step& s : road) {
        EXPECT_EQ(world::BgmPlayer::Choose(s.map), s.restarted) << s.map;
        EXPECT_EQ(Music(), s.music) << s.map;
        EXPECT_EQ(Game().huntNum, s.huntNum) << s.map;
    }
}

TEST_F(MusicTest, TheMusicGoesOnAcrossAMapChangeInTheRegion) {
    EnterMap(101, 10);
    Run(3.0);
    const float before = ThemeTime(1);
    ASSERT_GT(before, 2.0f);
    Record().map = 102;
    Reload();
    EXPECT_EQ(Music(), "Sound/Thema_1");
    EXPECT_GE(ThemeTime(1), before);
}

TEST_F(MusicTest, TheBossArenaStartsThemeNineAgain) {
    EnterMap(903, 250);
    Run(3.0);
    ASSERT_GT(ThemeTime(9), 2.0f);
    // 903 and 907 share region 9, so a change of region cannot explain this restart.
    Game().eventMap = 907;
    Reload();
    EXPECT_EQ(Music(), "Sound/Thema_9");
    EXPECT_LT(ThemeTime(9), 0.5f);
}

}  // namespace
