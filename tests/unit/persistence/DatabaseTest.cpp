// The character record: key forms, loads of a fresh store, the save guard and the
// development reset, all against a real store file.
#include <limits>

#include "SaveFixture.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "persistence/CloudSaveState.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/MaxCount.h"
#include "persistence/PersistenceSetup.h"
#include "persistence/SaveKeys.h"

using persistence::Database;
using persistence::ItemDatabase;

// Drives the record through the shared fixture: values are written with the save calls, the store
// is closed and reopened, and the result is read back either as raw keys or through a record's
// load. Account-wide saves use a bare lower-case key, slot saves put the current slot number in
// front, and array saves append the index. Nothing counts as saved until DataSaving commits, so
// reopening separates committed values from pending ones. The last tests cover what happens around
// the record: the switch that drops saves, the wipe at creation, and scene changes.
TEST_F(SaveTest, SaveOperationsWriteTheKeyFormsOfTheSchema) {
    Database& db = Record();
    db.DataSave("characterSlot", 1, 1);
    db.DataSave("Cash", 12);
    db.DataSave("adTime", std::string("2024-01-02 03:04:05"));
    db.DataSaveSlot("SlotCount_2", 40);
    db.DataSaveSlot("quest", 3, -7);
    db.DataSaveSlot("loginTime", std::string("t"));
    // The slot is read at each save call, so the earlier saves went to slot 0 and the next two get
    // the prefix 1: "Lv" becomes "1_lv" and "bossRaid" with index 9 becomes "1_bossraid_9".
    db.slot = 1;
    db.DataSaveSlot("Lv", 300);
    db.DataSaveSlot("bossRaid", 9, 1);
    db.DataSaving();
    ReopenStore();
    struct Case {
        const char* key;
        int value;
    };
    for (const Case& c : {Case{"characterslot_1", 1}, Case{"cash", 12}, Case{"0_slotcount_2", 40},
                          Case{"0_quest_3", -7}, Case{"1_lv", 300}, Case{"1_bossraid_9", 1}}) {
        EXPECT_TRUE(store().HasKey(c.key)) << c.key;
        // The fallback 12345 equals none of the expected values, so a missing key or one of
        // another type cannot pass as a match.
        EXPECT_EQ(store().GetInt(c.key, 12345), c.value) << c.key;
    }
    EXPECT_EQ(store().GetString("adtime"), "2024-01-02 03:04:05");
    EXPECT_EQ(store().GetString("0_logintime"), "t");
}

TEST_F(SaveTest, SavedFieldsLoadBackIntoTheirFields) {
    Database& db = Record();
    db.DataSave("characterSlot", 1, 1);
    db.DataSave("Coin", 777);
    db.DataSave("Dice", 3);
    db.DataSave("uid", std::string("u-1"));
    db.DataSaveSlot("SlotCount_2", 40);
    db.DataSaveSlot("achievements", 9, 5);
    db.DataSaveSlot("dailyReward", 27, 1);
    db.DataSaveSlot("listCount", 4);
    db.DataSaving();
    ReopenStore();
    // Loading into a second record proves that the values come from the store, since the first
    // record's fields could still hold them in memory.
    Database& fresh = *engine::GameObject::Create("Other")->AddComponent<Database>();
    fresh.DataLoad();
    fresh.DataLoad(0);
    EXPECT_TRUE(fresh.loaded);
    EXPECT_EQ(fresh.characterSlot[1], 1);
    EXPECT_EQ(fresh.characterSlot[0], 0);
    EXPECT_EQ(fresh.Coin(), 777);
    EXPECT_EQ(fresh.Dice(), 3);
    EXPECT_EQ(fresh.uid, "u-1");
    EXPECT_EQ(fresh.SlotCount_2(), 40);
    EXPECT_EQ(fresh.achievements[9], 5);
    EXPECT_EQ(fresh.dailyReward[27], 1);
    EXPECT_EQ(fresh.listCount, 4);
}

TEST_F(SaveTest, ExperienceAboveInt32SurvivesAsDecimalText) {
    Database& db = Record();
    // 2147483648 + 12345 = 2147495993, which is above the int32 maximum of 2147483647. The store's
    // integers are 32 bits wide, so the value is saved as text.
    const std::int64_t big = (std::int64_t{1} << 31) + 12'345;
    db.SetExp(big);
    db.DataSaveSlot("Exp", persistence::SaveKeys::Decimal(db.Exp()));
    db.DataSaving();
    ReopenStore();
    EXPECT_EQ(store().GetString("0_exp"), "2147495993");
    // Clearing the field first means that only the load can bring the large value back.
    db.SetExp(0);
    db.DataLoad(0);
    EXPECT_EQ(db.Exp(), big);
}

TEST_F(SaveTest, DamagedExperienceReadsAsZero) {
    store().SetString("0_exp", "12x");
    Database& db = Record();
    // A non-zero start shows that the load overwrites the field: "12x" gives 0, neither the
    // leading 12 nor the old 5.
    db.SetExp(5);
    db.DataLoad(0);
    EXPECT_EQ(db.Exp(), 0);
}

TEST_F(SaveTest, FreshStoreLoadsDefaults) {
    Database& db = Record();
    db.DataLoad();
    db.DataLoad(0);
    // The count starts at 1, not 0, because the item list holds its placeholder at key 0 even in a
    // new slot.
    EXPECT_EQ(db.listCount, 1);
    EXPECT_EQ(db.Cash(), 0);
    EXPECT_EQ(db.Coin(), 0);
    EXPECT_EQ(db.Dice(), 0);
    EXPECT_EQ(db.Lv(), 0);
    EXPECT_EQ(db.Hp(), 0);
    EXPECT_EQ(db.Mp(), 0);
    EXPECT_EQ(db.Exp(), 0);
    EXPECT_EQ(db.SlotCount_0() + db.SlotCount_1() + db.SlotCount_2() + db.SlotCount_3(), 0);
    EXPECT_EQ(db.map, 0);
    for (int v : db.quest) EXPECT_EQ(v, 0);
    for (int v : db.dailyReward) EXPECT_EQ(v, 0);
    for (int v : db.button) EXPECT_EQ(v, 0);
    EXPECT_EQ(db.expShield, 0);
    EXPECT_EQ(db.loginTime, "");
    EXPECT_EQ(db.banned, "");
    EXPECT_EQ(db.log, "");
    EXPECT_TRUE(store().Dump().empty()) << "loading writes nothing";
}

TEST_F(SaveTest, SavesAndCommitsAreDroppedWhileDontSaveIsSet) {
    Database& db = Record();
    // This committed 9 is the baseline. Later saves of the same key must leave it alone, both in
    // the open store and after reopening.
    db.DataSaveSlot("Hp", 9);
    db.DataSaving();
    persistence::CloudSaveState::Current().dontSave = true;
    db.SetHp(5);
    db.DataSaveSlot("Hp", db.Hp());
    db.DataSave("Coin", 100);
    db.DataSave("uid", std::string("x"));
    db.DataSave("characterSlot", 0, 1);
    db.DataSaveSlot("quest", 0, 1);
    db.DataSaveSlot("loginTime", std::string("x"));
    db.DataSaving();
    EXPECT_EQ(db.Hp(), 5) << "the field keeps its new value in memory";
    // The store also shows writes that are still pending, so reading 9 here means the save of 5
    // was dropped before it reached the store, not merely left uncommitted.
    EXPECT_EQ(store().GetInt("0_hp"), 9);
    ReopenStore();
    EXPECT_EQ(store().GetInt("0_hp"), 9);
    EXPECT_EQ(store().Dump().size(), 1u);
}

TEST_F(SaveTest, DevelopmentResetWipesTheStoreOnlyInDevelopmentMode) {
    store().SetInt("cash", 5);
    store().Save();
    // The order matters: the pass with development mode off must leave "cash" in place, so that
    // the second pass still has something to wipe.
    for (bool dev : {false, true}) {
        persistence::DevelopmentMode::Set(dev);
        engine::GameObject* go = engine::GameObject::Create("Database");
        // An inactive object puts off Awake, which gives the test time to set reset before Awake
        // looks at it.
        go->SetActive(false);
        go->AddComponent<Database>()->reset = true;
        go->SetActive(true);  // created: Awake runs now
        ReopenStore();
        EXPECT_EQ(store().HasKey("cash"), !dev) << "development mode " << dev;
    }
}

TEST_F(SaveTest, RecordAndItemListSurviveSceneChanges) {
    engine.scenes().Register("Map", [](engine::Scene&) {});
    Database& db = Record();
    db.SetLv(7);
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Map"));
    // A full frame runs after the scene change, so the record has to outlive the frame that
    // follows the load as well as the load itself.
    engine.Step();
    Database* after = Database::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after, &db);
    EXPECT_EQ(after->Lv(), 7);
    EXPECT_NE(persistence::ItemDatabase::Instance(), nullptr);
}

TEST_F(SaveTest, TheRecordObjectIsBuiltFromContentWithItsSwitches) {
    persistence::RegisterPersistence(engine);
    // The mode has to be set before the object is built, because the wipe happens during creation
    // and would be skipped with the mode off.
    persistence::DevelopmentMode::Set(true);
    store().SetInt("cash", 5);
    store().Save();
    const nlohmann::json object = nlohmann::json::parse(R"({"name": "Database", "components": [
        {"type": "Database", "reset": true, "testDB": false, "reviewTest": true, "adTest": true, "authTest": false},
        {"type": "MaxCount"}, {"type": "ItemDatabase"}]})");
    engine::ContentErrors errors;
    engine::GameObject* go =
        engine::SceneLoader::BuildObject(engine::ContentReader(object, "test", "", errors), nullptr, errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines().front());
    ASSERT_NE(go->GetComponent<Database>(), nullptr);
    EXPECT_TRUE(go->GetComponent<Database>()->reviewTest);
    EXPECT_TRUE(go->GetComponent<Database>()->adTest);
    ASSERT_NE(go->GetComponent<persistence::MaxCount>(), nullptr);
    ASSERT_NE(go->GetComponent<ItemDatabase>(), nullptr);
    EXPECT_EQ(go->GetComponent<ItemDatabase>()->itemDB.size(), 107u) << "the catalogue is built at creation";
    EXPECT_FALSE(store().HasKey("cash")) << "reset read from the scene wiped the store in development mode";
}
