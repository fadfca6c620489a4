// Monsters use the whole ground: they walk under the low floors and through their ends
// (their bodies meet those floors from above only), so a chasing monster reaches the
// character anywhere on its floor, wanderers roam past the floors, and a boss walks to the
// character across the arena. Monsters put on a floor still stand on it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HuntFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/Monster.h"
#include "world/Monster_Move.h"
#include "world/MonsterTemplates.h"

namespace {

class MonsterPathsTest : public HuntTest {
protected:
    std::vector<world::Monster_Move*> Monsters(const std::string& name) {
        std::vector<world::Monster_Move*> out;
        for (world::Monster_Move* m : engine::GameObject::FindObjectsOfType<world::Monster_Move>())
            if (m->gameObject().name() == name) out.push_back(m);
        return out;
    }
    static engine::Vec2 At(const world::Monster_Move* m) { return m->gameObject().transform().position(); }
    float CharacterX() { return Mover().gameObject().transform().position().x; }
    /// The floor named `name` of the shown map: its left and right ends.
    std::pair<float, float> FloorEnds(const std::string& name) {
        engine::GameObject* floor = Shown().gameObject().FindChild(name);
        EXPECT_NE(floor, nullptr) << name;
        if (!floor) return {0.0f, 0.0f};
        auto* box = floor->GetComponent<engine::BoxCollider2D>();
        const float x = floor->transform().position().x, half = box->size().x / 2;
        return {x - half, x + half};
    }
};

}  // namespace

TEST_F(MonsterPathsTest, WanderersRoamUnderTheLowFloors) {
    // Never hit, the beginners' field's sprouts used to stay between the ends of the low
    // floors, which stopped them; now they wander on under the floors.
    EnterMap(108, 40);
    PlaceCharacter({19.0f, -2.8f});  // far from them, so nothing hits or pushes them
    const auto [floor1Left, floor1Right] = FloorEnds("Floor_1");
    const auto [floor4Left, floor4Right] = FloorEnds("Floor_4");
    const std::vector<world::Monster_Move*> sprouts = Monsters("Sprout(Clone)");
    ASSERT_EQ(sprouts.size(), 8u);
    bool underAFloor = false;
    for (int frame = 0; frame < 60 * 60 && !underAFloor; ++frame) {
        Frames(1);
        for (const world::Monster_Move* m : sprouts) {
            const float x = At(m).x;
            EXPECT_LT(At(m).y, -2.4f) << "a sprout left the ground";
            underAFloor = underAFloor || (x > floor1Left && x < floor1Right) || (x > floor4Left && x < floor4Right);
        }
    }
    EXPECT_TRUE(underAFloor) << "no sprout walked under Floor_1 or Floor_4 in a minute";
}

TEST_F(MonsterPathsTest, TheTallestKindStandsOnItsFloorAndChasesUnderTheLowOnes) {
    // Map 1005 keeps two void dragons (the tallest ordinary kind) on the wide Floor_2 and
    // three on the ground; the ground lies under two low floors between them and the
    // character.
    EnterMap(1005, 280);
    Run(1.0);
    const auto [floorLeft, floorRight] = FloorEnds("Floor_2");
    std::vector<world::Monster_Move*> onFloor, onGround;
    for (world::Monster_Move* m : Monsters("VoidDragon(Clone)")) (At(m).y > -1.0f ? onFloor : onGround).push_back(m);
    ASSERT_EQ(onFloor.size(), 2u) << "put on the floor, they stand on it";
    ASSERT_EQ(onGround.size(), 3u);
    for (const world::Monster_Move* m : onFloor) {
        EXPECT_GT(At(m).x, floorLeft - 0.5f);
        EXPECT_LT(At(m).x, floorRight + 0.5f);
    }
    // Past Floor_3 and under Floor_4, twenty units from the ground spawner.
    PlaceCharacter({-10.0f, -2.8f});
    Record().SetHp(100000);
    for (world::Monster_Move* m : onGround) m->chase = true;
    Run(16.0);
    const float x = CharacterX();
    for (const world::Monster_Move* m : onGround) {
        EXPECT_LE(std::fabs(At(m).x - x), 2.5f);
        EXPECT_LT(At(m).y, -1.5f) << "walked on the ground, under the floors";
    }
}

TEST_F(MonsterPathsTest, ABossWalksToTheCharacterAcrossTheArena) {
    // Put on the arena by hand (the raid that brings bosses in comes later), a boss walks
    // under the low floors of the arena to the character instead of standing on a corner.
    EnterMap(905, 300);
    Game().eventMap = 907;
    Reload();
    PlaceCharacter({-12.0f, -2.8f});
    engine::GameObject* boss = world::MonsterTemplates::Build("Boss_0", &Shown().gameObject());
    ASSERT_NE(boss, nullptr);
    boss->transform().SetPosition({12.0f, -1.5f});
    boss->SetActive(true);
    Run(2.0);
    const float standing = boss->transform().position().y;
    EXPECT_LT(standing, -1.5f) << "on the ground";
    float nearest = 99.0f;
    for (int second = 0; second < 40 && nearest > 2.5f; ++second) {
        Run(1.0);
        EXPECT_NEAR(boss->transform().position().y, standing, 0.05f) << "held up on a floor after " << second << " s";
        nearest = std::min(nearest, std::fabs(boss->transform().position().x - CharacterX()));
    }
    EXPECT_LE(nearest, 2.5f) << "the boss never came to the character";
}
