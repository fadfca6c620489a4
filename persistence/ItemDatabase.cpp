#include "persistence/ItemDatabase.h"

#include <charconv>

#include "core/Debug.h"
#include "engine/GameObject.h"
#include "items/ItemCatalogue.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "persistence/SaveKeys.h"

namespace persistence {
namespace {

// More records than any bag can hold means an edited count; loading stops there.
constexpr int kMostRecords = 100'000;

}  // namespace

std::string ItemDatabase::ItemKey(int slot, int key) {
    std::string out = SaveKeys::Decimal(slot);
    out += '_';
    out += itemTag;
    out += '_';
    out += SaveKeys::Decimal(key);
    return out;
}

std::string ItemDatabase::StoredText(const items::Items::Stored& fields) {
    std::string text;
    text.reserve(fields.size() * 4);
    for (std::int32_t value : fields) {
        char buffer[16];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        text.append(buffer, result.ptr);
        text += ',';
    }
    return text;
}

void ItemDatabase::Awake() {
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    ItemDB();
}

void ItemDatabase::ItemDB() { itemDB = items::ItemCatalogue::Current(); }

items::Items* ItemDatabase::FindRecord(std::vector<items::Items>& list, int key) {
    // Keys are unique and equal to list positions, or one more while DataDelete closes a
    // gap: look there first.
    for (int guess : {key, key - 1}) {
        if (guess >= 0 && guess < static_cast<int>(list.size()) && list[guess].key == key) return &list[guess];
    }
    for (items::Items& record : list) {
        if (record.key == key) return &record;
    }
    return nullptr;
}

int ItemDatabase::Slot() const {
    const Database* db = Database::Instance();
    return db ? db->slot : 0;
}

void ItemDatabase::SaveListCount() {
    Database* db = Database::Instance();
    if (!db) return;
    db->listCount = static_cast<std::int32_t>(itemList.size());
    // Inside DataDelete's one atomic change only the last value can ever reach the file.
    if (holdListCount_) return;
    db->DataSaveSlot("listCount", db->listCount);
    db->DataSaving();
}

void ItemDatabase::DatabaseLoad() {
    const Database* db = Database::Instance();
    int count = db ? db->listCount : 1;
    if (count > kMostRecords) {
        core::Debug::LogError("stored item count is implausible; loading the first records only");
        count = kMostRecords;
    }
    itemList.clear();
    // The placeholder at index 0 is never stored: it loads from an all-zero working record.
    DataReset();
    for (int key = 0; key < count; ++key) DataLoad(itemList, key);
}

void ItemDatabase::DataLoad(std::vector<items::Items>& list, int key) {
    const std::string text = Prefs::GetString(ItemKey(Slot(), key));
    // Every piece before the last comma is a position; the piece after it (empty in a
    // well-formed text) is ignored. Positions beyond the text keep their current values.
    std::size_t position = 0;
    std::size_t start = 0;
    bool damaged = false;
    for (std::size_t comma = text.find(','); comma != std::string::npos && position < _data.size();
         comma = text.find(',', start)) {
        const char* first = text.data() + start;
        const char* last = text.data() + comma;
        std::int32_t value = 0;
        auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc{} && end == last) {
            _data[position] = value;
        } else {
            damaged = true;
        }
        ++position;
        start = comma + 1;
    }
    if (damaged)
        core::Debug::LogError("stored item " + ItemKey(Slot(), key) + " has a damaged field; kept the previous value");
    list.emplace_back(key, _data);
}

void ItemDatabase::DataReset() { _data.fill(0); }

void ItemDatabase::DataReset(int key) {
    if (items::Items* record = FindRecord(itemList, key)) {
        _data = record->StoredFields();
    } else {
        core::Debug::LogError("no item record with key " + std::to_string(key));
    }
}

void ItemDatabase::DataReset2() {
    if (itemTemp.empty()) {
        core::Debug::LogError("no held item record to restore");
        return;
    }
    _data = itemTemp.front().StoredFields();
}

void ItemDatabase::DatabaseSave() { DataSave(itemList, static_cast<int>(itemList.size()), true, false); }

void ItemDatabase::DatabaseSave(int key) {
    if (!FindRecord(itemList, key)) {
        core::Debug::LogError("refused to store item key " + std::to_string(key) + ": no such record");
        return;
    }
    DataSave(itemList, key, false, false);
}

void ItemDatabase::DataSave(std::vector<items::Items>& list, int key, bool newData, bool sort) {
    // The count and the text commit together: a count committed without its text would load
    // the missing record as a copy of the one before it.
    Prefs::AtomicGroup atomic;
    const std::string text = StoredText(_data);
    if (newData) list.emplace_back(key, _data);
    if (sort) itemTemp.clear();
    SaveListCount();
    Prefs::SetString(ItemKey(Slot(), key), text);
    Prefs::Save();
    // Stat and price follow a changed grade or number.
    if (items::Items* record = FindRecord(list, key)) {
        record->SetStoredFields(_data);
        record->Item(record->itemNum);
    }
}

void ItemDatabase::Temp(int key) {
    if (key <= 0 || !FindRecord(itemList, key)) {
        core::Debug::LogError("refused to move item key " + std::to_string(key) + ": no such item");
        return;
    }
    Prefs::AtomicGroup atomic;
    DataReset(key);
    itemTemp.emplace_back(static_cast<std::int32_t>(itemList.size()), _data);
    DataDelete(key);
    DataReset2();
    DataSave(itemList, static_cast<int>(itemList.size()), true, true);
}

void ItemDatabase::DataDelete(int key) {
    // The placeholder at 0 and keys outside the list would break the contiguous keys.
    if (key <= 0 || !FindRecord(itemList, key)) {
        core::Debug::LogError("refused to delete item key " + std::to_string(key) + ": no such item");
        return;
    }
    Prefs::AtomicGroup atomic;
    const int slot = Slot();
    Prefs::DeleteKey(ItemKey(slot, key));
    Prefs::Save();
    for (auto it = itemList.begin(); it != itemList.end(); ++it) {
        if (it->key == key) {
            itemList.erase(it);
            break;
        }
    }
    const int size = static_cast<int>(itemList.size());
    holdListCount_ = true;
    for (int i = key + 1; i <= size; ++i) {
        DataReset(i);
        if (items::Items* record = FindRecord(itemList, i)) record->key = i - 1;
        DataSave(itemList, i - 1, false, false);
        if (i == size) {
            Prefs::DeleteKey(ItemKey(slot, i));
            Prefs::Save();
        }
    }
    holdListCount_ = false;
    SaveListCount();
}

}  // namespace persistence
