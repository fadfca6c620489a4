// The item list store against a real store file: stored texts, the edit cycle, deleting
// and moving records.
#include <utility>
#include <vector>

#include "SaveFixture.h"
#include "persistence/CloudSaveState.h"

using persistence::ItemDatabase;

namespace {

using Snapshot = std::vector<std::pair<int, items::Items::Stored>>;

// Checks the item list against the texts it stores, mostly by comparing snapshots of keys and
// stored fields taken before and after an operation or a reload. An edit passes through a working
// record: DataReset fills it, the test changes single fields by index, and DatabaseSave appends a
// new item or rewrites the given key. The record's listCount tells a load how many keys to read,
// so it must be loaded before the list. Keys stay equal to list positions, which is why deleting
// or moving a record shifts the later texts down.
Snapshot Snap(const std::vector<items::Items>& list) {
    Snapshot out;
    for (const auto& r : list) out.emplace_back(r.key, r.StoredFields());
    return out;
}

}  // namespace

class ItemListTest : public SaveTest {
protected:
    /// A new character: the placeholder loaded from an empty slot.
    void NewSlot() {
        // The record goes first because the list load takes its length from listCount. An empty
        // slot gives 1, which yields just the placeholder.
        Record().DataLoad(0);
        Items().DatabaseLoad();
    }
    /// Appends an item the way the game gives one; `mark` makes each record recognisable.
    void Give(int itemNum, int mark, int worn = 0) {
        ItemDatabase& list = Items();
        list.DataReset();
        list._data[6] = worn;
        list._data[7] = itemNum;
        list._data[12] = mark;
        // The minus binds before the remainder, so the result is zero or negative: mark 11 gives
        // -2, mark 22 gives -1 and mark 33 gives 0. The texts therefore also carry negative
        // numbers.
        list._data[3] = -mark % 3;
        list.DatabaseSave();
    }
    /// Keys 0 to n - 1: the placeholder and n - 1 marked items.
    void Fill(int n) {
        NewSlot();
        const int numbers[] = {300, 1306, 200, 406, 115, 1001, 313};
        // Key k gets numbers[k % 7] and mark k * 11, so key 1 is item 1306 with mark 11 and key 2
        // is item 200 with mark 22. Different marks let a test see which record ended up where.
        for (int k = 1; k < n; ++k) Give(numbers[k % 7], k * 11);
    }
    // The fallback tells a missing key from a stored empty text.
    std::string Text(int key) { return store().GetString(ItemDatabase::ItemKey(0, key), "<none>"); }
    /// Reloads the slot from the committed store, as the next start of the game would.
    Snapshot Reloaded() {
        ReopenStore();
        Record().DataLoad(0);
        Items().DatabaseLoad();
        reloadedCount = Record().listCount;
        return Snap(Items().itemList);
    }
    // Holds the listCount seen by the latest Reloaded call and stays 0 until that has run.
    int reloadedCount = 0;
};

TEST_F(ItemListTest, FreshSlotLoadsOnePlaceholderAndStoresNothing) {
    NewSlot();
    ASSERT_EQ(Items().itemList.size(), 1u);
    const items::Items& p = Items().itemList[0];
    EXPECT_EQ(p.key, 0);
    EXPECT_EQ(p.itemNum, 0);
    EXPECT_EQ(p.StoredFields(), items::Items::Stored{});
    EXPECT_EQ(Record().listCount, 1);
    EXPECT_TRUE(store().Dump().empty());
}

TEST_F(ItemListTest, WornWoodenSwordIsStoredByteForByte) {
    NewSlot();
    ItemDatabase& list = Items();
    list.DataReset();
    list._data[6] = 1;
    list._data[7] = 300;
    list.DatabaseSave();
    ReopenStore();
    EXPECT_EQ(store().GetString("0_item_1"), "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
    EXPECT_FALSE(store().HasKey("0_item_0")) << "the placeholder is never written";
    EXPECT_EQ(store().GetInt("0_listcount"), 2);
    // One item text and the count are the whole content of the store.
    EXPECT_EQ(store().Dump().size(), 2u);
    ASSERT_EQ(list.itemList.size(), 2u);
    EXPECT_EQ(list.itemList[1].names, "Wooden Sword");
    EXPECT_EQ(list.itemList[1].key, 1);
}

TEST_F(ItemListTest, NegativeAndLargeValuesRoundTrip) {
    NewSlot();
    ItemDatabase& list = Items();
    list.DataReset();
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    list._data = {1, -2, 10, -2147483647 - 1, 6, 1, 0, 1306, 30, 12, 1, 2, 2147483647, -5, 0};
    list.DatabaseSave();
    EXPECT_EQ(Text(1), "1,-2,10,-2147483648,6,1,0,1306,30,12,1,2,2147483647,-5,0,");
    const Snapshot before = Snap(list.itemList);
    EXPECT_EQ(Reloaded(), before);
}

TEST_F(ItemListTest, ChangingAnItemRewritesItsTextAndRederivesStatAndPrice) {
    Fill(3);  // key 1 is a Dark Knight Belt
    ItemDatabase& list = Items();
    // Filling the working record from key 1 keeps the fields that are not edited: -2, 1306 and 11
    // are still in the text below, and only index 4 changes. Starting from a blank record would
    // erase them.
    list.DataReset(1);
    list._data[4] = 6;
    list.DatabaseSave(1);
    EXPECT_EQ(list.itemList[1].stat, 130);
    EXPECT_EQ(list.itemList[1].price, 18'900);
    EXPECT_EQ(Text(1), "0,0,0,-2,6,0,0,1306,0,0,0,0,11,0,0,");
}

TEST_F(ItemListTest, DeletingAnEarlyKeyMovesLaterTextsDown) {
    Fill(5);
    // The texts are read before the delete, which overwrites or removes them.
    const std::string old3 = Text(3), old4 = Text(4), old1 = Text(1);
    Snapshot want = Snap(Items().itemList);
    want.erase(want.begin() + 2);
    // Keys follow positions again after the gap closes: with key 2 gone, old key 3 becomes 2 and
    // old key 4 becomes 3.
    for (std::size_t i = 0; i < want.size(); ++i) want[i].first = static_cast<int>(i);

    Items().DataDelete(2);
    EXPECT_EQ(Snap(Items().itemList), want);
    EXPECT_EQ(Record().listCount, 4);
    ReopenStore();
    EXPECT_EQ(Text(1), old1);
    EXPECT_EQ(Text(2), old3);
    EXPECT_EQ(Text(3), old4);
    EXPECT_EQ(Text(4), "<none>");
    EXPECT_EQ(store().GetInt("0_listcount"), 4);
    EXPECT_EQ(Reloaded(), want);
}

TEST_F(ItemListTest, DeletingTheLastKeyOnlyDropsItsText) {
    Fill(5);
    const std::string old3 = Text(3);
    Snapshot want = Snap(Items().itemList);
    want.pop_back();
    Items().DataDelete(4);
    EXPECT_EQ(Snap(Items().itemList), want);
    EXPECT_EQ(Record().listCount, static_cast<int>(Items().itemList.size()));
    EXPECT_EQ(Reloaded(), want);
    EXPECT_EQ(reloadedCount, 4);
    EXPECT_EQ(Text(3), old3);
    EXPECT_EQ(Text(4), "<none>");
}

TEST_F(ItemListTest, TempMovesARecordToTheEndWithAllItsFields) {
    Fill(4);
    ItemDatabase& list = Items();
    list.DataReset(1);
    // Giving an item leaves fields 2 and 13 at zero, so non-zero values here reveal a move that
    // copies only part of the record.
    list._data[2] = 7;  // some state only the store has
    list._data[13] = 99;
    list.DatabaseSave(1);
    const items::Items::Stored moved = list.itemList[1].StoredFields();
    const std::string movedText = Text(1), old2 = Text(2), old3 = Text(3);

    list.Temp(1);
    ASSERT_EQ(list.itemList.size(), 4u);
    EXPECT_EQ(list.itemList[3].key, 3);
    EXPECT_EQ(list.itemList[3].StoredFields(), moved);
    EXPECT_TRUE(list.itemTemp.empty());
    EXPECT_EQ(Record().listCount, 4);
    const Snapshot now = Snap(list.itemList);
    ReopenStore();
    // Of keys 0 to 3, key 1 went to the end: old 2 is now 1, old 3 is now 2, and the moved text
    // sits at 3. No key 4 may stay behind from the move.
    EXPECT_EQ(Text(1), old2);
    EXPECT_EQ(Text(2), old3);
    EXPECT_EQ(Text(3), movedText);
    EXPECT_EQ(Text(4), "<none>");
    EXPECT_EQ(Reloaded(), now);
}

TEST_F(ItemListTest, ShortStoredTextKeepsEarlierWorkingRecordValues) {
    store().SetString("0_item_1", "1,2,3,4,5,6,7,300,9,10,11,12,13,14,15,");
    store().SetString("0_item_2", "20,21,");
    store().SetString("0_item_3", "");
    store().SetInt("0_listcount", 4);
    store().Save();
    NewSlot();
    const auto& list = Items().itemList;
    ASSERT_EQ(list.size(), 4u);
    // The working record carries over from one key to the next during a load. The two fields of
    // "20,21," replace 1 and 2, and the other thirteen remain as key 1 left them.
    EXPECT_EQ(list[2].StoredFields(), (items::Items::Stored{20, 21, 3, 4, 5, 6, 7, 300, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(list[3].StoredFields(), list[2].StoredFields()) << "an empty text changes nothing";
    EXPECT_EQ(list[3].key, 3);
}

TEST_F(ItemListTest, TheTextAfterTheLastCommaIsIgnoredAndDamagedFieldsKeepTheirValue) {
    store().SetString("0_item_1", "5,x,7,8");
    store().SetInt("0_listcount", 2);
    store().Save();
    NewSlot();
    // Only fields closed by a comma count. 5 and 7 are taken, "x" leaves the 0 already in the
    // working record, and 8 has no comma after it.
    EXPECT_EQ(Items().itemList[1].StoredFields(), (items::Items::Stored{5, 0, 7}));
}

TEST_F(ItemListTest, UnknownCatalogueNumberIsKeptAndMovedUnchanged) {
    store().SetString("0_item_1", "0,0,0,0,0,0,0,300,0,0,0,0,0,0,0,");
    store().SetString("0_item_2", "3,0,0,0,2,1,0,1399,0,0,0,0,0,0,0,");
    store().SetInt("0_listcount", 3);
    store().Save();
    NewSlot();
    EXPECT_FALSE(Items().itemList[2].known);
    Items().DataDelete(1);
    ReopenStore();
    // The record moved from key 2 to key 1 with its text intact, although the catalogue has no
    // entry for 1399.
    EXPECT_EQ(Text(1), "3,0,0,0,2,1,0,1399,0,0,0,0,0,0,0,");
    EXPECT_EQ(Text(2), "<none>");
}

TEST_F(ItemListTest, RefusedKeysChangeNothing) {
    Fill(3);
    const Snapshot before = Snap(Items().itemList);
    const auto dump = store().Dump();
    Items().DataDelete(0);
    // The keys are 0 to 2, so 3 is the first one past the end. Key 0 is refused for being the
    // placeholder, for deleting and for moving.
    Items().DataDelete(3);
    Items().DataDelete(-1);
    Items().Temp(0);
    Items().Temp(7);
    Items().DatabaseSave(9);
    EXPECT_EQ(Snap(Items().itemList), before);
    EXPECT_EQ(store().Dump(), dump);
}

TEST_F(ItemListTest, ItemTextsAreStillWrittenWhileRecordSavesAreOff) {
    Fill(2);
    persistence::CloudSaveState::Current().dontSave = true;
    Give(300, 5);
    ReopenStore();
    // The text is found after reopening, so saving an item commits even while the record's own
    // commits are dropped.
    EXPECT_EQ(Text(2), "0,0,0,-2,0,0,0,300,0,0,0,0,5,0,0,");
    EXPECT_EQ(store().GetInt("0_listcount"), 2) << "the count is a record save, switched off";
}
