// Life in a village and on the floors: the villagers' chatter, tapping the buildings, the
// camera and background that follow the character, and a running jump onto a floor.
#include <algorithm>
#include <vector>

#include "HuntFixture.h"
#include "economy/InventoryPanel.h"
#include "economy/ShopTab.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldText.h"
#include "engine/render/SpriteRenderer.h"
#include "player/PlatformDetect.h"
#include "ui/PanelManager.h"
#include "world/Background.h"
#include "world/CRaycast.h"
#include "world/Npc.h"
#include "world/SmoothFollow2d.h"

namespace {

// Child and Tap both work on whatever map is shown at the moment of the call, so each test calls
// EnterMap before it uses either of them.
class VillageTest : public HuntTest {
protected:
    // FindChild's result is dereferenced unchecked, so the path has to exist on the shown map.
    engine::GameObject& Child(const std::string& path) { return *Shown().gameObject().FindChild(path); }
    // The world point is turned into a screen point once, with the view as it is now, so the
    // camera should have come to rest first; callers run 1.5 s after moving the character. Press
    // and release fall in separate frames, and two more frames let the tapped object react.
    void Tap(engine::Vec2 world) {
        const engine::Vec2 screen = engine.renderer().WorldToScreen(world);
        engine.input().InjectPointer({engine::PointerEvent::Kind::Down, 0, screen});
        Frames(1);
        engine.input().InjectPointer({engine::PointerEvent::Kind::Up, 0, screen});
        Frames(2);
    }
};

TEST_F(VillageTest, AVillagerSaysOneOfItsLinesThenFallsQuiet) {
    EnterMap(100);
    world::Npc* smith = Child("Npc_Smith").GetComponent<world::Npc>();
    ASSERT_NE(smith, nullptr);
    ASSERT_TRUE(smith->talk);
    EXPECT_FALSE(smith->talk->activeSelf());
    // 3.45 s stops just short of the shortest pause, and the 0.7 s below brings the total to 4.15
    // s, just past the longest one, so the bubble has to open between the two checks.
    Run(3.45);
    EXPECT_FALSE(smith->talk->activeSelf()) << "at least 3.5 s of quiet";
    Run(0.7);
    ASSERT_TRUE(smith->talk->activeSelf()) << "at most 4.1 s of quiet";
    // Which of the three lines comes up is not fixed, so the text is compared with all of them.
    const std::string said = smith->TextObject()->GetComponent<engine::WorldText>()->text;
    const std::vector<std::string> lines{smith->english_A, smith->english_B, smith->english_C};
    EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said;
    // The bubble is as wide as the line and a margin (one bubble pixel is one screen pixel
    // at the map camera's scale).
    const std::string& bubble = smith->talk->GetComponent<engine::SpriteRenderer>()->sprite();
    ASSERT_EQ(bubble.rfind("Village/Bubble_", 0), 0u) << bubble;
    // The width is part of the sprite's name: "Village/Bubble_120" would give 120.
    const int width = std::stoi(bubble.substr(std::string("Village/Bubble_").size()));
    const float line = engine.renderer().MeasureText(said, 15).x;
    EXPECT_GE(width, line + world::Npc::kBubblePadding) << said;
    EXPECT_LT(width, line + world::Npc::kBubblePadding + 20) << said;
    // The bubble opened at most 0.7 s before it was seen, so it is now 2.6 to 3.3 s old and must
    // have closed. A new line cannot have started yet, since at least 3.5 s of quiet come first.
    Run(2.6);
    EXPECT_FALSE(smith->talk->activeSelf());
}

TEST_F(VillageTest, TappingTheSmithyOpensTheBagForEnchanting) {
    EnterMap(100);
    engine::GameObject& smithy = Child("Enchant");
    // Standing 2 units to the side brings the building into view, and the wait lets the camera
    // settle before Tap converts its points.
    PlaceCharacter({smithy.transform().position().x + 2.0f, -2.8f});
    Run(1.5);
    economy::InventoryPanel* bag = economy::InventoryPanel::Instance();
    ASSERT_NE(bag, nullptr);
    ASSERT_FALSE(bag->IsShown());
    // A tap beside the building does nothing.
    Tap({smithy.transform().position().x + 2.5f, smithy.transform().position().y + 1.0f});
    EXPECT_FALSE(bag->IsShown());
    Tap({smithy.transform().position().x, smithy.transform().position().y + 1.2f});
    EXPECT_TRUE(bag->IsShown());
    // The flag tells a bag opened at the smithy for enchanting from one opened otherwise.
    EXPECT_TRUE(Game().npcEnchant);
}

TEST_F(VillageTest, ThePotionSellerOpensTheShopOnItsPotionTab) {
    EnterMap(100);
    economy::ShopTab* shop = economy::ShopTab::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->IsShown());
    engine::GameObject& seller = Child("Potion");
    PlaceCharacter({seller.transform().position().x + 2.0f, -2.8f});
    Run(1.5);
    Tap({seller.transform().position().x, seller.transform().position().y + 1.2f});
    EXPECT_TRUE(shop->IsShown());
    EXPECT_EQ(shop->id, economy::ShopTab::kPotionTab);
}

TEST_F(VillageTest, TheRaidAndTempleOpenTheirPanels) {
    EnterMap(100);
    ui::PanelManager& panels = *ui::PanelManager::Instance();
    // Act is called directly, so this covers what each building opens and not the hit test of a
    // tap. Each panel is closed again before the next building's turn.
    for (auto [building, panel] :
         {std::pair{"BossRaid", "bossRaidPanel"}, std::pair{"GoldenTemple", "goldenTemplePanel"}}) {
        world::CRaycast* tapped = Child(building).GetComponent<world::CRaycast>();
        ASSERT_NE(tapped, nullptr);
        EXPECT_TRUE(tapped->Act()) << building;
        EXPECT_TRUE(panels.IsShown(panel)) << panel;
        panels.FindPanel(panel)->SetActive(false);
    }
    EXPECT_FALSE(Game().npcEnchant);
}

TEST_F(VillageTest, TheCameraFollowsAboveTheCharacterAndSurvivesReloads) {
    EnterMap(100);
    world::SmoothFollow2d* camera = world::SmoothFollow2d::Live();
    ASSERT_NE(camera, nullptr);
    const auto* box = camera->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 12.8f, 1e-3f);
    EXPECT_FLOAT_EQ(box->size().y, 1.0f);

    PlaceCharacter({8.0f, -2.8f});
    Run(1.5);
    const engine::Vec2 p = Mover().transform().position();
    const engine::Vec2 c = camera->transform().position();
    EXPECT_NEAR(c.x, p.x, 0.02f);
    EXPECT_NEAR(c.y, p.y + camera->height, 0.02f);
    const engine::Vec2 b = engine::GameObject::FindObjectOfType<world::Background>()->transform().position();
    // The background trails the camera by a fixed ratio: with the camera at x = 8 it stands at
    // about 7.27, so it seems to lie farther away.
    EXPECT_NEAR(b.x, c.x / 1.1f, 1e-3f);
    EXPECT_NEAR(b.y, (c.y + 1.0f) / 1.05f, 1e-3f);

    Reload();
    Frames(1);
    // The same object must still be the live camera, and the count below shows that the reload
    // added no second one.
    EXPECT_EQ(world::SmoothFollow2d::Live(), camera);
    EXPECT_EQ(engine::GameObject::FindObjectsOfType<world::SmoothFollow2d>().size(), 1u);
}

TEST_F(VillageTest, CriticallyDampedFollowNeverOvershoots) {
    float at = 0.0f, velocity = 0.0f, last = 0.0f;
    int steps = 0;
    // The cap of 200 steps ends the loop even if the goal is never reached; the check on steps
    // then fails.
    for (; steps < 200 && 10.0f - at > 0.01f; ++steps) {
        at = world::SmoothFollow2d::SmoothDamp(at, 10.0f, velocity, 0.15f, 0.02f);
        EXPECT_GE(at, last);
        EXPECT_LE(at, 10.0f);
        last = at;
    }
    // Within a millimetre-ish of the goal in about seven smoothing times.
    EXPECT_LE(steps, 60);
}

TEST_F(VillageTest, ARunningJumpReachesTheFloorAbove) {
    EnterMap(108);
    // The first floor row: 1.3 above the ground, on the jump-only layer.
    engine::GameObject& step = Child("Floor_1");
    ASSERT_EQ(step.layer(), 12);
    const engine::Rect box = step.GetComponent<engine::Collider2D>()->bounds();
    const float top = box.y + box.h;
    PlaceCharacter({step.transform().position().x - 3.0f, -2.8f});
    Run(0.5);
    ASSERT_TRUE(Mover().stand);
    // Run and jump start together, but the run is let go after 0.1 s while upDown stays set.
    Mover().leftRight = 1;
    Mover().upDown = 1;
    Run(0.1);
    Mover().leftRight = 0;
    Run(1.2);
    EXPECT_TRUE(Mover().stand);
    // Only the height is checked. A standing character's origin lies about 0.385 above the floor's
    // top, so 0.6 leaves some slack yet rules out a higher floor.
    EXPECT_GT(Mover().transform().position().y, top);
    EXPECT_LT(Mover().transform().position().y, top + 0.6f);
}

}  // namespace

namespace {

TEST_F(VillageTest, TheTeleportUpReachesAFloorOnLayerNine) {
    EnterMap(108);
    engine::GameObject* high = nullptr;
    // The first child that fits is taken, so the test does not depend on a floor's name.
    for (const auto& child : Shown().gameObject().children())
        if (child->tag() == "Platform" && child->layer() == 9) {
            high = child.get();
            break;
        }
    ASSERT_NE(high, nullptr);
    PlaceCharacter({high->transform().position().x, -2.8f});
    Run(0.5);
    Mover().gameObject().GetComponentInChildren<player::PlatformDetect>()->TeleportUp();
    Run(1.0);
    EXPECT_TRUE(Mover().stand);
    const engine::Rect box = high->GetComponent<engine::Collider2D>()->bounds();
    // Both checks hold together only if the collider's top lies about 1.3 - 0.385 = 0.915 above
    // the floor's own position.
    EXPECT_NEAR(Mover().transform().position().y, box.y + box.h + 0.385f, 0.02f) << "standing on it";
    EXPECT_NEAR(Mover().transform().position().y, high->transform().position().y + 1.3f, 0.02f)
        << "arrived where it stands: no drop after the teleport";
}

}  // namespace
