// The hunting manager's map look-up and the map shown on a scene load.
#include "HuntFixture.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using HuntMapTest = HuntTest;

// The hundreds choose the region and the remainder is the index in its array: 108 is stage_1[8]
// and 1006 is stage_10[6]. Numbers below 100, negative ones, regions past 10 and indexes past the
// end of an array give null.
TEST_F(HuntMapTest, MapNumbersIndexTheRegionArrays) {
    EnterMap(108);
    struct Case {
        int number;
        const char* name;  // null: no map
    };
    const Case cases[] = {
        {108, "Map_108"},   {100, "Map_100"},   {101, "Map_101"}, {211, "Map_211"}, {507, "Map_507"}, {907, "Map_907"},
        {1000, "Map_1000"}, {1006, "Map_1006"}, {0, nullptr},     {99, nullptr},    {-108, nullptr},  {109, nullptr},
        {212, nullptr},     {1007, nullptr},    {1100, nullptr},  {1101, nullptr},  {5, nullptr},
    };
    for (const Case& c : cases) {
        engine::GameObject* map = Manager().HuntMap(c.number);
        if (!c.name) {
            EXPECT_EQ(map, nullptr) << c.number;
            continue;
        }
        ASSERT_NE(map, nullptr) << c.number;
        EXPECT_EQ(map->name(), c.name);
        EXPECT_EQ(Manager().HuntMap(c.number), map) << "built once";
        // Looking a map up must not show it; only the record's map, 108, is active.
        EXPECT_EQ(map->activeSelf(), c.number == 108) << c.number;
    }
    // These sizes set the edges tried above: 9 entries end at 108, so 109 is null, and 12 entries
    // end at 211, so 212 is null.
    EXPECT_EQ(Manager().stage_1.size(), 9u);
    EXPECT_EQ(Manager().stage_2.size(), 12u);
    EXPECT_EQ(Manager().stage_5.size(), 8u);
    EXPECT_EQ(Manager().stage_9.size(), 8u);
    EXPECT_EQ(Manager().stage_10.size(), 7u);
}

TEST_F(HuntMapTest, ShowsTheRecordsMapWithItsPictureAndName) {
    EnterMap(203, 30);
    EXPECT_EQ(Manager().huntNum, 203);
    EXPECT_TRUE(Manager().HuntMap(203)->activeInHierarchy());
    ASSERT_TRUE(Manager().spriteRenderer);
    EXPECT_EQ(Manager().spriteRenderer->sprite(), "Background/Region_2");
    EXPECT_EQ(Game().huntName, "Scorpion Hollow");
}

TEST_F(HuntMapTest, AnEventMapIsShownWithoutChangingTheRecord) {
    EnterMap(305, 60);
    // The manager chooses its map as the scene loads, so the event map has to be set before
    // Reload(). It then takes precedence over the record's 305.
    Game().eventMap = 907;
    Reload();
    EXPECT_EQ(Manager().huntNum, 907);
    EXPECT_TRUE(Manager().HuntMap(907)->activeInHierarchy());
    EXPECT_EQ(Record().map, 305);
}

TEST_F(HuntMapTest, EntryLevelReadsTheMapEvenOutsideTheMapScene) {
    // Outside "Map" the level comes from the file; inside, from the built map.
    EXPECT_EQ(world::HuntManager::EntryLevel(108), 1);
    EXPECT_EQ(world::HuntManager::EntryLevel(200), 15);
    // A number with no map yields level 0 rather than a failure.
    EXPECT_EQ(world::HuntManager::EntryLevel(1234), 0);
    EnterMap(108);
    // The same question as before the scene was loaded, so both sources must agree on 15.
    EXPECT_EQ(world::HuntManager::EntryLevel(200), 15);
    EXPECT_EQ(world::HuntManager::EntryLevel(1006), Manager().Ground(1006)->level);
}

}  // namespace

namespace {

// Map 0 has no entry in the region arrays, so the manager falls back to 108 for display and
// huntNum, without writing that number into the record.
TEST_F(HuntMapTest, ARecordWithoutAMapShowsTheBeginnersField) {
    EnterMap(0);
    EXPECT_EQ(Manager().huntNum, 108);
    EXPECT_TRUE(Manager().HuntMap(108)->activeInHierarchy());
    EXPECT_EQ(Record().map, 0) << "the record is left alone";
}

}  // namespace
