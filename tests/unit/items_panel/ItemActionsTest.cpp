// Equipping and taking off, locking, potions (drinking and quick-use assignment) and the
// return scroll, on the real game screen with a real store.
#include "ItemPanelFixture.h"

#include "economy/InventoryPanel.h"
#include "flow/FadeInOut.h"
#include "items/ItemType.h"
#include "items/WornItems.h"
#include "items/panel/Equipment.h"
#include "run/GameManager.h"

namespace {

using ItemActionsTest = ItemPanelTest;

// Level 39 is one short of the 40 required. The refusal has to leave both records untouched and
// the panel open, so the old sword must not come off before the level is checked.
TEST_F(ItemActionsTest, EquippingBelowTheLevelIsRefused) {
    const int longSword = Give(301, 0);  // needs level 40
    db->SetLv(39);
    panel->OpenFromSlot(longSword);
    Frames(1);
    EXPECT_EQ(panel->PartText("equipmentLv"), "REQ Lv: 40");
    panel->Equip();
    EXPECT_EQ(panel->lastNotice, "notEnoughEquip");
    EXPECT_EQ(At(longSword)->equipment, 0);
    EXPECT_EQ(At(sword)->equipment, 1);
    EXPECT_TRUE(panel->IsShown());
}

// A record's key is its position in the list, so moving the old weapon to the end shifts the later
// ones down by one. A key kept from before the swap may then point at another item.
TEST_F(ItemActionsTest, EquippingOverAWornWeaponSwapsAndMovesTheOldOneToTheEnd) {
    const int longSword = Give(301, 0);
    const int shield = Give(400, 0);
    db->SetLv(40);
    panel->OpenFromSlot(longSword);
    Frames(1);
    panel->Equip();
    Frames(1);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(panel->autoUnEquip);
    // Order now: placeholder, Long Sword (worn), shield, Wooden Sword (taken off, last).
    ASSERT_EQ(store->itemList.size(), 4u);
    EXPECT_EQ(store->itemList[1].itemNum, 301);
    EXPECT_EQ(store->itemList[1].equipment, 1);
    EXPECT_EQ(store->itemList[2].itemNum, 400);
    EXPECT_EQ(store->itemList[3].itemNum, 300);
    EXPECT_EQ(store->itemList[3].equipment, 0);
    // The shield was given key 3 and is found at index 2 above, which shows the shift.
    EXPECT_EQ(shield, 3);
    // The worn weapon is looked up by type, so the result does not depend on where the swap left
    // the record.
    const items::Items* worn = items::WornItem(store->itemList, items::ItemType::Weapon);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->itemNum, 301);
    // Opening the store again proves that the new order was saved and not just changed in memory.
    // In the stored text the seventh field is the worn flag and the eighth the item number.
    ReopenStore();
    EXPECT_EQ(StoredText(1), "0,0,0,0,0,0,1,301,0,0,0,0,0,0,0,");
    EXPECT_EQ(StoredText(3), "0,0,0,0,0,0,0,300,0,0,0,0,0,0,0,");
}

// Taking the sword off moves it behind the shield, so from then on the shield is addressed as
// shield - 1.
TEST_F(ItemActionsTest, TakingOffMovesTheItemToTheEndAndEquipFillsAnEmptyPosition) {
    const int shield = Give(400, 0);
    panel->Setting(sword);
    Frames(1);
    // A worn item shows groups 2 and 4. Group 3 is the one that appears for a potion.
    EXPECT_TRUE(panel->GroupShown(2));
    EXPECT_TRUE(panel->GroupShown(4));
    EXPECT_FALSE(panel->GroupShown(3));
    panel->UnEquip();
    Frames(1);
    EXPECT_EQ(store->itemList.back().itemNum, 300);
    EXPECT_EQ(store->itemList.back().equipment, 0);
    EXPECT_EQ(items::WornItem(store->itemList, items::ItemType::Weapon), nullptr);
    EXPECT_EQ(store->itemList[shield - 1].itemNum, 400);
    // Opening an empty position opens nothing.
    panel->Setting(0);
    // Key 0 is the placeholder record, which stands for an empty position.
    EXPECT_FALSE(panel->IsShown());
    panel->OpenFromSlot(shield - 1);
    Frames(1);
    panel->Equip();
    EXPECT_EQ(At(shield - 1)->equipment, 1);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(ItemActionsTest, LockIsStoredAndShownAndUnlockReleasesIt) {
    const int ring = Give(1200, 0);
    panel->OpenFromSlot(ring);
    Frames(1);
    EXPECT_FALSE(panel->lockIcon->activeSelf());
    panel->Lock();
    Frames(1);
    EXPECT_TRUE(panel->locks);
    EXPECT_TRUE(panel->lockIcon->activeSelf());
    // The lock is the sixth field of the stored text. The text is read right after the change, so
    // locking and unlocking each have to save at once.
    EXPECT_EQ(StoredText(ring), "0,0,0,0,0,1,0,1200,0,0,0,0,0,0,0,");
    panel->UnLock();
    Frames(1);
    EXPECT_FALSE(panel->lockIcon->activeSelf());
    EXPECT_EQ(StoredText(ring), "0,0,0,0,0,0,0,1200,0,0,0,0,0,0,0,");
}

// The total is stat + enchant stat + power, and a ring shows half of it: 5 + 3 + 2 = 10 gives 5%,
// and 11 gives 5.5%.
TEST_F(ItemActionsTest, RingStatCountsHalfWrittenAsWholeOrOneDecimal) {
    const int ring = Give(1200, 0);
    items::Items* item = At(ring);
    item->stat = 5;
    item->enchantStat = 3;
    item->power = 2;
    panel->OpenFromSlot(ring);
    Frames(1);
    EXPECT_EQ(panel->PartText("stat"), "Skill Damage: 5%");
    // The record is changed while the panel is open, and one frame is enough for the shown text to
    // follow without opening it again.
    At(ring)->stat = 6;  // total 11
    Frames(1);
    EXPECT_EQ(panel->PartText("stat"), "Skill Damage: 5.5%");
    // The power badge shows the power number, tinted by power / 5.
    EXPECT_TRUE(panel->powerIcon->activeSelf());
}

TEST_F(ItemActionsTest, StatValueTable) {
    struct Case {
        int itemNum, stat, enchantStat, power;
        const char* text;
    };
    // The rows 899, 900, 1399 and 1400 mark both ends of the halved range. A whole half is written
    // without a decimal, so 10 becomes "5" and not "5.0".
    const Case cases[] = {
        {300, 30, 4, 1, "35"},  {899, 7, 0, 0, "7"},    {900, 7, 0, 0, "3.5"}, {1200, 5, 3, 2, "5"},
        {1200, 5, 3, 3, "5.5"}, {1399, 1, 0, 0, "0.5"}, {1400, 7, 0, 0, "7"},  {1300, 0, 0, 0, "0"},
    };
    for (const Case& c : cases) {
        // The type is left unset, so the choice between whole and half has to come from the item
        // number.
        items::Items item;
        item.itemNum = c.itemNum;
        item.stat = c.stat;
        item.enchantStat = c.enchantStat;
        item.power = c.power;
        EXPECT_EQ(items::Option::StatValue(item), c.text) << c.itemNum << " " << c.stat;
    }
}

// The same button assigns and releases: the first press stores the item number and the second sets
// it back to 0.
TEST_F(ItemActionsTest, PotionAssignmentTogglesAndIsSaved) {
    const int hp = Give(200, 5);
    const int mp = Give(201, 5);
    panel->OpenFromSlot(hp);
    Frames(1);
    EXPECT_TRUE(panel->GroupShown(3));
    panel->EquipPotion();
    EXPECT_EQ(db->hpPotion, 200);
    EXPECT_EQ(panel->lastNotice, "equipPotion");
    EXPECT_EQ(persistence::Prefs::GetInt("0_hppotion"), 200);
    panel->EquipPotion();
    EXPECT_EQ(db->hpPotion, 0);
    EXPECT_EQ(panel->lastNotice, "unequipPotion");
    // The default of -1 tells a saved 0 apart from an entry that was never written.
    EXPECT_EQ(persistence::Prefs::GetInt("0_hppotion", -1), 0);
    panel->OpenFromSlot(mp);
    Frames(1);
    panel->EquipPotion();
    EXPECT_EQ(db->mpPotion, 201);
    // Assigning the MP potion leaves the HP position as it was; each kind has its own.
    EXPECT_EQ(db->hpPotion, 0);
}

// Each potion adds 100 HP, and the record goes away with the last one. The potion is the last
// record in the list, so no other item moves into its key and At(hp) really gives null.
TEST_F(ItemActionsTest, DrinkingUsesOneAndTheLastOneClosesThePanel) {
    const int hp = Give(200, 2);
    db->SetHp(50);
    panel->OpenFromSlot(hp);
    Frames(1);
    panel->Using();
    EXPECT_EQ(db->Hp(), 150);
    EXPECT_EQ(At(hp)->count, 1);
    EXPECT_TRUE(panel->IsShown());
    panel->Using();
    EXPECT_EQ(At(hp), nullptr);
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(ItemActionsTest, ReturnScrollGoesToTheVillageOfTheArea) {
    const int scroll = Give(103, 3);
    db->map = 317;
    run::GameManager* game = run::GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // A value other than zero is set first so that the reset by the scroll can be seen.
    game->eventMap = 907;
    economy::InventoryPanel::Instance()->OpenInventoryClick();
    Frames(1);
    panel->OpenFromSlot(scroll);
    Frames(1);
    EXPECT_TRUE(panel->GroupShown(5));
    panel->Using();
    // Map 317 belongs to the area whose village is map 300. The new map is saved at once, before
    // the fade has finished.
    EXPECT_EQ(db->map, 300);
    EXPECT_EQ(persistence::Prefs::GetInt("0_map"), 300);
    EXPECT_EQ(game->eventMap, 0);
    EXPECT_EQ(At(scroll)->count, 2);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(economy::InventoryPanel::Instance()->IsShown());
    // The fade loads the map through the loading screen.
    bool loading = false;
    // The test already starts in the "Map" scene, so waiting for that name alone would end at
    // once. The loop first has to see "Loading" and then "Map" again, and gives up after 240
    // frames.
    for (int i = 0; i < 240 && !(loading && Scene() == "Map"); ++i) {
        Frames(1);
        loading = loading || Scene() == "Loading";
    }
    EXPECT_TRUE(loading);
    EXPECT_EQ(Scene(), "Map");
    EXPECT_EQ(db->map, 300);
}

}  // namespace
