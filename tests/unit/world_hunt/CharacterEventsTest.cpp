// What the character's level-ups and deaths show on a hunting ground: the level-up burst
// (a copy of the combat assets' template on the character, its new-skill mark hidden, its
// label climbing, gone soon after), a death putting away the boss bar, and the status
// bar showing the character's attack and defense, and the spark, the pause, the flash and
// the shake of a sword hit.
#include "HuntFixture.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "persistence/ItemDatabase.h"
#include "player/JoyStick.h"
#include "player/Weapon_Collider.h"
#include "world/Monster.h"
#include "world/Monster_Body.h"
#include "world/GameAssets.h"
#include "world/Boss_HP.h"
#include "world/SmoothFollow2d.h"

TEST_F(HuntTest, ALevelUpShowsTheBurstOnTheCharacterForAMoment) {
    EnterMap(108);
    player::Player& character = *player::Player::Instance();
    Record().SetExp(4);
    Frames(1);
    ASSERT_EQ(Record().Lv(), 2);
    engine::GameObject* burst = character.levelUpTemp.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->activeInHierarchy());
    EXPECT_EQ(burst->parent(), &character.gameObject());
    ASSERT_GT(burst->childCount(), 1);
    EXPECT_FALSE(burst->GetChild(1)->activeSelf()) << "the new-skill mark waits for a new skill";
    engine::GameObject* label = burst->FindChild("Label");
    ASSERT_NE(label, nullptr);
    const float start = label->transform().localPosition().y;
    Run(0.5);
    EXPECT_GT(label->transform().localPosition().y, start) << "the label climbs";
    Run(1.5);
    EXPECT_FALSE(character.levelUpTemp) << "the burst is gone after its lifetime";
}

TEST_F(HuntTest, ADeathPutsAwayTheBossBar) {
    EnterMap(108);
    world::Boss_HP* bar = world::Boss_HP::Find();
    ASSERT_NE(bar, nullptr);
    bar->Show(true);
    Frames(1);
    Record().SetHp(0);
    Frames(1);
    EXPECT_FALSE(player::Player::Instance()->life);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(HuntTest, TheStatusBarShowsTheCharactersAttackAndDefense) {
    EnterMap(108, 50);
    // A worn Wooden Sword gives the character an attack to show.
    persistence::ItemDatabase& store = *persistence::ItemDatabase::Instance();
    store.DataReset();
    store._data = {0, 0, 0, 0, 0, 0, 1, 300, 0, 0, 0, 0, 0, 0, 0};
    store.DatabaseSave();
    Run(0.3);
    const player::Player& character = *player::Player::Instance();
    ASSERT_GT(character.attack, 0);
    ASSERT_GT(character.defense, 0);
    auto label = [](const char* name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        const auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text : std::string("(missing)");
    };
    EXPECT_EQ(label("AttackText"), " " + std::to_string(character.attack));
    EXPECT_EQ(label("ArmorText"), " " + std::to_string(character.defense));
}

TEST_F(HuntTest, ASwordHitThrowsSparksThatDieOut) {
    EnterMap(108, 50);
    player::Player::Instance()->Recover();  // the fixture's record starts with no HP
    Run(1.0);                               // the spawners' first monsters have faded in
    std::vector<world::Monster*> monsters = engine::GameObject::FindObjectsOfType<world::Monster>();
    ASSERT_FALSE(monsters.empty());
    const world::Monster& target = *monsters.front();
    const engine::ParticleSystem& shards =
        *world::GameAssets::Instance()->hitSpark->FindChild("Shards")->GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(shards.particleCount(), 0);
    // Right beside the monster, facing it, swing after swing until the blade lands.
    PlaceCharacter({target.transform().position().x - 0.5f, -2.8f});
    for (int i = 0; i < 120 && shards.particleCount() == 0; ++i) {
        player::JoyStick::Instance()->AttackButton();
        Frames(1);
    }
    ASSERT_EQ(shards.particleCount(), shards.burst) << "one burst for the hit";
    Run(1.0);
    EXPECT_EQ(shards.particleCount(), 0) << "the sparks die out";
}

TEST_F(HuntTest, ASwordBlowPausesTimeAndFlashesTheMonsterAndADeadlyOneShakesTheView) {
    EnterMap(108, 1);
    player::Player::Instance()->Recover();
    Run(1.0);
    std::vector<world::Monster*> monsters = engine::GameObject::FindObjectsOfType<world::Monster>();
    ASSERT_FALSE(monsters.empty());
    world::Monster& target = *monsters.front();
    auto* sprite = target.GetComponent<engine::SpriteRenderer>();
    player::Player_Move& mover = Mover();
    // A monster at the far end of the slash: the arc's reach is the hit box's.
    PlaceCharacter({target.transform().position().x - 1.35f, -2.8f});
    const int hitsBefore = mover.hits;
    player::JoyStick::Instance()->AttackButton();
    for (int i = 0; i < 60 && mover.hits == hitsBefore; ++i) Frames(1);
    ASSERT_EQ(mover.hits, hitsBefore + 1) << "a monster inside the drawn arc is struck";
    EXPECT_GT(sprite->flash, 0.9f) << "the struck monster flashes";
    EXPECT_EQ(engine.timeStops().Count(player::Weapon_Collider::kPauseReason), 1) << "game time pauses";
    EXPECT_EQ(engine.clock().timeScale, 0.0);
    Frames(6);
    EXPECT_EQ(engine.clock().timeScale, 1.0) << "for a few frames only";
    Run(0.3);
    EXPECT_EQ(sprite->flash, 0.0f) << "the flash fades";

    // A deadly blow's shake moves the view only, and dies away.
    world::SmoothFollow2d* view = world::SmoothFollow2d::Live();
    ASSERT_NE(view, nullptr);
    const auto shaken = [&] { return view->cameras->viewOffset.x != 0.0f || view->cameras->viewOffset.y != 0.0f; };
    EXPECT_FALSE(shaken());
    view->Shake(world::Monster_Body::kDeadlyShake, world::Monster_Body::kDeadlyShakeSeconds);
    Frames(2);
    EXPECT_TRUE(shaken());
    EXPECT_LE(std::fabs(view->cameras->viewOffset.x), world::Monster_Body::kDeadlyShake);
    Run(world::Monster_Body::kDeadlyShakeSeconds + 0.05);
    EXPECT_FALSE(shaken()) << "the shake dies away";
}
