#pragma once
// The game screen on a real headless engine and a real store in a temporary folder: the
// title makes the record, a new character with its worn Wooden Sword is written, then the
// map scene (with the bag and the item panel from content/) is loaded and run frame by frame.
#include "../flow/FlowFixture.h"

#include <string>

#include "engine/ui/InputField.h"
#include "items/Items.h"
#include "items/panel/Option.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"

class ItemPanelTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        Load("Title");
        Frames(1);
        db = persistence::Database::Instance();
        store = persistence::ItemDatabase::Instance();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(store, nullptr);
        db->characterSlot[0] = 1;
        db->DataSave("characterslot", 0, 1);
        db->SetLv(1);
        db->DataSaveSlot("Lv", 1);
        db->SetHp(100);
        db->SetMp(100);
        db->map = 305;
        db->tutorial = 1;  // past the first-time dialogue, so the menu bar shows
        db->SetSlotCount_0(20);
        db->SetSlotCount_1(20);
        db->SetSlotCount_2(20);
        db->SetSlotCount_3(300);
        db->SetCoin(0);
        store->DatabaseLoad();
        ASSERT_EQ(store->itemList.size(), 1u);  // the placeholder
        sword = Give(300, 0, /*equipment=*/1);
        db->DataSaving();
        Load("Map");
        Frames(2);
        panel = items::Option::Instance();
        ASSERT_NE(panel, nullptr);
    }

    /// Appends an item to the list and the store; returns its key.
    int Give(int itemNum, int count, int equipment = 0, int locks = 0) {
        store->DataReset();
        store->_data[0] = count;
        store->_data[5] = locks;
        store->_data[6] = equipment;
        store->_data[7] = itemNum;
        store->DatabaseSave();
        return static_cast<int>(store->itemList.size()) - 1;
    }
    items::Items* At(int key) {
        for (items::Items& item : store->itemList)
            if (item.key == key) return &item;
        return nullptr;
    }
    /// Types `text` into the amount field at `path` under the panel.
    void Type(const std::string& path, const std::string& text) {
        engine::GameObject* o = panel->gameObject().FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::InputField>()->SetText(text);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = panel->gameObject().FindChild(path);
        return o && o->activeInHierarchy();
    }
    /// The stored text of item `key`, as committed to the store.
    std::string StoredText(int key) {
        return persistence::Prefs::GetString(persistence::ItemDatabase::ItemKey(0, key));
    }

    persistence::Database* db = nullptr;
    persistence::ItemDatabase* store = nullptr;
    items::Option* panel = nullptr;
    int sword = 0;
};
