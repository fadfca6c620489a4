// The services of a run on real files in a temporary folder, driven by the real engine
// loop: document completions reach the frame thread, the analytics file gets the level-up
// events, and a level-up writes the progress log. Without services a level-up still works.
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "../persistence/SaveFixture.h"
#include "online/Account.h"
#include "online/AccountIdFile.h"
#include "online/Services.h"
#include "platform/Analytics.h"
#include "platform/DocumentDatabase.h"
#include "player/Player.h"

namespace {

using nlohmann::json;

class ServicesTest : public SaveTest {
protected:
    void Install() { online::InstallServices(engine, dir); }
    platform::DocumentDatabase& Docs() { return *online::Services::Documents(); }
    const std::string& Uid() { return online::Services::CurrentAccount()->userId; }

    /// Waits for the document worker, then runs one frame, whose start hook hands over
    /// every finished completion.
    void Settle() {
        Docs().WaitIdle();
        engine.Step();
    }
    /// Reads one document through the client, completion on the frame thread.
    platform::DocumentSnapshot Read(const std::string& path) {
        platform::DocumentSnapshot got;
        Docs().Get(path, [&](const platform::DocumentSnapshot& s) { got = s; });
        Settle();
        return got;
    }
    /// A level 1 character one step from level 2, with a worn Wooden Sword in its items.
    player::Player& ReadyToLevel() {
        persistence::Database& db = Record();
        db.DataLoad(0);
        Items().DatabaseLoad();
        Items().DataReset();
        Items()._data[6] = 1;
        Items()._data[7] = 300;
        Items().DatabaseSave();
        db.SetLv(1);
        db.SetHp(10);
        db.SetExp(4);
        db.SetCash(12);
        db.SetCoin(3400);
        db.SetDice(5);
        db.map = 108;
        return *engine::GameObject::Create("Player")->AddComponent<player::Player>();
    }
    std::vector<json> EventLines() {
        online::Services::Analytics()->Flush();
        std::ifstream in(dir / "analytics" / "events.jsonl");
        std::vector<json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
};

TEST_F(ServicesTest, CompletionsRunOnTheFrameThreadAtTheNextFrame) {
    Install();
    bool done = false;
    Docs().Set("cloud/x", json{{"a", 1}}, [&](const platform::DocumentResult& r) { done = r.ok; });
    Docs().WaitIdle();
    EXPECT_FALSE(done);  // finished on the worker, not yet handed over
    engine.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(Read("cloud/x").fields, (json{{"a", 1}}));
}

TEST_F(ServicesTest, AnUnusableStoreAnswersWithAFailure) {
    // A folder where the store file should be.
    std::filesystem::create_directories(dir / "documents.db");
    Install();
    auto got = Read("cloud/x");
    EXPECT_FALSE(got.ok);
    EXPECT_FALSE(got.error.empty());
}

TEST_F(ServicesTest, TheLocalAccountIdIsPrivateAndStable) {
    Install();
    const std::string first = Uid();
    EXPECT_TRUE(online::AccountIdFile::Valid(first)) << first;
    struct stat st {};
    ASSERT_EQ(::stat((dir / online::AccountIdFile::kFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(online::AccountIdFile::LoadOrCreate(dir), first);
    EXPECT_NE(online::AccountIdFile::MakeId(), first);
}

// A damaged id file is never replaced without a word: an id still legible in it is kept,
// otherwise the file is set aside (each under its own name) and the caller is told.
TEST_F(ServicesTest, ADamagedAccountIdFileIsReportedAndKept) {
    const std::filesystem::path file = dir / online::AccountIdFile::kFileName;
    std::filesystem::create_directories(dir);
    const std::string id = online::AccountIdFile::MakeId();
    const auto setAside = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("account.damaged-")) names.push_back(entry.path());
        return names;
    };
    struct Case {
        const char* name;
        std::string text;
        bool keepsId;
    };
    const Case cases[] = {
        {"padded and with stray bytes", "\xef\xbb\xbf  " + id + "\r\n\x01", true},
        {"cut short", id.substr(0, 20), false},
        {"another text", "../../etc\n", false},
    };
    std::size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text; }
        std::string problem;
        const std::string loaded = online::AccountIdFile::LoadOrCreate(dir, &problem);
        EXPECT_TRUE(online::AccountIdFile::Valid(loaded)) << loaded;
        EXPECT_EQ(loaded == id, c.keepsId);
        EXPECT_NE(problem.find("was damaged; it was kept as"), std::string::npos) << problem;
        EXPECT_EQ(setAside().size(), ++kept) << "each damaged file keeps its own name";
        EXPECT_EQ(online::AccountIdFile::LoadOrCreate(dir, &problem), loaded) << "the file is whole again";
    }
}

TEST_F(ServicesTest, EachLevelUpLogsOneAnalyticsLine) {
    Install();
    ReadyToLevel();
    engine.Step();  // level 2
    Record().SetExp(9);
    engine.Step();  // level 3
    engine.Step();  // no level-up
    const auto lines = EventLines();
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i]["event"], "level_up");
        EXPECT_EQ(lines[i]["params"], (json{{"character", 0}, {"level", 2 + i}}));
    }
}

TEST_F(ServicesTest, ALevelUpWritesTheProgressLog) {
    Install();
    player::Player& p = ReadyToLevel();
    const std::int32_t attackBefore = 3;  // level 1 with the Wooden Sword
    engine.Step();
    ASSERT_EQ(Record().Lv(), 2);
    Settle();

    auto account = Read("userlogs/" + Uid());
    ASSERT_TRUE(account.exists);
    EXPECT_EQ(account.fields, (json{{"uid", Uid()}}));
    EXPECT_EQ(Record().log, "log");

    auto level = Read("userlogs/" + Uid() + "/slot_0/002");
    ASSERT_TRUE(level.exists);
    json f = level.fields;
    EXPECT_TRUE(platform::DocumentDatabase::IsTimestamp(f["date"]));
    f.erase("date");
    EXPECT_EQ(f, (json{{"cash", 12},
                       {"coin", 3400},
                       {"dice", 5},
                       {"map", 108},
                       {"level", 2},
                       {"attack", attackBefore},
                       {"equip", {{"equip3", "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,"}}}}));
    EXPECT_GT(p.attack, attackBefore);  // the new level's attack comes after the log

    // `log` was saved account-wide and committed.
    ReopenStore();
    EXPECT_EQ(store().GetString("log"), "log");

    // With `log` set, the next level writes only its own document.
    Docs().Delete("userlogs/" + Uid());
    Settle();
    Record().SetExp(9);
    engine.Step();
    Settle();
    EXPECT_FALSE(Read("userlogs/" + Uid()).exists);
    EXPECT_EQ(Read("userlogs/" + Uid() + "/slot_0/003").fields["level"], 3);
}

TEST_F(ServicesTest, WithoutServicesALevelUpStillWorks) {
    ReadyToLevel();
    engine.Step();
    engine.Step();
    EXPECT_EQ(Record().Lv(), 2);
    EXPECT_EQ(Record().log, "");
    EXPECT_EQ(online::Services::Documents(), nullptr);
    EXPECT_EQ(online::Services::Analytics(), nullptr);
}

}  // namespace
