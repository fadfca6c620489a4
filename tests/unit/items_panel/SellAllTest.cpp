// Selling a whole bag tab at the blacksmith: locked and worn pieces stay, and the scan stops
// at the first piece that would bring the coins to the ceiling.
#include "ItemPanelFixture.h"

#include "economy/SellAll.h"
#include "run/GameManager.h"
#include "ui/PanelManager.h"

namespace {

class SellAllTest : public ItemPanelTest {
protected:
    void SetUp() override {
        ItemPanelTest::SetUp();
        longSword = Give(301, 0);                // 400 coins
        gladius = Give(302, 0, 0, /*locks=*/1);  // locked
        spare = Give(300, 0);                    // 100 coins
        Give(200, 5);                            // a potion: another tab
        run::GameManager::Instance()->npcEnchant = true;
        Frames(1);
        sellAll = economy::SellAll::Instance();
        ASSERT_NE(sellAll, nullptr);
        ASSERT_EQ(sellAll->startNum, 3);
        ASSERT_EQ(sellAll->endNum, 3);
    }
    std::vector<int> ItemNums() {
        std::vector<int> nums;
        for (const items::Items& item : store->itemList) nums.push_back(item.itemNum);
        return nums;
    }
    int longSword = 0, gladius = 0, spare = 0;
    economy::SellAll* sellAll = nullptr;
};

TEST_F(SellAllTest, SkipsLockedAndWornPieces) {
    db->SetCoin(1000);
    sellAll->SellClick();
    EXPECT_EQ(db->Coin(), 1500);
    EXPECT_EQ(ItemNums(), (std::vector<int>{0, 300, 302, 200}));
    EXPECT_EQ(store->itemList[1].equipment, 1);
    EXPECT_EQ(store->itemList[2].locks, 1);
    EXPECT_EQ(ui::PanelManager::Instance()->CurrentNotice(), "Sale Completed");
    ReopenStore();
    EXPECT_EQ(persistence::Prefs::GetInt("coin"), 1500);
    EXPECT_EQ(persistence::Prefs::GetInt("0_listcount"), 4);
}

TEST_F(SellAllTest, StopsAtTheCoinCeilingKeepingWhatWasSold) {
    db->SetCoin(99'999'499);  // +400 fits, +100 more would reach 99,999,999
    sellAll->SellClick();
    EXPECT_EQ(db->Coin(), 99'999'899);
    EXPECT_EQ(ItemNums(), (std::vector<int>{0, 300, 302, 300, 200}));
    EXPECT_EQ(ui::PanelManager::Instance()->CurrentNotice(), "The Coin is full");
}

}  // namespace
