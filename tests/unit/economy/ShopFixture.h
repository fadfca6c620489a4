#pragma once
// The game screen with the shop on a real headless engine and a real store in a temporary
// folder: a new character (its worn Wooden Sword, a new character's bag room) on the
// beginners' field, the shop open on its first tab, run frame by frame.
#include "../flow/GameScreenFixture.h"

#include <string>

#include "economy/Shop.h"
#include "economy/ShopPanel.h"
#include "economy/ShopTab.h"
#include "items/Items.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"

class ShopTest : public GameScreenTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewCharacter(108));
        Give(300, 0, /*equipment=*/1);
        EnterMap();
        shop = economy::Shop::Instance();
        tabs = economy::ShopTab::Instance();
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(tabs, nullptr);
        tabs->MenuClick();
        Frames(1);
    }

    /// The first record with `itemNum`, or null.
    const items::Items* First(int itemNum) const {
        for (const items::Items& item : store->itemList)
            if (item.key != 0 && item.itemNum == itemNum) return &item;
        return nullptr;
    }
    /// Sets the three currencies in memory and in the store.
    void Wallet(std::int32_t coin, std::int32_t cash, std::int32_t dice) {
        db->SetCoin(coin);
        db->SetCash(cash);
        db->SetDice(dice);
        db->DataSave("Coin", coin);
        db->DataSave("Cash", cash);
        db->DataSave("Dice", dice);
        db->DataSaving();
    }
    /// Presses article `number` of `kind`, then the open confirmation's Buy (after typing
    /// `amount` into the potion amount field).
    void Buy(economy::ArticleKind kind, int number, const std::string& amount = "") {
        shop->Click(kind, number);
        Frames(1);
        if (kind == economy::ArticleKind::Potion) {
            ASSERT_NE(shop->amountField.Get(), nullptr);
            shop->amountField->SetText(amount);
            Frames(1);
        }
        ASSERT_TRUE(PressBuy());
        Frames(1);
    }
    /// Clicks "Buy" of the confirmation shown; false when none is.
    bool PressBuy() {
        for (const engine::LinkBase* panel : {static_cast<const engine::LinkBase*>(&shop->buyPanel),
                                              static_cast<const engine::LinkBase*>(&shop->buyCountPanel)}) {
            engine::GameObject* o = panel->object();
            if (!o || !o->activeInHierarchy()) continue;
            engine::GameObject* buy = o->FindChild("Window/Buy");
            auto* button = buy ? buy->GetComponent<engine::ui::Button>() : nullptr;
            return button && button->Click();
        }
        return false;
    }
    bool Shown(const engine::LinkBase& link) const {
        const engine::GameObject* o = link.object();
        return o && o->activeInHierarchy();
    }
    /// The stored text of item `key`, as committed.
    std::string StoredText(int key) const {
        return persistence::Prefs::GetString(persistence::ItemDatabase::ItemKey(0, key));
    }

    economy::Shop* shop = nullptr;
    economy::ShopTab* tabs = nullptr;
};
