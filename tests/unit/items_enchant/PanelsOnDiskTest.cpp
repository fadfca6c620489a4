// The improvement panels against a real save in a temporary folder: scrolls used up through
// the item list's edit cycle (a deleted stack moving the improved item down a key), coins
// and quests saved, the power-up taking the price its panel shows, the upgrade panel not
// opening at the highest grade, and magic replacing the stored options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveOnDisk.h"

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "items/panel/EnchantPanel.h"
#include "items/panel/MagicPanel.h"
#include "items/panel/Option.h"
#include "items/panel/PowerUpPanel.h"
#include "items/panel/ScrollSelect.h"
#include "items/panel/UpgradePanel.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace {

class PanelsOnDisk : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-enchant"};

    void SetUp() override {
        save.Open();
        core::Random::Seed(11);
        engine::GameObject* go = engine::GameObject::Create("Database");
        record = go->AddComponent<persistence::Database>();
        store = go->AddComponent<persistence::ItemDatabase>();
        record->DataLoad();
        record->DataLoad(0);
        store->DatabaseLoad();
        option = engine::GameObject::Create("Option")->AddComponent<items::Option>();
    }

    /// Appends an item as the game gives one; returns its key.
    int Give(int itemNum, int count, int level = 0, int enchant = 0, int enchantSlot = 0, int power = 0) {
        store->DataReset();
        store->_data = {count, enchant, enchantSlot, 0, level, 0, 0, itemNum, power, 0, 0, 0, 0, 0, 0};
        store->DatabaseSave();
        return static_cast<int>(store->itemList.size()) - 1;
    }
    void Coins(int coin) {
        record->SetCoin(coin);
        record->DataSave("Coin", coin);
        record->DataSaving();
    }
    /// Shows item `key` in the detail panel and recomputes its prices.
    void Show(int key) {
        option->key = key;
        option->Update();
    }
    /// What the next start of the game reads back from the committed store.
    void Reload() {
        save.Reopen();
        record->DataLoad();
        record->DataLoad(0);
        store->DatabaseLoad();
    }
    std::vector<int> Numbers() const {
        std::vector<int> out;
        for (const items::Items& item : store->itemList) out.push_back(item.itemNum);
        return out;
    }
    template <class T>
    T* Panel(const char* name, bool withSelect = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(false);
        if (withSelect) go->AddComponent<items::ScrollSelect>();
        return go->AddComponent<T>();
    }

    persistence::Database* record = nullptr;
    persistence::ItemDatabase* store = nullptr;
    items::Option* option = nullptr;
};

}  // namespace

TEST_F(PanelsOnDisk, EnchantUsesUpStacksBeforeTheItemAndStoresItUnderItsNewKey) {
    Give(112, 1);                             // key 1: the last 30 % scroll
    Give(114, 1);                             // key 2: the last steel scroll
    Give(115, 2);                             // key 3: two plus scrolls
    const int sword = Give(301, 0, 0, 2, 3);  // key 4: a +2 Long Sword (level 40: 2,000 coins)
    Coins(5000);
    Show(sword);

    auto* enchant = Panel<items::EnchantPanel>("enchantPanel", true);
    auto* select = enchant->GetComponent<items::ScrollSelect>();
    enchant->gameObject().SetActive(true);
    select->Select10();
    select->SelectPrevent();
    select->SelectPlus();
    ASSERT_EQ(select->enchantScroll, 112);
    ASSERT_TRUE(select->plus && select->prevent);
    enchant->Enchant();

    EXPECT_FALSE(enchant->IsShown());
    EXPECT_EQ(select->enchantScroll, 0);
    EXPECT_FALSE(select->plus || select->prevent);
    const bool success = enchant->lastResult == "success";
    const std::vector<std::string> notices =
        success ? std::vector<std::string>{"enchantSuccess"} : std::vector<std::string>{"enchantFail", "prevent"};
    EXPECT_EQ(enchant->lastNotices, notices);
    EXPECT_EQ(option->key, 2) << "the detail panel follows the item down two keys";

    Reload();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 115, 301}));
    EXPECT_EQ(store->itemList[1].count, 1);
    const items::Items& stored = store->itemList[2];
    EXPECT_EQ(stored.enchant, success ? 3 : 2);
    EXPECT_EQ(stored.enchantSlot, success ? 4 : 3) << "a protected failure keeps the chance";
    EXPECT_EQ(stored.enchantStat, success ? 3 : 0);
    EXPECT_EQ(record->Coin(), 3000);
    EXPECT_EQ(record->quest[4], 1);
    EXPECT_EQ(record->quest[8], 1);
    EXPECT_EQ(record->listCount, 3);
}

TEST_F(PanelsOnDisk, RefusedEnchantChangesNothingAndClaimedQuestsDoNotCount) {
    const int sword = Give(301, 0, 0, 0, 0);
    Give(110, 4);
    Give(115, 1);
    Coins(1999);
    record->questClear[8] = 1;
    Show(sword);
    auto* enchant = Panel<items::EnchantPanel>("enchantPanel", true);
    auto* select = enchant->GetComponent<items::ScrollSelect>();
    enchant->gameObject().SetActive(true);

    enchant->Enchant();
    EXPECT_EQ(enchant->lastNotices, std::vector<std::string>{"scrollNotSelect"});
    EXPECT_TRUE(enchant->IsShown()) << "no choice keeps the panel open";

    select->Select100();
    enchant->Enchant();
    EXPECT_EQ(enchant->lastNotices, std::vector<std::string>{"notEnoughCoin"});
    EXPECT_FALSE(enchant->IsShown());

    // With the coins, the 90 % scroll and a plus scroll always succeed (100 %).
    Coins(2000);
    enchant->gameObject().SetActive(true);
    select->Select100();
    select->SelectPlus();
    enchant->Enchant();
    EXPECT_EQ(enchant->lastResult, "success");

    Reload();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 301, 110}));
    EXPECT_EQ(store->itemList[2].count, 3);
    EXPECT_EQ(store->itemList[1].enchant, 1);
    EXPECT_EQ(store->itemList[1].enchantStat, 1);
    EXPECT_EQ(record->Coin(), 0);
    EXPECT_EQ(record->quest[4], 1);
    EXPECT_EQ(record->quest[8], 0) << "a claimed quest is not counted";
}

TEST_F(PanelsOnDisk, PowerUpTakesThePriceItsPanelShows) {
    Give(101, 2);
    const int kukri = Give(307, 0, 1, 7, 0, 2);  // Rare Kukri +7, power 2, equipment level 60
    Coins(8999);
    Show(kukri);
    ASSERT_EQ(option->pricePower, 9000);  // 3 x (2 x 1000 + 1000)
    auto* power = Panel<items::PowerUpPanel>("powerUpPanel");
    power->gameObject().SetActive(true);

    power->PowerUp();
    EXPECT_EQ(power->lastNotices, std::vector<std::string>{"notEnoughCoin"});
    EXPECT_EQ(record->Coin(), 8999);

    Coins(9000);
    power->PowerUp();
    ASSERT_NE(power->lastResult, "");
    EXPECT_TRUE(power->IsShown()) << "the power-up panel stays open";

    Reload();
    EXPECT_EQ(record->Coin(), 0) << "9,000 shown, 9,000 taken (not 3,000)";
    EXPECT_EQ(store->itemList[1].count, 1);
    EXPECT_EQ(store->itemList[2].power, power->lastResult == "success" ? 3 : 1);
    EXPECT_EQ(record->quest[6], 1);
}

TEST_F(PanelsOnDisk, UpgradePanelDoesNotOpenAtRuin) {
    Give(100, 1);
    const int ruin = Give(301, 0, 6);
    const int rare = Give(301, 0, 1);
    auto* upgrade = Panel<items::UpgradePanel>("upgradePanel");

    Show(ruin);
    upgrade->gameObject().SetActive(true);
    EXPECT_FALSE(upgrade->IsShown());
    EXPECT_EQ(upgrade->lastNotices, std::vector<std::string>{"levelMax"});

    Show(rare);
    upgrade->gameObject().SetActive(true);
    EXPECT_TRUE(upgrade->IsShown());
    EXPECT_FLOAT_EQ(upgrade->UpgradeRate(), 20.0f);
    EXPECT_EQ(upgrade->UpgradeStat(), 7);
}

TEST_F(PanelsOnDisk, MagicOnUniqueReplacesTheStoredOptions) {
    Give(102, 1);
    const int epik = Give(1201, 0, 2);
    const int unique = Give(1201, 0, 3);
    Coins(50000);
    auto* magic = Panel<items::MagicPanel>("magicPanel");
    magic->gameObject().SetActive(true);

    Show(epik);
    magic->Magic();
    EXPECT_EQ(magic->lastNotices, std::vector<std::string>{"notEnoughItemLevel"});

    Show(unique);
    ASSERT_EQ(option->priceMagic, 40000);  // level 40: 2 x (3 x 5000 + 5000)
    magic->Magic();
    EXPECT_EQ(magic->lastResult, "success");
    // The last scroll is gone and the detail panel with it; the magic panel stays on the
    // same item, and another try is refused for want of a scroll.
    engine.Step();
    EXPECT_TRUE(magic->IsShown());
    EXPECT_EQ(record->Coin(), 10000);
    Coins(50000);
    magic->Magic();
    EXPECT_EQ(magic->lastNotices.back(), "notEnoughScroll");
    Coins(10000);

    Reload();
    EXPECT_EQ(Numbers(), (std::vector<int>{0, 1201, 1201})) << "the last Magic Scroll is used up";
    const items::Items& e = store->itemList[2];
    for (int kind : {e.magicType1, e.magicType2, e.magicType3}) EXPECT_TRUE(kind >= 1 && kind <= 12) << kind;
    for (int value : {e.magicVal1, e.magicVal2, e.magicVal3}) EXPECT_TRUE(value >= 1 && value <= 5) << value;
    EXPECT_EQ(record->Coin(), 10000);
    EXPECT_EQ(record->quest[7], 1);
}

TEST_F(PanelsOnDisk, AddOnsAreChosenOnlyWhileOwned) {
    const int sword = Give(301, 0);
    Show(sword);
    auto* enchant = Panel<items::EnchantPanel>("enchantPanel", true);
    auto* select = enchant->GetComponent<items::ScrollSelect>();
    enchant->gameObject().SetActive(true);

    select->SelectPlus();
    EXPECT_FALSE(select->plus);
    EXPECT_EQ(select->lastNotice, "notEnoughScroll");
    select->SelectPrevent();
    EXPECT_FALSE(select->prevent);
    EXPECT_EQ(select->lastNotice, "notEnoughScroll");

    Give(115, 1);
    select->SelectPlus();
    EXPECT_TRUE(select->plus);
    EXPECT_EQ(select->lastNotice, "");
    select->SelectPlus();
    EXPECT_FALSE(select->plus) << "a second press takes it off again";

    // A main scroll is chosen without owning it; the attempt then names the missing scroll.
    select->Select60();
    EXPECT_EQ(select->enchantScroll, 111);
    enchant->Enchant();
    EXPECT_EQ(enchant->lastNotices, std::vector<std::string>{"notEnoughScroll"});
    EXPECT_EQ(select->enchantScroll, 0);
}
