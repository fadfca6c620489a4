// Skills on the real engine: the figures a skill takes from the character's level, its run
// of hits on every monster it touches, the push, the contact window, the flying skill, and
// when a copy goes.
#include "SkillFixture.h"

#include "world/DamagePopup.h"
#include "world/GameAssets.h"

namespace {

using controls::Skill;
using controls::SkillFigures;

// One row of the table. The figures in want stand in the order lv, useMp, damage, skillCount, so
// {6, 33, 172, 2} reads as level 6, 33 MP, 172 % damage and 2 hits.
struct FiguresCase {
    const char* what;
    int characterLv;
    float skillDamage;
    SkillFigures want;
};

TEST(SkillRules, TheFiguresGrowWithTheCharacterFromOneLevelBeforeTheSkillToNineteenAfter) {
    // A skill learnt at level 50: base 2 hits, 100 MP, 200 % damage, 20 levels.
    const FiguresCase cases[] = {
        {"one level early: level 0, a fifth of the cost, 40 % off", 49, 0.0f, {0, 20, 160, 2}},
        {"learnt: level 1", 50, 0.0f, {1, 25, 162, 2}},
        {"level 5 still pays a quarter", 54, 0.0f, {5, 25, 170, 2}},
        {"level 6 pays a third", 55, 0.0f, {6, 33, 172, 2}},
        {"level 15 pays half", 64, 0.0f, {15, 50, 190, 2}},
        {"level 16 pays in full", 65, 0.0f, {16, 100, 192, 2}},
        {"nineteen levels on: the top", 69, 0.0f, {20, 100, 200, 2}},
        {"beyond the top it stays", 300, 0.0f, {20, 100, 200, 2}},
        {"far too early stays at level 0", 1, 0.0f, {0, 20, 160, 2}},
        {"skill damage multiplies, truncated", 69, 33.3f, {20, 100, 266, 2}},
    };
    for (const FiguresCase& c : cases) {
        // The skill's level is the character's level less 49, held between 0 and 20, so a
        // character at 54 has it at 5. With these bases the damage is 160 plus 2 per level, 170 at
        // level 5. Skill damage of 33.3 % makes 266.6 of the top 200, cut to 266, and a third of
        // 100 MP is cut to 33.
        const SkillFigures f = Skill::Derive(50, 20, 2, 100, 200, c.characterLv, c.skillDamage);
        EXPECT_EQ(f.lv, c.want.lv) << c.what;
        EXPECT_EQ(f.useMp, c.want.useMp) << c.what;
        EXPECT_EQ(f.damage, c.want.damage) << c.what;
        EXPECT_EQ(f.skillCount, c.want.skillCount) << c.what;
    }
}

TEST_F(SkillTest, AThreeHitSkillHitsEachOfTwoMonstersThreeTimesWithClimbingNumbers) {
    MakeSkill(3, {4.0f, 1.0f}, 3, 0.6f);
    world::Monster& a = Spawn("TestSlime", {1.2f, 0.0f});
    world::Monster& b = Spawn("TestSlime", {-1.2f, 0.0f});
    Frames(2);
    manager->Spawn(3);
    // The cast lock is taken within the Spawn call itself, before a frame has passed.
    EXPECT_TRUE(manager->skillAttack);
    int bodyA = 0, bodyB = 0, popups = 0;
    std::vector<float> heights;
    std::vector<float> hitTimes;
    const auto* assets = world::GameAssets::Instance();
    const float start = engine::Time::time();
    // The counters are back at 0 when the run ends, so their peaks have to be gathered frame by
    // frame while it lasts.
    while (engine::Time::time() - start < 0.6f) {
        // Read before the step, so that a rise within this one frame is seen and stamped with the
        // frame's time.
        const int before = BodyOf(a).damageHeight;
        engine.Step();
        if (BodyOf(a).damageHeight > before) hitTimes.push_back(engine::Time::time() - start);
        bodyA = std::max(bodyA, BodyOf(a).damageHeight);
        bodyB = std::max(bodyB, BodyOf(b).damageHeight);
    }
    // The popups hang under the GameAssets object, and only active ones are counted, so a hidden
    // child of the same name does not add to the six.
    for (const auto& c : assets->gameObject().children())
        if (c->activeSelf() && c->name() == "pfDamagePopupBlock(Clone)") {
            ++popups;
            heights.push_back(c->transform().position().y);
        }
    EXPECT_EQ(bodyA, 3);
    EXPECT_EQ(bodyB, 3);
    EXPECT_EQ(BodyOf(a).damageHeight, 0) << "the run ended and cleared its counters";
    EXPECT_EQ(BodyOf(a).count[3], 0);
    // Stops the test here if a hit is missing, since the lines below index three times. Two hits
    // landing in one frame would also leave fewer than three entries.
    ASSERT_EQ(hitTimes.size(), 3u);
    // Hits come 0.09 s apart but are seen only at frame ends, so a gap may be off by one frame of
    // 1/60 s, with a little added for float rounding.
    EXPECT_NEAR(hitTimes[1] - hitTimes[0], 0.09f, 1.0f / 60.0f + 1e-3f);
    EXPECT_NEAR(hitTimes[2] - hitTimes[1], 0.09f, 1.0f / 60.0f + 1e-3f);
    // The character has no attack here, so every hit shows the blocked number: six in all,
    // each monster's three drawn one step higher than the one before.
    EXPECT_EQ(popups, 6);
    std::sort(heights.begin(), heights.end());
    // Sorted, the six heights form three pairs, one popup of each monster in a pair. Index 4 is in
    // the top pair and index 0 in the bottom one, so they lie two steps apart.
    EXPECT_GT(heights[4], heights[0] + 1.0f / 1.3f);
}

TEST_F(SkillTest, ABossIsHitButNotPushedWhileOthersAreStoppedAndPushedAway) {
    MakeSkill(3, {5.0f, 1.0f}, 1, 0.5f);
    world::Monster& right = Spawn("TestSlime", {1.5f, 0.0f});
    world::Monster& left = Spawn("TestSlime", {-1.5f, 0.0f});
    world::Monster& boss = Spawn("TestBoss_3", {0.5f, 0.0f});
    Frames(2);
    // Moving right, towards the middle, before the cast. Ending below -0.5 shows that this speed
    // did not survive the push to the left.
    left.GetComponent<engine::Rigidbody2D>()->SetVelocity({3.0f, 0.0f});
    manager->Spawn(3);
    Frames(2);
    EXPECT_GT(right.GetComponent<engine::Rigidbody2D>()->velocity().x, 0.5f);
    EXPECT_LT(left.GetComponent<engine::Rigidbody2D>()->velocity().x, -0.5f) << "stopped, then pushed the other way";
    EXPECT_NEAR(boss.GetComponent<engine::Rigidbody2D>()->velocity().x, 0.0f, 1e-4f);
    // The boss does not move, so its chase flag is what tells a hit without a push from no hit at
    // all.
    EXPECT_TRUE(boss.GetComponent<world::Monster_Move>()->chase) << "the boss was hit";
}

TEST_F(SkillTest, OnlyTheFirstTenthOfTheAnimationTouches) {
    MakeSkill(3, {2.0f, 1.0f}, 1, 1.0f);
    manager->Spawn(3);
    // With an animation of 1 s the contact window is 0.1 s. Three frames of 1/60 s are 0.05 s,
    // still inside it, and the 0.12 s run below goes past its end.
    Frames(3);
    auto* copy = Copies().at(0);
    EXPECT_TRUE(copy->GetComponent<engine::BoxCollider2D>()->enabled());
    Run(0.12f);
    EXPECT_FALSE(copy->GetComponent<engine::BoxCollider2D>()->enabled());
    // Placed close to the middle of the skill, so that the closed window, not distance, is what
    // spares it.
    world::Monster& late = Spawn("TestSlime", {0.3f, 0.0f});
    Run(0.3f);
    EXPECT_EQ(BodyOf(late).count[3] + BodyOf(late).damageHeight, 0) << "a monster arriving later is not touched";
}

TEST_F(SkillTest, TheFlyingSkillFliesOnAndTouchesAfterItsPictureIsHidden) {
    // A picture of 0.2 s would give an ordinary skill a window of 0.02 s. This one's box is still
    // on after more than 0.25 s, so the first-tenth rule does not hold for it.
    MakeSkill(8, {1.0f, 1.0f}, 1, 0.2f);
    world::Monster& far = Spawn("TestSlime", {6.0f, 0.0f});
    manager->Spawn(8);
    Frames(2);
    controls::Skill* copy = Copies().at(0);
    EXPECT_EQ(copy->gameObject().name(), Skill::kFlyingCopy);
    Run(0.25f);
    EXPECT_FALSE(copy->GetComponent<engine::SpriteRenderer>()->enabled()) << "played through: hidden";
    EXPECT_TRUE(copy->GetComponent<engine::BoxCollider2D>()->enabled()) << "still reaching";
    Run(0.2f);
    // Checked after about 0.48 s in all, by which time the copy has nearly reached the spot at 6
    // where the monster was placed.
    EXPECT_GT(copy->transform().position().x, 5.5f);
    EXPECT_TRUE(far.GetComponent<world::Monster_Move>()->chase) << "touched on its way";
}

TEST_F(SkillTest, ACopyThatTouchedNothingGoesAsSoonAsTheLockIsReleased) {
    MakeSkill(1, {1.0f, 1.0f}, 1, 0.2f);
    manager->Spawn(1);
    // The picture lasts 0.2 s and the lock longer. At 0.3 s the copy is hidden but kept, and at
    // 0.51 s the lock is off, so the two ends are seen apart.
    Run(0.3f);
    ASSERT_EQ(Copies().size(), 1u) << "played through, but the cast lock still holds it";
    EXPECT_FALSE(Copies()[0]->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(manager->skillAttack);
    Run(0.21f);
    EXPECT_FALSE(manager->skillAttack);
    Frames(2);
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SkillTest, AHitEffectReplaysOncePerHitWhileTheSwordsPlaysOnce) {
    MakeSkill(3, {2.0f, 1.0f}, 3, 0.6f);
    Spawn("TestSlime", {0.5f, 0.0f});
    Frames(2);
    manager->Spawn(3);
    Frames(3);
    auto effects = engine::GameObject::FindObjectsOfType<controls::Effect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->skillCount, 3);
    const float body = BodyOf(*engine::GameObject::FindObjectOfType<world::Monster>()).transform().position().y;
    EXPECT_NEAR(effects[0]->gameObject().transform().position().y, body - 0.4f, 1e-3f) << "a little below the body";
    // A Ref reads false once its object is destroyed, which the last check on it relies on; a
    // plain pointer would dangle there.
    const engine::Ref<engine::GameObject> played = &effects[0]->gameObject();
    Run(0.25f);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->GetComponent<controls::Effect>()->i, 2) << "replayed twice after the first play";
    Run(0.3f);
    EXPECT_FALSE(played) << "gone after its third play";

    // The same spawner on the sword's hit box: one play.
    engine::GameObject* weapon = engine::GameObject::Create("Weapon", character);
    weapon->SetLayer(world::kLayerWeapon);
    auto* box = weapon->AddComponent<engine::BoxCollider2D>();
    box->SetSize({3.0f, 1.0f});
    box->SetIsTrigger(true);
    auto* spawner = weapon->AddComponent<controls::EffectSpawner>();
    spawner->effect = templates->FindChild("Effect_3");
    Frames(3);
    ASSERT_TRUE(spawner->effects);
    // A count of 0 stands for a single play, while the skill's effect above carried the skill's 3
    // hits.
    EXPECT_EQ(spawner->effects->GetComponent<controls::Effect>()->skillCount, 0);
    Run(0.25f);
    EXPECT_FALSE(spawner->effects) << "played once";
}

}  // namespace
