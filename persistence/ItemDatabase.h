#pragma once
// The item list store: every item the character in the selected slot owns, in memory as a
// list of item records and in the store as one text per record, and the only writer of
// those texts. Other parts change items through the working record `_data`: load a record
// into it (DataReset(key)), change positions, write it back (DatabaseSave(key)) or append
// it as a new item (DataReset(), set positions, DatabaseSave()).
//
// Stored form: key "<slot>_item_<key>", value the fifteen stored fields in stored order,
// each in decimal followed by a comma ("0,0,0,0,0,0,1,300,0,0,0,0,0,0,0," is a worn
// Wooden Sword). Index 0 is a placeholder record that is never written.
//
// Every write is one atomic change of the store: the item count and the item text commit
// together, and moving a record (Temp) or deleting one (DataDelete), which rewrite many
// texts, commit once, so a crash in the middle can neither duplicate nor lose an item.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "items/ItemDB.h"
#include "items/Items.h"

namespace persistence {

class ItemDatabase : public engine::ComponentOf<ItemDatabase>, public core::Singleton<ItemDatabase> {
public:
    /// The item list tag inside every item key. Every part that builds item keys uses this
    /// (through ItemKey).
    static constexpr std::string_view itemTag = "item";
    /// Store key of record `key` of slot `slot`: "<slot>_item_<key>".
    static std::string ItemKey(int slot, int key);
    /// The stored text of fifteen stored fields: each in decimal followed by a comma.
    static std::string StoredText(const items::Items::Stored& fields);

    /// Builds the catalogue and marks the object to survive scene changes.
    void Awake() override;

    /// Builds the catalogue list `itemDB` in list order (once, at creation).
    void ItemDB();

    /// Loads records 0 to listCount - 1 of the selected slot into `itemList` (replacing it).
    void DatabaseLoad();
    /// Loads the stored record `key` through the working record and appends it to `list`.
    void DataLoad(std::vector<items::Items>& list, int key);
    /// Sets all fifteen working-record positions to 0.
    void DataReset();
    /// Copies the stored fields of the record with `key` into the working record.
    void DataReset(int key);
    /// Copies the stored fields of the first record of `itemTemp` into the working record.
    void DataReset2();
    /// Appends the working record as a new item (key = list size) and stores it.
    void DatabaseSave();
    /// Writes the working record into the record with `key` and stores it. A key with no
    /// record is refused (logged), so no stray text is ever written.
    void DatabaseSave(int key);
    /// Common write step: stores the working record under `key`, appends it as a new record
    /// when `newData`, clears `itemTemp` when `sort`, keeps listCount equal to the list size
    /// and copies the working record into the record with `key`.
    void DataSave(std::vector<items::Items>& list, int key, bool newData, bool sort);
    /// Moves the record with `key` to the end of the list with all its stored fields. One
    /// atomic change of the store. The placeholder and keys with no record are refused.
    void Temp(int key);
    /// Removes the record with `key`, closes the gap (later records one key lower, stored
    /// texts moved with them) and deletes the text that falls free. One atomic change of the
    /// store. The placeholder and keys with no record are refused.
    void DataDelete(int key);

    std::vector<items::Items> itemList;                             ///< the character's items; record k has key k
    std::vector<items::Items> itemTemp;                             ///< holds a record while Temp moves it; else empty
    std::vector<items::ItemDB> itemDB;                              ///< the catalogue, in list order
    std::array<std::int32_t, items::Items::kStoredFields> _data{};  ///< the working record

private:
    /// First record of the list with `key`, or null.
    items::Items* FindRecord(std::vector<items::Items>& list, int key);
    /// The selected slot of the character record (0 without one).
    int Slot() const;
    /// Sets the record's listCount to the list size, saves it and commits (only the field
    /// while held).
    void SaveListCount();

    /// Set while DataDelete rewrites later records: their count saves fold into its last one.
    bool holdListCount_ = false;
};

}  // namespace persistence
