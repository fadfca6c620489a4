// A drop's life on the real engine loop and physics: the throw and landing, arming after
// 1.2 s, pickup by a real overlap with the character's body, the 180 s despawn, its looks
// and its state-dump entry.
#include <cmath>

#include "DropFixture.h"
#include "art/world/DropArt.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/automation/StateDump.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemNames.h"
#include "player/Player_Body.h"

namespace {

using world::Item_Eat;

class DropLifeTest : public DropTest {
protected:
    /// The character's body as the map has it: a trigger on layer 10 under "Player",
    /// wide enough to cover wherever a throw lands.
    void Character() {
        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetLayer(world::kLayerPlayer);
        player->transform().SetPosition({0.0f, -2.845f});
        engine::GameObject* body = engine::GameObject::Create("Body", player);
        body->SetLayer(world::kLayerPlayer);
        body->AddComponent<player::Player_Body>();
        auto* box = body->AddComponent<engine::BoxCollider2D>();
        box->SetSize({12.0f, 0.6f});
        box->SetIsTrigger(true);
    }
};

TEST_F(DropLifeTest, ThrownUpwardsThenLandsOnTheFloor) {
    Item_Eat& drop = Drop(0, 10);
    const engine::Transform& t = drop.gameObject().transform();
    Run(0.2);
    EXPECT_GT(t.position().y, -2.5f + 0.5f);
    Run(2.0);
    // Floor top -3.18 plus the body's radius 0.22.
    EXPECT_NEAR(t.position().y, -2.96f, 0.03f);
    EXPECT_LE(std::fabs(t.position().x), 4.0f);
    EXPECT_NEAR(drop.rigidbody2D->velocity().y, 0.0f, 0.05f);
}

TEST_F(DropLifeTest, TouchedBeforeArmingIsNotCollectedThenTheTouchCollectsIt) {
    Character();
    Item_Eat& drop = Drop(201);
    Run(1.1);
    EXPECT_FALSE(drop.armed());
    EXPECT_TRUE(drop.sw);
    EXPECT_TRUE(Held(201).empty());
    Run(0.2);
    EXPECT_FALSE(drop.sw);
    ASSERT_EQ(Held(201).size(), 1u);
    Run(0.4);
    EXPECT_TRUE(Live().empty());  // faded in 0.3 s and destroyed
}

TEST_F(DropLifeTest, TheBodyPicksUpAtMostOneDropPerTenthOfASecond) {
    Character();
    for (int i = 0; i < 3; ++i) Drop(200);
    Run(1.2);
    // Arming and the first touch happen within a few steps; the others follow 0.1 s apart.
    int taken = 0;
    for (int frame = 0; frame < 60 && taken < 3; ++frame) {
        engine.Step();
        const int now = Held(200).empty() ? 0 : Held(200)[0].count;
        EXPECT_LE(now - taken, 1);
        taken = now;
    }
    EXPECT_EQ(taken, 3);
}

TEST_F(DropLifeTest, StandingOnADropThatDoesNotFitRepeatsTheRefusalEveryThreeSeconds) {
    Character();
    Record().SetSlotCount_0(0);
    Drop(301);
    auto refusals = [this] {
        int n = 0;
        for (const std::string& line : info->queue) n += line.find("Inventory is full") != std::string::npos;
        return n;
    };
    Run(1.3);
    EXPECT_EQ(refusals(), 1);
    Run(2.8);
    EXPECT_EQ(refusals(), 1);
    Run(0.4);
    EXPECT_EQ(refusals(), 2);
    EXPECT_EQ(Live().size(), 1u);
}

TEST_F(DropLifeTest, LeftForThreeMinutesItFadesAndIsGone) {
    Item_Eat& drop = Drop(0, 50);
    Run(179.9);
    ASSERT_EQ(Live().size(), 1u);
    EXPECT_TRUE(drop.armed());
    Run(0.5);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(Record().Coin(), 0);
}

TEST_F(DropLifeTest, LooksByKindAndGrade) {
    Item_Eat& coin = Drop(0, 10);
    Item_Eat& pile = Drop(0, world::Item_Drop::kPileCoins);
    Item_Eat& plain = Drop(300, 0, 0);
    Item_Eat& unique = Drop(300, 0, 3);
    engine.Step();
    auto sprite = [](Item_Eat& d) { return d.GetComponent<engine::SpriteRenderer>(); };
    EXPECT_EQ(sprite(coin)->sprite().rfind("Drop/Coin_", 0), 0u) << sprite(coin)->sprite();
    EXPECT_TRUE(coin.GetComponent<engine::Animator>()->enabled());
    EXPECT_EQ(sprite(pile)->sprite(), art::DropArt::kCoinPile);
    EXPECT_FALSE(coin.aura->activeSelf());

    const std::string icon = sprite(plain)->sprite();
    EXPECT_EQ(icon, art::DropArt::IconName("Item/Weapon/Weapon_01"));
    EXPECT_FALSE(plain.GetComponent<engine::Animator>()->enabled());
    const engine::Image& picture = engine.assets().GetImage(icon);
    EXPECT_FLOAT_EQ(picture.width / picture.pixelsPerUnit, 0.5f);
    EXPECT_FALSE(plain.aura->activeSelf());
    ASSERT_TRUE(unique.aura->activeSelf());
    const engine::Color glow = unique.aura->GetComponent<engine::SpriteRenderer>()->color;
    const engine::Color grade = items::ItemNames::Color(3);
    EXPECT_FLOAT_EQ(glow.r, grade.r);
    EXPECT_FLOAT_EQ(glow.g, grade.g);
    EXPECT_FLOAT_EQ(glow.b, grade.b);
    // Each copy holds its own glow, not the template's.
    EXPECT_NE(unique.aura.Get(), prefab->FindChild("aura"));
}

TEST_F(DropLifeTest, StateDumpListsTheDropsOnTheGround) {
    const engine::StateDump& dump = engine.Service<engine::StateDump>();
    Drop(0, 25, 0, {1.0f, -2.5f});
    Drop(305, 0, 2, {-1.0f, -2.5f});
    engine.Step();
    nlohmann::json drops = dump.Build()["drops"];
    ASSERT_EQ(drops.size(), 2u);  // the inactive template is not listed
    EXPECT_EQ(drops[0]["coin"], 25);
    EXPECT_EQ(drops[1]["itemNum"], 305);
    EXPECT_EQ(drops[1]["level"], 2);
    EXPECT_EQ(drops[1]["armed"], false);
    EXPECT_TRUE(drops[0]["x"].is_number());
    Run(1.3);
    EXPECT_EQ(dump.Build()["drops"][0]["armed"], true);

    // The development setter throws a real drop; bad values change nothing.
    std::string error;
    EXPECT_TRUE(dump.Set("drops.spawn", {{"itemNum", 1203}, {"level", 3}, {"x", 4.0f}}, error)) << error;
    for (const nlohmann::json& bad : {nlohmann::json("potion"), nlohmann::json({{"level", 7}}),
                                      nlohmann::json({{"coin", -5}}), nlohmann::json({{"itemNum", 2.5}})})
        EXPECT_FALSE(dump.Set("drops.spawn", bad, error)) << bad.dump();
    EXPECT_FALSE(dump.Set("drops.other", 201, error));
    engine.Step();
    drops = dump.Build()["drops"];
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[2]["itemNum"], 1203);
    EXPECT_EQ(drops[2]["level"], 3);
}

}  // namespace
