// The cloud copy against a real services host on loopback, over both backends: a save on one
// data folder and a load on another under the same account give equal stores; the local store
// is erased only after the copy read back whole; a copy with a bad field changes nothing and
// stays on the host; the copy kept before a load puts the old save back. Without a host: the
// document's fields from the store (a slot whose flag is 0, a slot without items) and a load
// killed between its commit and the document's deletion.
#include "ChainFixture.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/TimeStops.h"
#include "online/Account.h"
#include "online/CloudDocument.h"
#include "online/CloudSystem.h"
#include "online/HostConnection.h"
#include "persistence/CloudSaveState.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"

namespace {

using chaintest::ChainTest;
using chaintest::Game;
using hosttest::kPassword;
using nlohmann::json;
using online::CloudDocument;
using online::CloudSystem;

// A character of slot 0 written straight into a store: some of everything the copy carries.
void WriteCharacter(platform::PreferenceStore& store) {
    store.SetInt("characterslot_0", 1);
    store.SetInt("characterslot_1", 0);
    store.SetInt("cash", 1234);
    store.SetInt("coin", 98765);
    store.SetInt("dice", 7);
    store.SetString("cloudtime", "2025-03-01 10:00:00");
    store.SetString("log", "log");
    store.SetInt("0_lv", 57);
    store.SetString("0_exp", "123456789012");
    store.SetInt("0_map", 305);
    store.SetInt("0_quest_9", 4);
    store.SetInt("0_dailyreward_27", 1);
    store.SetInt("0_slotcount_3", 300);
    store.SetString("0_logintime", "2025-03-01 09:00:00");
    store.SetInt("0_listcount", 3);
    store.SetString(persistence::ItemDatabase::ItemKey(0, 0), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,");
    store.SetString(persistence::ItemDatabase::ItemKey(0, 1), "1,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
    store.SetString(persistence::ItemDatabase::ItemKey(0, 2), "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,");
    // Slot 1 holds no character, whatever keys it has left behind.
    store.SetInt("1_lv", 99);
    store.Save();
}

// The stored keys of a store, with the keys the copy does not carry left out.
std::map<std::string, platform::PreferenceValue> Carried(platform::PreferenceStore& store) {
    std::map<std::string, platform::PreferenceValue> out;
    for (auto& [key, value] : store.Dump())
        if (key.rfind("1_", 0) != 0 && key.find("achievements") == std::string::npos) out.emplace(key, value);
    return out;
}

class CloudCopyTest : public ChainTest {
protected:
    /// A game on `folder` signed in as `name` (made on the first call), at TOUCH TO START.
    Game& SignedIn(const std::filesystem::path& folder, const std::string& name, bool create) {
        game.reset();
        game = std::make_unique<Game>(folder, url);
        game->Title();
        EXPECT_TRUE(game->SignInThroughThePanel(name, kPassword, create));
        EXPECT_TRUE(game->ReachStart()) << game->Chain().dump();
        return *game;
    }
    json Cloud() { return game->Dump()["cloud"]; }
    bool HandledMessage(const std::string& message) {
        return game->RunUntil([&] { return Cloud().value("message", "") == message; });
    }
    /// Reads the account's copy on the host through the game's own connection.
    platform::DocumentSnapshot HostCopy() {
        platform::DocumentSnapshot out;
        online::Services::Documents()->Get("cloud/" + online::Services::CurrentAccount()->userId,
                                           [&](const platform::DocumentSnapshot& s) { out = s; });
        online::Services::Documents()->WaitIdle();
        online::Services::Documents()->RunCompletions();
        return out;
    }
    void PutHostCopy(const json& document) {
        online::Services::Documents()->Set("cloud/" + online::Services::CurrentAccount()->userId, document);
        online::Services::Documents()->WaitIdle();
        online::Services::Documents()->RunCompletions();
    }

    std::filesystem::path second = SaveOnDisk::MakeTempDir("quorvale-cloud");
    void TearDown() override {
        ChainTest::TearDown();
        std::error_code ignored;
        std::filesystem::remove_all(second, ignored);
    }
};

TEST_P(CloudCopyTest, ACharacterMovesToAnotherFolderWithNothingLost) {
    Game& first = SignedIn(dir, "Ayla", true);
    WriteCharacter(*persistence::Prefs::Store());
    const auto before = Carried(*persistence::Prefs::Store());
    CloudSystem* cloud = CloudSystem::Instance();
    ASSERT_NE(cloud, nullptr);
    cloud->DataSave();
    ASSERT_TRUE(HandledMessage("Cloud Save Success\nPlease run the game on another device")) << Cloud().dump();
    EXPECT_EQ(Cloud()["button"], 3);
    // Erased only after the copy read back whole; nothing is written any more, time stands.
    EXPECT_TRUE(persistence::Prefs::Store()->Dump().empty());
    EXPECT_TRUE(persistence::CloudSaveState::SavesOff());
    EXPECT_EQ(first.engine->timeStops().Count("cloudSave"), 1);
    const platform::DocumentSnapshot copy = HostCopy();
    ASSERT_TRUE(copy.exists);
    EXPECT_FALSE(copy.fields.contains("slot_1")) << "a slot whose flag is 0 is not written";
    EXPECT_EQ(copy.fields["slot_0"]["items_2"], "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,");

    // The same account on another folder finds the copy, applies it and deletes it.
    Game& other = SignedIn(second, "Ayla", false);
    ASSERT_TRUE(HandledMessage("Cloud Load Success")) << Cloud().dump();
    EXPECT_EQ(Carried(*persistence::Prefs::Store()), before);
    EXPECT_FALSE(HostCopy().exists);
    EXPECT_TRUE(Cloud()["copyBeforeLoad"]);
    EXPECT_EQ(other.Dump()["record"]["cash"], 1234);
}

TEST_P(CloudCopyTest, ACopyWithABadFieldChangesNothingAndStaysOnTheHost) {
    SignedIn(dir, "Bram", true);
    WriteCharacter(*persistence::Prefs::Store());
    const auto before = persistence::Prefs::Store()->Dump();
    json document = CloudDocument::Build(*persistence::Prefs::Store());
    document["cash"] = 99999;
    document["slot_0"]["lv"] = "fifty";
    PutHostCopy(document);
    CloudSystem::Instance()->DataLoad();
    ASSERT_TRUE(HandledMessage("Cloud Load Failure")) << Cloud().dump();
    EXPECT_NE(Cloud()["detail"].get<std::string>().find("slot_0.lv"), std::string::npos) << Cloud().dump();
    EXPECT_EQ(persistence::Prefs::Store()->Dump(), before);
    EXPECT_TRUE(HostCopy().exists);
    EXPECT_FALSE(Cloud()["copyBeforeLoad"]);
}

TEST_P(CloudCopyTest, TheSaveFromBeforeALoadCanBePutBack) {
    SignedIn(dir, "Cleo", true);
    WriteCharacter(*persistence::Prefs::Store());
    const auto before = persistence::Prefs::Store()->Dump();
    json document = CloudDocument::Build(*persistence::Prefs::Store());
    document["slot_0"]["lv"] = 3;
    document["coin"] = 5;
    PutHostCopy(document);
    CloudSystem::Instance()->DataLoad();
    ASSERT_TRUE(HandledMessage("Cloud Load Success")) << Cloud().dump();
    EXPECT_EQ(persistence::Prefs::Store()->GetInt("0_lv"), 3);
    ASSERT_TRUE(CloudSystem::HasCopyBeforeLoad());
    std::string problem;
    ASSERT_TRUE(CloudSystem::RestoreCopyBeforeLoad(&problem)) << problem;
    EXPECT_EQ(persistence::Prefs::Store()->Dump(), before);
    EXPECT_FALSE(CloudSystem::HasCopyBeforeLoad());
    EXPECT_TRUE(persistence::CloudSaveState::SavesOff());
}

INSTANTIATE_TEST_SUITE_P(Backends, CloudCopyTest,
                         ::testing::Values(hosttest::Backend::Sqlite, hosttest::Backend::Postgres),
                         hosttest::BackendName);

// --- the document without a host ----------------------------------------------------------

struct CloudStore : ::testing::Test {
    engine::Engine engine{engine::EngineOptions{}};
    SaveOnDisk save{"quorvale-cloud-doc"};
    void SetUp() override { save.Open(); }
    platform::PreferenceStore& store() { return *persistence::Prefs::Store(); }
};

TEST_F(CloudStore, TheDocumentHoldsWhatTheStoreHolds) {
    WriteCharacter(store());
    store().SetInt("0_listcount", 0);
    const json doc = CloudDocument::Build(store());
    EXPECT_TRUE(platform::DocumentDatabase::IsServerTimestamp(doc["timestamp"]));
    EXPECT_EQ(doc["cash"], 1234);
    EXPECT_TRUE(doc["banned"].is_null()) << "a key the store lacks travels as null and writes nothing";
    EXPECT_FALSE(doc.contains("slot_1"));
    EXPECT_EQ(doc["slot_0"]["exp"], "123456789012");
    EXPECT_EQ(doc["slot_0"]["listcount"], 0);
    for (const auto& [name, value] : doc["slot_0"].items()) EXPECT_NE(name.rfind("items_", 0), 0u) << name;
    EXPECT_EQ(doc["slot_0"].size(), 4u + 1 + 10 + 10 + 1 + 28 + 10 + 3 + 4 + 1 + 9 + 3 + 6 + 1 + 1);
}

TEST_F(CloudStore, FieldsThatCannotBeAppliedRefuseTheWholeDocument) {
    WriteCharacter(store());
    const json good = CloudDocument::Build(store());
    ASSERT_TRUE(CloudDocument::Apply(good, store()).ok());
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"int as words", [](json& d) { d["coin"] = "lots"; }, "coin"},
        {"int too large", [](json& d) { d["cash"] = 4294967296LL; }, "cash"},
        {"fraction", [](json& d) { d["dice"] = 1.5; }, "dice"},
        {"text as a number", [](json& d) { d["uid"] = 12; }, "uid"},
        {"slot not a map", [](json& d) { d["slot_0"] = "all of it"; }, "slot_0"},
        {"bad count", [](json& d) { d["slot_0"]["listcount"] = 0; }, "listcount"},
        {"bad item", [](json& d) { d["slot_0"]["items_1"] = "1,2,3"; }, "items_1"},
        {"missing item", [](json& d) { d["slot_0"].erase("items_2"); }, "items_2"},
    };
    for (const Case& c : cases) {
        json doc = good;
        c.spoil(doc);
        const CloudDocument::Plan plan = CloudDocument::Apply(doc, store());
        EXPECT_FALSE(plan.ok()) << c.what;
        EXPECT_TRUE(plan.writes.empty()) << c.what;
        EXPECT_NE(plan.problem.find(c.field), std::string::npos) << c.what << ": " << plan.problem;
    }
    // Ints as decimal texts, nulls, unknown fields and items past the count are fine.
    json lenient = good;
    lenient["coin"] = "42";
    lenient["adtime"] = nullptr;
    lenient["somethingNew"] = json::array();
    lenient["slot_0"]["items_7"] = "garbage";
    const CloudDocument::Plan plan = CloudDocument::Apply(lenient, store());
    ASSERT_TRUE(plan.ok()) << plan.problem;
    CloudDocument::WriteInto(plan, store());
    EXPECT_EQ(store().GetInt("coin"), 42);
}

// A load killed (SIGKILL) right after its commit, before the document would be deleted:
// the store holds the whole copy, so applying the copy again at the next start loses nothing.
TEST_F(CloudStore, ALoadKilledAfterItsCommitKeepsTheWholeCopy) {
    WriteCharacter(store());
    json doc = CloudDocument::Build(store());
    doc["slot_0"]["lv"] = 120;
    doc["coin"] = 31;
    const std::filesystem::path folder = save.dir();
    persistence::Prefs::Install(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto opened = platform::PreferenceStore::Open(folder);
        if (!opened.store) ::_exit(3);
        const CloudDocument::Plan plan = CloudDocument::Apply(doc, *opened.store);
        {
            platform::PreferenceStore::AtomicGroup group(*opened.store);
            CloudDocument::WriteInto(plan, *opened.store);
            opened.store->Save();
        }
        ::raise(SIGKILL);
        ::_exit(4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    save.Open();
    EXPECT_EQ(store().GetInt("0_lv"), 120);
    EXPECT_EQ(store().GetInt("coin"), 31);
    EXPECT_EQ(store().GetString(persistence::ItemDatabase::ItemKey(0, 2)), "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,");
    // The copy left on the host applies again to the same data.
    const CloudDocument::Plan again = CloudDocument::Apply(doc, store());
    ASSERT_TRUE(again.ok());
    const auto before = store().Dump();
    CloudDocument::WriteInto(again, store());
    store().Save();
    EXPECT_EQ(store().Dump(), before);
}

}  // namespace
