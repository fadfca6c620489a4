#pragma once
// The game screen on a real headless engine and a real store in a temporary folder: the
// title makes the record, a new character with its worn Wooden Sword is written, then the
// map scene (with the bag and the item panel from content/) is loaded and run frame by frame.
#include "../flow/GameScreenFixture.h"

#include <string>

#include "engine/ui/InputField.h"
#include "items/Items.h"
#include "items/panel/Option.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"

class ItemPanelTest : public GameScreenTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewCharacter(305));
        db->DataSaveSlot("Lv", 1);
        db->SetCoin(0);
        ASSERT_EQ(store->itemList.size(), 1u);  // the placeholder
        sword = Give(300, 0, /*equipment=*/1);
        EnterMap();
        panel = items::Option::Instance();
        ASSERT_NE(panel, nullptr);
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

    items::Option* panel = nullptr;
    int sword = 0;
};
