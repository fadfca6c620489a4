#pragma once
// The game screen's starting point shared by panel tests: the title makes the record, a new
// character (level 1, 100 HP and MP, past the first-time dialogue, a new character's bag
// room) is written on a chosen map, and items are given straight into the list and the store.
#include "FlowFixture.h"

#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

class GameScreenTest : public FlowTest {
protected:
    /// Opens the title (which makes the record) and writes a new character on `map`; the
    /// item list is loaded, the map scene is not (call EnterMap once the items are given).
    void NewCharacter(int map) {
        Load("Title");
        Frames(1);
        db = persistence::Database::Instance();
        store = persistence::ItemDatabase::Instance();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(store, nullptr);
        db->characterSlot[0] = 1;
        db->DataSave("characterslot", 0, 1);
        db->SetLv(1);
        db->SetHp(100);
        db->SetMp(100);
        db->map = map;
        db->tutorial = 1;  // past the first-time dialogue, which would cover the screen
        db->SetSlotCount_0(20);
        db->SetSlotCount_1(20);
        db->SetSlotCount_2(20);
        db->SetSlotCount_3(300);
        store->DatabaseLoad();
    }
    /// Commits the record and opens the map scene.
    void EnterMap() {
        db->DataSaving();
        Load("Map");
        Frames(2);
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

    persistence::Database* db = nullptr;
    persistence::ItemDatabase* store = nullptr;
};
