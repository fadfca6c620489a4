// The equipment view in the bag and the sword on the character follow the worn items.
#include "ItemPanelFixture.h"

#include "economy/InventoryPanel.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/panel/EquipSelect.h"
#include "items/panel/Equipment.h"
#include "player/Player_Weapon.h"

namespace {

class EquipmentViewTest : public ItemPanelTest {
protected:
    void OpenBag() {
        economy::InventoryPanel::Instance()->OpenInventoryClick();
        Frames(2);
        view = items::Equipment::Instance();
        ASSERT_NE(view, nullptr);
    }
    engine::GameObject* Position(int p) { return view->gameObject().FindChild("Equip_" + std::to_string(p)); }
    engine::ui::Image* Picture(int p) { return Position(p)->FindChild("Icon")->GetComponent<engine::ui::Image>(); }
    items::Equipment* view = nullptr;
};

TEST_F(EquipmentViewTest, PositionsShowWornItemsAndEmptyOnesTheirDarkPicture) {
    const int ring = Give(1201, 0, /*equipment=*/1, /*locks=*/1);
    At(ring)->enchant = 3;
    At(ring)->level = 2;
    OpenBag();
    EXPECT_EQ(view->Equip_List[0].itemNum, 300);
    EXPECT_EQ(Picture(0)->sprite, At(sword)->icon);
    EXPECT_EQ(Picture(0)->color, engine::Color::White());
    // The ring position (type 12): grade frame, "+3", lock mark.
    EXPECT_EQ(view->Equip_List[9].itemNum, 1201);
    EXPECT_EQ(Position(9)->GetComponent<engine::ui::Image>()->color, items::Option::Color(2));
    EXPECT_EQ(Position(9)->FindChild("Enchant")->GetComponent<engine::ui::Text>()->text, "+3");
    EXPECT_TRUE(Position(9)->FindChild("Lock")->activeSelf());
    // An empty position: its own picture, darkened; white frame.
    EXPECT_EQ(view->Equip_List[1].itemNum, 0);
    EXPECT_EQ(Picture(1)->sprite, view->temp[1]);
    EXPECT_EQ(Picture(1)->color, engine::Color::Bytes(0, 0, 0, 140));
    EXPECT_EQ(Position(1)->GetComponent<engine::ui::Image>()->color, engine::Color::White());
    // The character picture carries the worn weapon; the girl picture for a girl.
    engine::GameObject* background = view->gameObject().FindChild("Background");
    EXPECT_TRUE(background->GetChild(0)->activeSelf());
    db->playerImage = 1;
    Frames(1);
    EXPECT_EQ(background->GetComponent<engine::ui::Image>()->sprite, view->playerImage[1]);
}

TEST_F(EquipmentViewTest, SellingAnEarlierItemKeepsTheViewOnTheRightRecord) {
    const int potion = Give(200, 3);
    OpenBag();
    // Take the sword off and wear it again: it moves behind the potion (keys 1 potion, 2 sword).
    panel->Setting(sword);
    panel->UnEquip();
    Frames(1);
    ASSERT_EQ(store->itemList.back().itemNum, 300);
    panel->OpenFromSlot(static_cast<int>(store->itemList.size()) - 1);
    panel->Equip();
    Frames(1);
    ASSERT_EQ(view->Equip_List[0].key, 2);
    // Selling the whole potion stack shifts the worn sword down to key 1.
    panel->OpenFromSlot(potion - 1);
    Frames(1);
    panel->SellPanel();
    Type("sellCountPanel/Window/InputField", "3");
    panel->Sell();
    Frames(1);
    ASSERT_EQ(store->itemList.size(), 2u);
    EXPECT_EQ(view->Equip_List[0].itemNum, 300);
    EXPECT_EQ(view->Equip_List[0].key, 1);
    EXPECT_EQ(economy::InventoryPanel::Instance()->Equipped()[0], 1);
    // The position button opens the record that is worn now.
    Position(0)->GetComponent<items::EquipSelect>()->Click();
    Frames(1);
    EXPECT_TRUE(panel->IsShown());
    EXPECT_EQ(panel->Current()->itemNum, 300);
    EXPECT_TRUE(panel->GroupShown(4));
}

TEST_F(EquipmentViewTest, TheSwordOnTheCharacterIsTheWornWeapon) {
    engine::GameObject* holder = engine::GameObject::Create("Sword");
    auto* renderer = holder->AddComponent<engine::SpriteRenderer>();
    holder->AddComponent<player::Player_Weapon>();
    Frames(1);
    EXPECT_EQ(renderer->sprite(), At(sword)->icon);
    EXPECT_FALSE(renderer->sprite().empty());
    panel->Setting(sword);
    panel->UnEquip();
    Frames(1);
    EXPECT_EQ(renderer->sprite(), "");
}

}  // namespace
