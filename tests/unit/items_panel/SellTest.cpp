// Selling from the item panel: stacks by amount, single pieces, the coin ceiling, and the
// refusals for locked and worn items; every change checked in the store as committed.
#include "ItemPanelFixture.h"

#include "persistence/SaveKeys.h"

namespace {

// Adds a sale by amount to the item panel fixture. A test opens an item with OpenFromSlot first,
// then sells a stack through SellAmount or a single piece with a bare Sell.
class SellTest : public ItemPanelTest {
protected:
    static constexpr const char* kAmount = "sellCountPanel/Window/InputField";
    // Opens the count window, types the amount and confirms, with a frame after each step so the
    // panel can take in the change before the next one. The item must already be open in the
    // panel, since nothing here picks a slot.
    void SellAmount(const std::string& amount) {
        panel->SellPanel();
        Frames(1);
        Type(kAmount, amount);
        Frames(1);
        panel->Sell();
        Frames(1);
    }
};

TEST_F(SellTest, ThreeOfTenPotionsAddSeventyFiveAndLeaveSeven) {
    const int potions = Give(200, 10);
    db->SetCoin(1000);
    panel->OpenFromSlot(potions);
    Frames(1);
    EXPECT_EQ(panel->priceSell, 25);
    panel->SellPanel();
    Frames(1);
    ASSERT_TRUE(Shown("sellCountPanel"));
    Type(kAmount, "3");
    Frames(1);
    // The total follows the typed amount before anything is sold: 3 x 25 = 75.
    EXPECT_EQ(panel->PartText("priceText_2"), "75");
    panel->Sell();
    Frames(1);
    EXPECT_EQ(db->Coin(), 1075);
    EXPECT_EQ(At(potions)->count, 7);
    EXPECT_EQ(panel->lastNotice, "sellSuccess");
    // Selling part of a stack closes the count window but leaves the item panel up, as seven
    // potions remain.
    EXPECT_FALSE(Shown("sellCountPanel"));
    EXPECT_TRUE(panel->IsShown());
    // What the store holds after a restart.
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("coin"), 1075);
    // The first field of the stored text is the count and the eighth the item number: seven of
    // item 200.
    EXPECT_EQ(StoredText(potions), "7,0,0,0,0,0,0,200,0,0,0,0,0,0,0,");
}

TEST_F(SellTest, SellingTheWholeStackRemovesItAndClosesThePanel) {
    const int potions = Give(200, 10);
    const int after = Give(201, 4);  // shifts down when the potions go
    panel->OpenFromSlot(potions);
    Frames(1);
    SellAmount("10");
    // No coins were set beforehand, so the whole balance comes from this sale: 10 x 25 = 250.
    EXPECT_EQ(db->Coin(), 250);
    EXPECT_FALSE(panel->IsShown());
    ASSERT_EQ(store->itemList.size(), 3u);
    EXPECT_EQ(store->itemList[potions].itemNum, 201);
    // An item's key has to match its place in the list, so the stack behind the sold one is
    // renumbered as it moves down.
    EXPECT_EQ(store->itemList[potions].key, potions);
    EXPECT_EQ(after - 1, potions);
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("0_listcount"), 3);
}

TEST_F(SellTest, AmountsThatAreNotASaleOfPartOfTheStack) {
    struct Case {
        const char* typed;
        const char* notice;  // "" nothing happens
    };
    const Case cases[] = {
        {"", ""},
        {"abc", ""},
        {"0", ""},
        {"-3", ""},
        {"2.5", ""},
        {"11", "notEnoughItem"},
        {"999999999", "notEnoughItem"},
        // Longer than the field's nine digits: the field takes none of it, so nothing is sold
        // (and 2^32 + 10 can never wrap to 10).
        {"99999999999999999999", ""},
        {"4294967306", ""},
    };
    const int potions = Give(200, 10);
    db->SetCoin(1000);
    panel->OpenFromSlot(potions);
    Frames(1);
    for (const Case& c : cases) {
        // Without this, the "notEnoughItem" of an earlier row could still stand when a later row
        // expects no notice. Coins and stack stay the same in every row, so one opened panel
        // serves them all.
        panel->lastNotice.clear();
        SellAmount(c.typed);
        EXPECT_EQ(panel->lastNotice, c.notice) << "typed \"" << c.typed << "\"";
        EXPECT_EQ(db->Coin(), 1000) << c.typed;
        EXPECT_EQ(At(potions)->count, 10) << c.typed;
    }
}

TEST_F(SellTest, CoinCeilingRefusesTheWholeSale) {
    const int ring = Give(1200, 0);
    const int potions = Give(200, 10);
    // At this price the first sale would give 99,999,990 + 10 = 100,000,000, past the ceiling of
    // 99,999,999.
    At(ring)->price = 10;
    db->SetCoin(99'999'990);
    panel->OpenFromSlot(ring);
    Frames(1);
    panel->Sell();
    EXPECT_EQ(panel->lastNotice, "coinFull");
    EXPECT_EQ(db->Coin(), 99'999'990);
    EXPECT_NE(At(ring), nullptr);
    EXPECT_EQ(At(ring)->itemNum, 1200);
    // 99,999,988 + 10 stays below the ceiling and sells.
    db->SetCoin(99'999'988);
    // The refusal left the ring in the open panel, so the second try needs no new OpenFromSlot.
    panel->Sell();
    EXPECT_EQ(panel->lastNotice, "sellSuccess");
    EXPECT_EQ(db->Coin(), 99'999'998);
    // A stack: 3 x 25 on top of 99,999,924 would reach the ceiling exactly.
    const int stackKey = potions - 1;
    db->SetCoin(99'999'924);
    // The sold ring stood before the potions, so they have moved down one place and are opened by
    // potions - 1.
    panel->OpenFromSlot(stackKey);
    Frames(1);
    SellAmount("3");
    EXPECT_EQ(panel->lastNotice, "coinFull");
    EXPECT_EQ(db->Coin(), 99'999'924);
    EXPECT_EQ(At(stackKey)->count, 10);
}

struct Refusal {
    int locks, equipment;
    const char* sell;
    const char* destroy;
};

class RefusalTest : public SellTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, LockedAndWornItemsAreNeitherSoldNorDestroyed) {
    const Refusal& c = GetParam();
    // Give takes the worn flag before the lock, the reverse of the order in Refusal.
    const int shield = Give(400, 0, c.equipment, c.locks);
    const std::string before = StoredText(shield);
    db->SetCoin(500);
    panel->OpenFromSlot(shield);
    Frames(1);
    panel->Sell();
    EXPECT_EQ(panel->lastNotice, c.sell);
    panel->ItemDestroy();
    EXPECT_EQ(panel->lastNotice, c.destroy);
    EXPECT_EQ(db->Coin(), 500);
    EXPECT_EQ(StoredText(shield), before);
    EXPECT_EQ(store->itemList.size(), 3u);
}

// The first row is both locked and worn and expects "locked": the lock is reported ahead of the
// wearing.
INSTANTIATE_TEST_SUITE_P(Items, RefusalTest,
                         ::testing::Values(Refusal{1, 1, "locked", "locked"}, Refusal{0, 1, "equiped", "equiped"},
                                           Refusal{1, 0, "locked", "locked"}));

TEST_F(SellTest, DestroyByAmountGivesNothingBack) {
    const int potions = Give(200, 10);
    db->SetCoin(100);
    panel->OpenFromSlot(potions);
    Frames(1);
    panel->ItemDestroyPanel();
    Frames(1);
    ASSERT_TRUE(Shown("itemDestroyCountPanel"));
    Type("itemDestroyCountPanel/Window/InputField", "0");
    // Zero has to come first: the notice is not cleared in this test, so the empty text can be
    // checked only before another amount has set one.
    panel->ItemDestroy();
    EXPECT_EQ(panel->lastNotice, "");
    Type("itemDestroyCountPanel/Window/InputField", "12");
    panel->ItemDestroy();
    EXPECT_EQ(panel->lastNotice, "notEnoughItem");
    Type("itemDestroyCountPanel/Window/InputField", "4");
    panel->ItemDestroy();
    EXPECT_EQ(panel->lastNotice, "itemDestroy");
    EXPECT_EQ(At(potions)->count, 6);
    EXPECT_EQ(db->Coin(), 100);
    Type("itemDestroyCountPanel/Window/InputField", "6");
    panel->ItemDestroy();
    // 4 and then 6 use up all ten potions, leaving the two entries the fixture starts with, and
    // the panel closes with nothing left to show.
    EXPECT_EQ(store->itemList.size(), 2u);
    EXPECT_FALSE(panel->IsShown());
}

}  // namespace
