// The 79 map files: each builds without a content fault, has the floors, walls and portals a
// hunting ground needs, names kinds that exist, and links into one connected world.
#include <algorithm>
#include <cmath>
#include <map>
#include <queue>
#include <set>

#include "HuntFixture.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/MonsterKinds.h"
#include "world/Npc.h"
#include "world/Portal.h"
#include "world/Spawn.h"
#include "world/WorldLayers.h"

namespace {

// Builds the map files' JSON into object trees on top of the Title scene, anew for each test, and
// keeps them in `maps` by map number. SetUp reports content faults while it builds, and its fatal
// asserts keep a test body from running with a map missing. The tests then read components and
// named children of these trees without entering a map. The link test goes further: it collects
// the portal targets of the maps into one table and searches that table from the starting field
// and back to it.
class MapFilesTest : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Title"));
        Frames(1);
        for (const std::int32_t n : world::HuntManager::AllMapNumbers()) {
            const std::string file = "maps/" + std::to_string(n) + ".json";
            // Fresh for each file, so a fault is printed once, with the file it came from.
            engine::ContentErrors errors;
            const nlohmann::json doc = engine::ReadJsonFile(engine::SceneLoader::ContentPath(file), errors);
            ASSERT_FALSE(doc.is_null()) << file;
            engine::ContentReader reader(doc, file, "", errors);
            engine::GameObject* map = engine::SceneLoader::BuildObject(reader, nullptr, errors);
            // Has to come after the build, which does the reading, and before the loop that prints
            // `errors`, so that keys nobody read are listed as well.
            reader.ReportUnused();
            // ADD_FAILURE does not stop the test, so one run lists the faults of all the files;
            // only a null document or a null map ends SetUp early.
            for (const std::string& line : errors.lines()) ADD_FAILURE() << line;
            ASSERT_NE(map, nullptr);
            maps[n] = map;
        }
    }
    // These two stand outside the walkable world: no portal may link to them, and the searches do
    // not ask for a way to or from them.
    static bool IsEvent(std::int32_t n) { return n == 507 || n == 907; }
    // A map number is the region times 100 plus a place in it, so 1000 is the village of region 10
    // and 1003 a field there.
    static bool IsVillage(std::int32_t n) { return n % 100 == 0; }

    std::map<std::int32_t, engine::GameObject*> maps;
};

TEST_F(MapFilesTest, EveryMapHasItsGroundWallsAndNames) {
    // Without the count, a short list of map numbers would let the loops below pass on the maps
    // that are left.
    ASSERT_EQ(maps.size(), 79u);
    for (const auto& [n, map] : maps) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(map->activeSelf()) << "maps wait inactive until shown";
        const auto* ground = map->GetComponent<world::HuntGround>();
        ASSERT_NE(ground, nullptr);
        EXPECT_FALSE(ground->name_K.empty());
        EXPECT_FALSE(ground->name_E.empty());
        // The golden temple and the boss arena have looks of their own.
        const std::string background = n == 507   ? "Background/GoldenTemple"
                                       : n == 907 ? "Background/BossArena"
                                                  : "Background/Region_" + std::to_string(n / 100);
        // Integer division gives the region: 108 / 100 is 1 and 1003 / 100 is 10.
        EXPECT_EQ(ground->background, background);
        engine::GameObject* bottom = map->FindChild("BottomGround");
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->tag(), "Platform");
        EXPECT_EQ(bottom->layer(), world::kLayerFloor);
        // The character stands at -2.845 on it, along the whole map between the walls.
        const auto* box = bottom->GetComponent<engine::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        // Position plus half the height is the top of the ground, and 0.335 more is where the
        // character's origin rests. The top therefore has to be at -3.18, give or take 0.01.
        EXPECT_NEAR(bottom->transform().position().y + box->size().y / 2 + 0.335f, -2.845f, 0.01f);
        engine::GameObject* left = map->FindChild("WallLeft");
        engine::GameObject* right = map->FindChild("WallRight");
        ASSERT_TRUE(left && right);
        const float width = right->transform().position().x - left->transform().position().x;
        EXPECT_GE(width, 36.0f) << "wider than one screen";
        EXPECT_GE(box->size().x, width);
        // Beyond each wall an edge that only monsters and drops meet.
        for (const char* edge : {"EdgeLeft", "EdgeRight"}) {
            const engine::GameObject* e = map->FindChild(edge);
            ASSERT_NE(e, nullptr) << edge;
            EXPECT_EQ(e->layer(), world::kLayerEdge) << edge;
            // Half the width equals a wall's distance from the centre when the walls stand evenly
            // around x = 0. With walls at -20 and 20 the width is 40, and an edge has to lie
            // further out than 20.
            EXPECT_GT(std::fabs(e->transform().position().x), width / 2) << edge;
        }
        int floors = 0;
        for (const auto& child : map->children()) {
            // BottomGround carries this tag too, so the minimum of three means the ground and two
            // floors above it.
            if (child->tag() != "Platform") continue;
            ++floors;
            const int layer = child->layer();
            EXPECT_TRUE(layer == 8 || layer == 9 || layer == 12) << child->name();
        }
        EXPECT_GE(floors, 3) << "layered floors to jump between";
    }
}

TEST_F(MapFilesTest, FieldsHaveTwoToFourSpawnersOfKindsNearTheirLevel) {
    const world::MonsterKinds& kinds = world::MonsterKinds::Get();
    for (const auto& [n, map] : maps) {
        SCOPED_TRACE(n);
        // The argument takes in inactive objects. The maps are inactive here, and so are the
        // temple's stage groups.
        const auto spawners = map->GetComponentsInChildren<world::Spawn>(true);
        if (IsVillage(n) || n == 907) {
            EXPECT_TRUE(spawners.empty());
            continue;
        }
        if (n == 507) {
            // The temple's guardians, two spawners to each of its three stages.
            EXPECT_EQ(spawners.size(), 6u);
            for (const world::Spawn* s : spawners) {
                EXPECT_EQ(s->gameObject().name(), "Spawn");
                const world::MonsterKind* kind = kinds.Find(s->kind);
                ASSERT_NE(kind, nullptr) << s->kind;
                // Compares addresses, not names: Find has to return the very element stored in the
                // temple's list, so an equal entry elsewhere does not count.
                EXPECT_TRUE(std::any_of(kinds.temple().begin(), kinds.temple().end(),
                                        [&](const world::MonsterKind& k) { return &k == kind; }))
                    << s->kind << " is not one of the temple's own";
                EXPECT_FALSE(s->gameObject().parent()->activeSelf()) << "the stage's groups wait for their stage";
            }
            continue;
        }
        EXPECT_GE(spawners.size(), 2u);
        EXPECT_LE(spawners.size(), 4u);
        // The map's entry level is the lower bound for its monsters: a field with level 15 accepts
        // kinds from 15 to 50, both included.
        const int level = map->GetComponent<world::HuntGround>()->level;
        for (const world::Spawn* s : spawners) {
            EXPECT_EQ(s->gameObject().name(), "Spawn") << "monsters report deaths to a parent named Spawn";
            const world::MonsterKind* kind = kinds.Find(s->kind);
            ASSERT_NE(kind, nullptr) << s->kind;
            EXPECT_FALSE(kind->boss);
            EXPECT_EQ(kind->region, n / 100) << s->kind;
            EXPECT_GE(kind->lv, level) << s->kind;
            EXPECT_LE(kind->lv, level + 35) << s->kind;
            EXPECT_GE(s->maxCount, 2);
        }
    }
}

TEST_F(MapFilesTest, VillagesHaveTheFourBuildingsAndTalkingVillagers) {
    for (int region = 1; region <= 10; ++region) {
        engine::GameObject* village = maps.at(region * 100);
        SCOPED_TRACE(region);
        for (const char* name : {"Enchant", "Potion", "BossRaid", "GoldenTemple"}) {
            engine::GameObject* building = village->FindChild(name);
            ASSERT_NE(building, nullptr) << name;
            EXPECT_EQ(building->layer(), world::kLayerBuilding);
            EXPECT_NE(building->GetComponent<engine::BoxCollider2D>(), nullptr);
        }
        const auto npcs = village->GetComponentsInChildren<world::Npc>(true);
        EXPECT_GE(npcs.size(), 2u);
        for (const world::Npc* npc : npcs) {
            // One empty text out of the three is enough to fail, and the next line asks the same
            // of the English ones.
            EXPECT_FALSE(npc->korean_A.empty() || npc->korean_B.empty() || npc->korean_C.empty());
            EXPECT_FALSE(npc->english_A.empty() || npc->english_B.empty() || npc->english_C.empty());
            EXPECT_NE(npc->gameObject().FindChild("Talk/Panel/Text"), nullptr);
        }
    }
}

TEST_F(MapFilesTest, EveryLinkPointsToAPortalAndTheWorldIsOneGraphFromTheBeginnersField) {
    // Links are kept one way, from the map that owns the portal to its target. Two portals to the
    // same map count once.
    std::map<std::int32_t, std::set<std::int32_t>> edges;
    for (const auto& [n, map] : maps) {
        SCOPED_TRACE(n);
        auto* ground = map->GetComponent<world::HuntGround>();
        ASSERT_GE(ground->mapNum.size(), 1u);
        // Portals are numbered from 1 but `mapNum` is indexed from 0, so the entry of portal k is
        // at k - 1.
        for (int k = 1; k <= static_cast<int>(ground->mapNum.size()); ++k) {
            engine::GameObject* own = ground->PortalObject(k);
            ASSERT_NE(own, nullptr) << "portal " << k;
            EXPECT_EQ(own->name(), "Portal_" + std::to_string(k));
            EXPECT_NE(own->GetComponent<world::Portal>(), nullptr);
            const world::PortalLink link = ground->Link(k);
            // Fatal, because the `at` call below would throw for an unknown map number.
            ASSERT_TRUE(maps.count(link.map)) << ground->mapNum[static_cast<std::size_t>(k - 1)];
            auto* target = maps.at(link.map)->GetComponent<world::HuntGround>();
            EXPECT_NE(target->PortalObject(link.portal), nullptr) << ground->mapNum[static_cast<std::size_t>(k - 1)];
            EXPECT_FALSE(IsEvent(link.map)) << "event maps are entered from their panels";
            edges[n].insert(link.map);
        }
    }
    // Every map but the two event maps can be walked to from where a new character starts.
    std::set<std::int32_t> seen{108};
    std::queue<std::int32_t> open;
    open.push(108);
    while (!open.empty()) {
        const std::int32_t at = open.front();
        open.pop();
        // The insert succeeds only the first time a map is met. Each map is queued once at most,
        // so the search ends even though links run in circles.
        for (const std::int32_t next : edges[at])
            if (seen.insert(next).second) open.push(next);
    }
    for (const auto& [n, map] : maps) {
        if (!IsEvent(n)) {
            EXPECT_TRUE(seen.count(n)) << n << " cannot be reached from 108";
        }
    }
    // And the way back: every map leads to the beginners' field too.
    for (const auto& [n, map] : maps) {
        // The first search does not prove a way back, since a link only needs an existing portal
        // at its target, not one that returns. This one follows the links forward from each map in
        // turn: if 108 led to a map without a way out, the first search would pass and this one
        // would fail.
        if (IsEvent(n)) continue;
        std::set<std::int32_t> back{n};
        std::queue<std::int32_t> q;
        q.push(n);
        while (!q.empty()) {
            const std::int32_t at = q.front();
            q.pop();
            for (const std::int32_t next : edges[at])
                if (back.insert(next).second) q.push(next);
        }
        EXPECT_TRUE(back.count(108)) << n;
    }
}

TEST_F(MapFilesTest, EntryLevelsRiseFromOneToAboutTwoHundredSeventy) {
    auto level = [&](std::int32_t n) { return maps.at(n)->GetComponent<world::HuntGround>()->level; };
    EXPECT_EQ(level(108), 1);
    EXPECT_EQ(level(100), 1);
    int previousVillage = 0;
    for (int region = 1; region <= 10; ++region) {
        // Neighbouring villages may share an entry level; only a drop fails. Starting from 0 lets
        // the first village pass with level 1.
        EXPECT_GE(level(region * 100), previousVillage) << region;
        previousVillage = level(region * 100);
    }
    EXPECT_GE(level(1006), 260);
    EXPECT_LE(level(1006), 280);
}

}  // namespace
