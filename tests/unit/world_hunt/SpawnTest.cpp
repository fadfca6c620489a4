// A spawner's pool and its refill schedule on the real engine clock.
#include <set>
#include <vector>

#include "HuntFixture.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "world/Monster.h"
#include "world/Monster_Hp.h"
#include "world/Spawn.h"

namespace {

class SpawnTest : public HuntTest {
protected:
    /// A spawner of `maxCount` copies of a plain template.
    world::Spawn& MakeSpawner(int maxCount) {
        engine::GameObject* map = engine::GameObject::Create("Map_Test");
        engine::GameObject* original = engine::GameObject::Create("Dummy", map);
        original->SetActive(false);
        engine::GameObject* spawner = engine::GameObject::Create("Spawn", map);
        spawner->transform().SetPosition({4.0f, -2.4f});
        auto* spawn = spawner->AddComponent<world::Spawn>();
        spawn->maxCount = maxCount;
        spawn->monster = original;
        Frames(1);
        return *spawn;
    }
    /// What a monster does at the end of its fade-out: hides and hands its place back.
    static void Dies(world::Spawn& spawn, int which) {
        spawn.monsters[static_cast<std::size_t>(which)]->SetActive(false);
        spawn.count -= 1;
    }
    /// Steps until `count` changes or `limit` seconds pass; the seconds it took.
    double UntilCountChanges(world::Spawn& spawn, double limit) {
        const int before = spawn.count;
        const double start = engine::Time::time();
        while (engine::Time::time() - start < limit) {
            engine.Step();
            if (spawn.count != before) break;
        }
        return engine::Time::time() - start;
    }
};

TEST_F(SpawnTest, FillsThePoolAroundItself) {
    world::Spawn& spawn = MakeSpawner(3);
    ASSERT_EQ(spawn.monsters.size(), 3u);
    EXPECT_EQ(spawn.count, 3);
    for (const auto& m : spawn.monsters) {
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->activeSelf());
        EXPECT_EQ(m->parent(), &spawn.gameObject());
        EXPECT_EQ(m->name(), "Dummy(Clone)");
        const float dx = m->transform().position().x - 4.0f;
        EXPECT_GE(dx, -3.0f);
        EXPECT_LE(dx, 3.0f);
        EXPECT_FLOAT_EQ(dx, static_cast<float>(static_cast<int>(dx)));
        EXPECT_FLOAT_EQ(m->transform().position().y, -2.4f);
    }
    Run(30.0);
    EXPECT_TRUE(spawn.sw) << "nothing missing, nothing scheduled";
    EXPECT_FALSE(spawn.scheduled());
}

TEST_F(SpawnTest, TwoDeathsRefillAfterTenToElevenThenNineToElevenSecondsThenTheScheduleEnds) {
    world::Spawn& spawn = MakeSpawner(2);
    Dies(spawn, 0);
    Dies(spawn, 1);
    const double first = UntilCountChanges(spawn, 12.0);
    EXPECT_EQ(spawn.count, 1);
    EXPECT_GE(first, 10.0 - 1e-3);
    EXPECT_LE(first, 11.0 + 1.0 / 60.0);
    EXPECT_FALSE(spawn.sw);
    EXPECT_TRUE(spawn.monsters[0]->activeSelf()) << "the first inactive one comes back first";
    EXPECT_FALSE(spawn.monsters[1]->activeSelf());

    const double second = UntilCountChanges(spawn, 12.0);
    EXPECT_EQ(spawn.count, 2);
    EXPECT_GE(second, 9.0 - 1.0 / 60.0);
    EXPECT_LE(second, 11.0 + 1.0 / 60.0);
    EXPECT_TRUE(spawn.scheduled());

    // The next run finds the pool full and ends the schedule.
    Run(second + 0.1);
    EXPECT_TRUE(spawn.sw);
    EXPECT_FALSE(spawn.scheduled());
}

TEST_F(SpawnTest, ACountBelowTheMaximumWithEveryMonsterAliveKeepsTheScheduleRunning) {
    world::Spawn& spawn = MakeSpawner(2);
    // A rare monster of this spawner died: the count drops with the whole pool alive.
    spawn.count = 1;
    Run(40.0);
    EXPECT_EQ(spawn.count, 1);
    EXPECT_TRUE(spawn.scheduled());
    EXPECT_FALSE(spawn.sw);
    for (const auto& m : spawn.monsters) EXPECT_TRUE(m->activeSelf());
}

TEST_F(SpawnTest, RealMonstersOfAKindRefillAfterTheirFadeOut) {
    EnterMap(108);
    std::vector<world::Spawn*> spawners = Shown().gameObject().GetComponentsInChildren<world::Spawn>();
    ASSERT_GE(spawners.size(), 2u);
    world::Spawn& spawn = *spawners[0];
    ASSERT_TRUE(spawn.monster);
    EXPECT_EQ(spawn.monster->name(), "Sprout");
    ASSERT_EQ(spawn.count, 3);
    world::Monster* life = spawn.monsters[0]->GetComponent<world::Monster>();
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(spawn.monsters[0]->name(), "Sprout(Clone)");
    life->hp = 0;
    // The death, the 1.5 s fade-out, then 10-11 s until the spawner brings it back.
    const double gone = UntilCountChanges(spawn, 3.0);
    EXPECT_EQ(spawn.count, 2);
    EXPECT_NEAR(gone, 1.5, 0.2);
    EXPECT_FALSE(spawn.monsters[0]->activeSelf());
    const double back = UntilCountChanges(spawn, 12.0);
    EXPECT_EQ(spawn.count, 3);
    EXPECT_GE(back, 10.0 - 1e-3);
    EXPECT_LE(back, 11.0 + 1.0 / 60.0);
    EXPECT_TRUE(spawn.monsters[0]->activeSelf());
}

}  // namespace

namespace {

TEST_F(SpawnTest, TheRareMonsterComesOutAboutSevenRunsInTenThousandWithoutRaisingTheCount) {
    EnterMap(108);
    ASSERT_TRUE(Game().monster_0);
    EXPECT_EQ(Game().monster_0->name(), "Monster_0");
    world::Spawn& spawn = MakeSpawner(2);
    // All pooled monsters alive and the count one short: every run only rolls for the rare one.
    spawn.count = 1;
    const int runs = 30000;
    for (int i = 0; i < runs; ++i) spawn.CreateEnemy1();
    int rare = 0;
    for (const auto& child : spawn.gameObject().children())
        if (child->name() == "Monster_0(Clone)") ++rare;
    // Expected 30000 x 7 / 9999.1 = 21.
    EXPECT_GE(rare, 8);
    EXPECT_LE(rare, 38);
    EXPECT_EQ(spawn.count, 1);
}

}  // namespace

TEST_F(HuntTest, MonstersStandingTogetherDrawTheirBarsOneOverTheOther) {
    // Each bar draws its back, fill and label on a layer of its own, so two bars never mix.
    EnterMap(108);
    Run(1.0);
    std::set<int> layers;
    for (const world::Monster_Hp* bar : engine::GameObject::FindObjectsOfType<world::Monster_Hp>()) {
        const engine::GameObject* panel = bar->monsterHpBarPanel.Get();
        ASSERT_NE(panel, nullptr);
        ASSERT_GE(panel->childCount(), 3);
        const int back = panel->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
        const int fill = panel->GetChild(1)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
        const int label = panel->GetChild(2)->GetComponent<engine::WorldText>()->sortingOrder;
        EXPECT_EQ(fill, back + 1);
        EXPECT_EQ(label, back + 2);
        layers.insert(back);
    }
    EXPECT_GE(layers.size(), 3u) << "the map's first monsters took different layers";
}
