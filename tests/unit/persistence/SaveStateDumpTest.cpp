// What scripts read and set of the save through the automation state dump.
#include "SaveFixture.h"
#include "engine/automation/StateDump.h"
#include "persistence/SaveStateDump.h"

// Reads and sets the save through dotted paths such as "record.quest[3]". AddSaveSections must
// register the sections with the engine's dump service before a Build or Set can find them. Build
// collects the current values into JSON, with masked fields shown plain, while Set writes straight
// into the live record or returns false with an error text.
TEST_F(SaveTest, DumpShowsPlainRecordValuesAndStoredItemTexts) {
    auto& dump = engine.Service<engine::StateDump>();
    persistence::AddSaveSections(dump);
    persistence::Database& db = Record();
    db.SetCoin(1234);
    db.quest[3] = 2;
    // Loading first puts the placeholder at key 0, so the item saved below becomes items[1] and
    // listCount reads 2.
    Items().DatabaseLoad();
    Items().DataReset();
    Items()._data[6] = 1;
    Items()._data[7] = 300;
    Items().DatabaseSave();
    const nlohmann::json all = dump.Build();
    EXPECT_EQ(engine::LookupPath(all, "record.coin"), nlohmann::json(1234));
    EXPECT_EQ(engine::LookupPath(all, "record.quest[3]"), nlohmann::json(2));
    EXPECT_EQ(engine::LookupPath(all, "record.listCount"), nlohmann::json(2));
    EXPECT_EQ(engine::LookupPath(all, "items[1].text"), nlohmann::json("0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,"));
    EXPECT_EQ(engine::LookupPath(all, "items[1].names"), nlohmann::json("Wooden Sword"));
}

TEST_F(SaveTest, DumpSettersChangeFieldsAndRefuseWhatDoesNotFit) {
    auto& dump = engine.Service<engine::StateDump>();
    persistence::AddSaveSections(dump);
    persistence::Database& db = Record();
    std::string error;
    EXPECT_TRUE(dump.Set("record.coin", 100'000'000, error)) << error;
    EXPECT_EQ(db.Coin(), 100'000'000);
    // exp takes 64-bit values. The same 2^40 is refused for hp further down, because that field is
    // narrower.
    EXPECT_TRUE(dump.Set("record.exp", std::int64_t{1} << 40, error)) << error;
    EXPECT_EQ(db.Exp(), std::int64_t{1} << 40);
    EXPECT_TRUE(dump.Set("record.bossRaid[9]", 1, error)) << error;
    EXPECT_EQ(db.bossRaid[9], 1);
    EXPECT_TRUE(dump.Set("record.uid", "abc", error)) << error;
    EXPECT_EQ(db.uid, "abc");
    // The refusals cover an index one past the end (9 was the last accepted), a number too large
    // for its field, a number for a text field, an unknown name, an index that is no number, and
    // text for a number field.
    for (auto [path, value] : std::vector<std::pair<const char*, nlohmann::json>>{{"record.bossRaid[10]", 1},
                                                                                  {"record.hp", std::int64_t{1} << 40},
                                                                                  {"record.uid", 5},
                                                                                  {"record.nothing", 1},
                                                                                  {"record.quest[x]", 1},
                                                                                  {"record.map", "x"}}) {
        EXPECT_FALSE(dump.Set(path, value, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    EXPECT_EQ(db.Coin(), 100'000'000) << "refused sets change nothing";
}
