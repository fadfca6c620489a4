/*
 * Reads the shared run state from content and writes the starting values of a new character. Each
 * value is set in the live record and then saved under its slot name, so the two agree. The
 * starting item goes through the item list's row buffer instead: reset it, fill in the fields,
 * save.
 */
#include "run/GameManager.h"

#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace run {
void GameManager::Load(const engine::ContentReader& r) {
    huntName = r.GetString("huntName", huntName);
    huntNum = r.GetInt("huntNum", huntNum);
    mapNumTemp = r.GetInt("mapNumTemp", mapNumTemp);
    eventMap = r.GetInt("eventMap", eventMap);
    npcEnchant = r.GetBool("npcEnchant", npcEnchant);
    r.GetLink("monster_0", monster_0);
}

void GameManager::DataSetting() {
    persistence::Database* db = persistence::Database::Instance();
    persistence::ItemDatabase* list = persistence::ItemDatabase::Instance();
    // Both are checked before the first write, so a missing item list cannot leave a character
    // with its stats but no sword.
    if (!db || !list) return;
    db->SetLv(1);
    db->DataSaveSlot("Lv", 1);
    db->SetHp(200);
    db->DataSaveSlot("Hp", 200);
    db->SetMp(140);
    db->DataSaveSlot("Mp", 140);
    db->map = kStartingMap;
    db->DataSaveSlot("map", kStartingMap);
    db->SetSlotCount_0(20);
    db->DataSaveSlot("SlotCount_0", 20);
    db->SetSlotCount_1(20);
    db->DataSaveSlot("SlotCount_1", 20);
    db->SetSlotCount_2(20);
    db->DataSaveSlot("SlotCount_2", 20);
    db->SetSlotCount_3(300);
    db->DataSaveSlot("SlotCount_3", 300);

    // The Wooden Sword: appended as a new item, then found again and worn.
    list->DataReset();
    list->_data[items::Items::kItemNum] = kStartingItem;
    list->DatabaseSave();
    for (const items::Items& item : list->itemList) {
        // The new item's key is read back by searching for its number. The break stops at the
        // first match, so only one sword is worn.
        if (item.itemNum != kStartingItem) continue;
        const int key = item.key;
        list->DataReset(key);
        list->_data[items::Items::kEquipment] = 1;
        list->DatabaseSave(key);
        break;
    }
}

}  // namespace run
