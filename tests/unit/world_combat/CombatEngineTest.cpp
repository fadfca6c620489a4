// Combat on the real engine loop, physics and store: the sword's hit box against a monster
// body, a staggered monster against the character, coin drops and kill rewards.
#include "../persistence/SaveFixture.h"
#include "ContentPrefab.h"

#include "core/DateTime.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameSetup.h"
#include "player/Player.h"
#include "player/Player_Body.h"
#include "player/Weapon_Collider.h"
#include "run/DailyCheck.h"
#include "world/DamagePopup.h"
#include "world/GameAssets.h"
#include "world/Item_Drop.h"
#include "world/Monster.h"
#include "world/MonsterFormulas.h"
#include "world/MonsterKinds.h"
#include "world/MonsterTemplates.h"
#include "world/Monster_Body.h"
#include "world/Monster_Move.h"

namespace {

// Fixture for fights without a floor or input: tests spawn monsters from a small fixture table,
// move them by hand and step the engine. SetUp leaves a level 10 character record with 1000 HP,
// and the expected experience and damage figures below are worked out from those two numbers.
class CombatTest : public SaveTest {
protected:
    // Read from the source tree, so the working directory does not matter. Spawn takes pointers
    // into this table, which lives as long as the test.
    world::MonsterKinds kinds =
        world::MonsterKinds::Load(std::string(QUORVALE_SOURCE_DIR) + "/tests/unit/world_combat/kinds_fixture.json");
    engine::GameObject* map = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* weapon = nullptr;
    player::Player_Body* hurtBox = nullptr;

    // The base fixture must come first, since the record is changed here. The game's types are
    // registered before the prefab is built from them.
    void SetUp() override {
        SaveTest::SetUp();
        flow::RegisterGame(engine);
        persistence::Database& db = Record();
        db.SetLv(10);
        db.SetHp(1000);
        // Parent of the spawned monsters and of their drops, which is why the coin test counts its
        // children.
        map = engine::GameObject::Create("Map");
        BuildContentPrefab("prefabs/combat.json", map);
    }

    /// The character without gravity at the origin: its body and an inactive sword hit box.
    void MakeCharacter() {
        character = engine::GameObject::Create("Player");
        character->SetLayer(10);
        auto* rb = character->AddComponent<engine::Rigidbody2D>();
        rb->SetGravityScale(0.0f);
        rb->SetFreezeRotation(true);
        engine::GameObject* body = engine::GameObject::Create("Body", character);
        body->SetLayer(10);
        hurtBox = body->AddComponent<player::Player_Body>();
        auto* box = body->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.36f, 0.6f});
        box->SetIsTrigger(true);
        weapon = engine::GameObject::Create("Weapon", character);
        // Starts closed; a test swings the sword by switching this object on and off.
        weapon->SetActive(false);
        weapon->SetLayer(11);
        // With the width of 0.5 set below, the hit box spans x from 0.2 to 0.7, so a monster
        // centred at 0.9 is struck on its near side.
        weapon->transform().SetLocalPosition({0.45f, 0.0f});
        auto* hit = weapon->AddComponent<engine::BoxCollider2D>();
        hit->SetSize({0.5f, 0.3f});
        hit->SetIsTrigger(true);
        weapon->AddComponent<player::Weapon_Collider>();
    }

    /// A live copy of `kind` at `at`, floating, that does not wander.
    world::Monster& Spawn(const char* kind, engine::Vec2 at) {
        // The kind must be in the fixture table, because the result is dereferenced to build the
        // template.
        const world::MonsterKind* k = kinds.Find(kind);
        EXPECT_NE(k, nullptr);
        // Follows the template route: build one for the kind, then instantiate a copy under the
        // map. The copy's name ends in "(Clone)", which the sword test asserts.
        engine::GameObject* templ = world::MonsterTemplates::Build(*k, map);
        engine::GameObject* copy = engine::GameObject::Instantiate(*templ, at, 0.0f, map);
        copy->SetActive(true);
        copy->GetComponent<engine::Rigidbody2D>()->SetGravityScale(0.0f);
        // Disabled, the component still holds its chase flag, so a test can check that a hit sets
        // it.
        copy->GetComponent<world::Monster_Move>()->SetEnabled(false);
        return *copy->GetComponent<world::Monster>();
    }

    // Clears the velocity as well, or a monster still moving from a hit would drift away from the
    // spot it was put on.
    void Place(world::Monster& m, engine::Vec2 at) {
        m.gameObject().transform().SetPosition(at);
        m.GetComponent<engine::Rigidbody2D>()->SetVelocity({0.0f, 0.0f});
    }

    // Counts game time, not real time, in whole frames, so it can run past the end by part of a
    // frame.
    void Run(float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) engine.Step();
    }

    // Damage numbers are clones parented to the GameAssets object. Checking activeSelf and the
    // name leaves out its other children and numbers that are switched off.
    int Popups() const {
        int n = 0;
        auto* assets = world::GameAssets::Instance();
        for (const auto& c : assets->gameObject().children())
            if (c->activeSelf() && c->name().find("(Clone)") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(CombatTest, EachOpeningOfTheSwordHitsOnce) {
    MakeCharacter();
    world::Monster& m = Spawn("Monster_0", {0.9f, 0.0f});  // the rare one loses exactly 1 a hit
    ASSERT_EQ(m.gameObject().name(), "Monster_0(Clone)");
    Run(0.1f);
    ASSERT_EQ(m.hp, 5);
    for (int opening = 1; opening <= 3; ++opening) {
        // Put back before each swing, so that movement caused by the last hit cannot take it out
        // of reach.
        Place(m, {0.9f, 0.0f});
        weapon->SetActive(true);
        for (int i = 0; i < 4; ++i) engine.Step();  // the swing's hit window
        weapon->SetActive(false);
        // Time with the box closed separates the openings. HP must go 5, 4, 3, 2 although each
        // opening lasts four frames.
        Run(0.3f);
        EXPECT_EQ(m.hp, 5 - opening) << "opening " << opening;
    }
    // A negative x scale is the mirrored image; the character stands to the left of the monster.
    EXPECT_LT(m.gameObject().transform().localScale().x, 0.0f) << "turned toward the character";
    EXPECT_TRUE(m.GetComponent<world::Monster_Move>()->chase);
    EXPECT_TRUE(m.gameObject().GetChild(0)->GetComponent<world::Monster_Body>()->hpVisible);
}

TEST_F(CombatTest, AStaggeredMonsterDoesNotHurtUntilItRecovers) {
    MakeCharacter();
    // Spawned 5 units away, out of contact, so that the stagger is in force before the bodies
    // meet.
    world::Monster& m = Spawn("TestSlime", {5.0f, 0.0f});
    Run(0.1f);
    auto* body = m.gameObject().GetChild(0)->GetComponent<world::Monster_Body>();
    body->skillDamage = 100;
    body->Damage({});  // a hitter with no attack: a blocked hit, but a stagger all the same
    EXPECT_TRUE(body->damaging);
    EXPECT_GE(Popups(), 1) << "the block number shows";
    // Times from here, with no hit before 0.3 s: the stagger is over and the first hit has landed
    // by 0.7 s, the character is still protected at 1.2 s, and it has been hurt again by 1.8 s.
    Place(m, {0.0f, 0.0f});
    Run(0.3f);
    EXPECT_EQ(Record().Hp(), 1000) << "staggered: no contact damage";
    // True means that the character can be hurt; a hit turns it false for the length of the blink.
    EXPECT_TRUE(hurtBox->damage);
    Run(0.4f);
    EXPECT_FALSE(body->damaging);
    // Attack 12 against defense 0, spread of at most 10 %.
    EXPECT_GE(1000 - Record().Hp(), 11);
    // 10 % of 12 is 1.2, truncated to 1, so one hit takes 11 to 13. A second hit would take at
    // least 22 and fail here.
    EXPECT_LE(1000 - Record().Hp(), 13);
    EXPECT_FALSE(hurtBox->damage) << "blinking";
    // The spread makes the first hit's exact amount unknown, so later checks compare with this
    // reading.
    const std::int32_t hp = Record().Hp();
    Run(0.5f);
    EXPECT_EQ(Record().Hp(), hp) << "untouchable while blinking";
    Run(0.6f);
    EXPECT_LT(Record().Hp(), hp) << "hurt again after the blink";
}

TEST_F(CombatTest, AHitOnACharacterWithFullAvoidShowsTheZeroNumberAndTakesNothing) {
    MakeCharacter();
    // Held still, so no frame derives the stats again: 101 % avoids every draw up to 10000.1.
    auto* p = character->AddComponent<player::Player>();
    p->SetEnabled(false);
    p->avoid = 101.0f;
    Spawn("TestSlime", {0.0f, 0.0f});  // attack 12, touching the body
    Run(0.1f);
    ASSERT_GE(Popups(), 1);
    // New numbers are appended, so the last child is the latest one; its text component sits on
    // the first child of the clone.
    const auto& shown = world::GameAssets::Instance()->gameObject().children();
    const world::DamagePopup* number = shown.back()->GetChild(0)->GetComponent<world::DamagePopup>();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text, "MISS") << "the number of a hit of 0";
    EXPECT_EQ(Record().Hp(), 1000);
    EXPECT_FALSE(hurtBox->damage) << "an avoided hit still starts the blink";
}

TEST_F(CombatTest, CoinDropsGrowWithTheHittersFlatBonusAndABossSplitsItsCoins) {
    world::Monster& slime = Spawn("TestSlime", {0.0f, 0.0f});  // dropCoin 50
    slime.lastHitter.coin = 10;
    // The drop template held by the monster. DropItem writes the amount into it, so this pointer
    // shows the coins of the latest drop.
    auto* drop = slime.coin->GetComponent<world::Item_Drop>();
    ASSERT_NE(drop, nullptr);
    // Draws run from 1 to 10,000,000, so this chance makes the drop certain.
    slime.DropItem(0, 10'000'000.0f);
    // The bonus is added to the monster's own dropCoin at each drop, so it accumulates: 50 becomes
    // 60, then 70.
    EXPECT_EQ(slime.dropCoin, 60);
    EXPECT_EQ(drop->coin, 60);
    slime.DropItem(0, 10'000'000.0f);
    EXPECT_EQ(drop->coin, 70);
    EXPECT_EQ(slime.itemParent.Get(), map);

    world::Monster& boss = Spawn("TestBoss_3", {2.0f, 0.0f});  // dropCoin 95, no hit yet
    // Taken after the spawn, so that the boss is not counted among its drops.
    const int before = map->childCount();
    boss.DropItem(0, 10'000'000.0f);
    // A boss splits 95 coins into ten drops of 9 (9.5 truncated), which pay 90 together.
    EXPECT_EQ(map->childCount() - before, 10);
    EXPECT_EQ(drop->coin, 9) << "the templates share one drop template per container";
    EXPECT_EQ(map->GetChild(map->childCount() - 1)->GetComponent<world::Item_Drop>()->coin, 9);
}

TEST_F(CombatTest, AKillPaysExperienceAndCountsTheFirstOpenQuest) {
    persistence::Database& db = Record();
    // Quest 0 is marked as cleared, so the kill must pass over it and count for quest 1, the next
    // open one.
    db.quest[0] = 500;
    db.questClear[0] = 1;
    db.SetExp(0);
    world::Monster& slime = Spawn("TestSlime", {0.0f, 0.0f});  // level 3, 8 experience
    // Lets the monster start before its HP is changed; the death is then handled in the following
    // frame.
    engine.Step();
    slime.hp = -4;
    engine.Step();
    EXPECT_TRUE(slime.die);
    // The overkill of -4 is brought back to 0 when the death is handled.
    EXPECT_EQ(slime.hp, 0);
    EXPECT_EQ(db.quest[0], 500);
    EXPECT_EQ(db.quest[1], 1);
    // 8 x 0.93 = 7.44, truncated to 7.
    EXPECT_EQ(db.Exp(), 7) << "7 levels below the character: 93 % of 8";
    engine.Step();
    EXPECT_EQ(db.quest[1], 1) << "handled once";
    Run(1.6f);
    EXPECT_FALSE(slime.gameObject().activeSelf()) << "faded out";
    // Reading back through a reopened store shows that the experience was saved, not just held in
    // the record.
    ReopenStore();
    EXPECT_EQ(store().GetString("0_exp", ""), "7");
}

TEST_F(CombatTest, OnSundayAKillPaysDoubleExperience) {
    persistence::Database& db = Record();
    db.SetExp(0);
    auto* daily = engine::GameObject::Create("Always")->AddComponent<run::DailyCheck>();
    // The date is passed in, so the result does not depend on the day on which the test runs.
    daily->DayEvent(*core::DateTime::FromParts(2025, 3, 9, 12));  // a Sunday
    ASSERT_EQ(daily->expEvent, 1);
    world::Monster& slime = Spawn("TestSlime", {0.0f, 0.0f});
    engine.Step();
    // Exactly 0 counts as dead too; the test above used a negative value.
    slime.hp = 0;
    engine.Step();
    // The arguments are base experience 8, no bonus, the event on, monster level 3 and character
    // level 10. The result is 14 whether 7.44 is truncated before or after doubling.
    EXPECT_EQ(db.Exp(), world::MonsterFormulas::KillExp(8, 0.0f, 1, 3, 10));
    EXPECT_EQ(db.Exp(), 14) << "twice the 7 of an ordinary day";
}

TEST_F(CombatTest, TheGoldenMonsterAlwaysLoses777) {
    world::Monster& m = Spawn("TestSlime", {0.0f, 0.0f});  // 60 HP
    // The fixed loss is chosen by object name, "(Clone)" included, so renaming an ordinary slime
    // is enough to get it.
    m.gameObject().SetName("Monster_G(Clone)");
    auto* body = m.gameObject().GetChild(0)->GetComponent<world::Monster_Body>();
    body->skillDamage = 100;
    body->Damage({});
    // Damage leaves the HP at -717. No frame runs in this test, so the death handling that resets
    // it to 0 has not happened yet.
    EXPECT_EQ(m.hp, 60 - 777);
    const auto& children = world::GameAssets::Instance()->gameObject().children();
    const world::DamagePopup* shown = children.back()->GetChild(0)->GetComponent<world::DamagePopup>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, "777");
    EXPECT_EQ(shown->textColor, engine::Color::White());
    EXPECT_FALSE(body->hpVisible) << "it did not survive";
}

TEST_F(CombatTest, ABossCloseByStrikesWithItsSecondMoveOnce) {
    MakeCharacter();
    world::Monster& boss = Spawn("TestBoss_3", {-3.0f, 0.0f});  // attack 40, facing right
    bool seen = false;
    const float end = engine::Time::time() + 3.9f;
    while (engine::Time::time() < end) {
        engine.Step();
        // Remembered as soon as it appears, since the attack object need not still exist when the
        // loop ends.
        if (engine::GameObject::Find("MonsterAttack 1(Clone)")) seen = true;
        // Kept in place: the test does not walk it.
        boss.gameObject().transform().SetPosition({-3.0f, 0.0f});
    }
    EXPECT_TRUE(seen) << "the close move makes attack object 1";
    // 40 x 1.5 = 60 against defense 0, spread of at most 10 %, once.
    EXPECT_GE(1000 - Record().Hp(), 54);
    // Two hits would take at least 108, so this bound also checks that the move struck once.
    EXPECT_LE(1000 - Record().Hp(), 66);
}

}  // namespace

namespace {

TEST_F(CombatTest, ABossGrowsUpwardFromItsFeet) {
    world::Monster& boss = Spawn("TestBoss_3", {0.0f, 0.0f});
    const auto* box = boss.GetComponent<engine::BoxCollider2D>();
    // World height of the collider's lower edge. Offset and size are in local units and must be
    // scaled: at position 0 with offset 0, height 1 and scale 2, the feet are at -1.
    const auto feet = [&] {
        const engine::Transform& t = boss.gameObject().transform();
        return t.position().y + (box->offset().y - box->size().y * 0.5f) * t.localScale().y;
    };
    // Must be read before the first step, while the boss still has its spawn size.
    const float before = feet();
    engine.Step();  // Start grows it to its boss size
    // Guards the next check, which would pass trivially if the boss had not grown at all.
    EXPECT_GT(boss.gameObject().transform().localScale().y, 1.5f);
    EXPECT_NEAR(feet(), before, 1e-3f) << "its feet stay on the floor they stood on";
}

// The boss's name and bar sit between the status plates on the left and the menu bar on the
// right, over none of them.
TEST_F(CombatTest, TheBossBarKeepsClearOfTheStatusPlatesAndTheMenuBar) {
    BuildContentPrefab("prefabs/hud.json", map);
    engine::GameObject* bar = nullptr;  // hidden until a boss comes
    // Visits hidden objects too, which is how the inactive bar is found.
    engine::GameObject::ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "BossHp") bar = &o;
    });
    ASSERT_NE(bar, nullptr);
    bar->SetActive(true);
    // Runs a frame with the bar shown before its rectangles are read.
    engine.Step();
    auto rect = [](const char* name) {
        const engine::GameObject* o = engine::GameObject::Find(name);
        // A missing object gives an empty result, so the assertion below fails instead of the pair
        // passing as clear of each other.
        return o ? engine::ui::RectTransform::ScreenRect(*o) : std::nullopt;
    };
    for (const char* part : {"BossName", "BossSlider"}) {
        for (const char* plate : {"StatusFrame", "CalendarPlate", "MenuBar"}) {
            const auto a = rect(part);
            const auto b = rect(plate);
            ASSERT_TRUE(a && b) << part << ", " << plate;
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges count as apart: one from 0 to 100 and one starting at 100 pass.
            const bool apart = a->x + a->w <= b->x || b->x + b->w <= a->x || a->y + a->h <= b->y || b->y + b->h <= a->y;
            EXPECT_TRUE(apart) << part << " lies over " << plate;
        }
    }
}

}  // namespace
