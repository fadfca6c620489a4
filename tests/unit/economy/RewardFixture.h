#pragma once
// The calendar and the reward boards on a real headless engine and a real store in a
// temporary folder: the character record with its caps, the item list, the bag's free-room
// counter and the daily check, as the game screen has them. The trusted time is handed to
// the daily check directly (the clock's own tests and the scripts drive the real clock).
#include <string>
#include <vector>

#include "../persistence/SaveFixture.h"
#include "core/DateTime.h"
#include "economy/SlotCheck.h"
#include "flow/GameSetup.h"
#include "persistence/MaxCount.h"
#include "run/DailyCheck.h"

class RewardTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        flow::RegisterGame(engine);
        db = &Record();
        list = &Items();
        Record().gameObject().AddComponent<persistence::MaxCount>();
        db->DataLoad();
        db->DataLoad(0);
        list->DatabaseLoad();
        db->SetSlotCount_3(300);
        bag = engine::GameObject::Create("Inventory")->AddComponent<economy::SlotCheck>();
        daily = engine::GameObject::Create("Always")->AddComponent<run::DailyCheck>();
        daily->connect = true;
    }

    static core::DateTime At(int y, int mo, int d, int h = 12, int mi = 0) {
        return *core::DateTime::FromParts(y, mo, d, h, mi);
    }
    /// One frame of the daily check at the trusted time `t`.
    void Tick(core::DateTime t) {
        daily->Check(t);
        daily->DayEvent(t);
    }
    /// What the next start of the game reads back from the committed store.
    void Reload() {
        ReopenStore();
        db->DataLoad();
        db->DataLoad(0);
        list->DatabaseLoad();
    }
    /// Appends `count` pieces of `itemNum` to the list; returns its key.
    int Give(int itemNum, int count) {
        list->DataReset();
        list->_data[0] = count;
        list->_data[7] = itemNum;
        list->DatabaseSave();
        return static_cast<int>(list->itemList.size()) - 1;
    }
    std::vector<std::pair<int, int>> Stacks() const {
        std::vector<std::pair<int, int>> out;
        for (const items::Items& item : list->itemList)
            if (item.key != 0) out.emplace_back(item.itemNum, item.count);
        return out;
    }

    persistence::Database* db = nullptr;
    persistence::ItemDatabase* list = nullptr;
    economy::SlotCheck* bag = nullptr;
    run::DailyCheck* daily = nullptr;
};
