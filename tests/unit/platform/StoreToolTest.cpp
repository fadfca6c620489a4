// The support tool, run as a player's helpdesk would run it: its output lines, its exit codes,
// and that it leaves the save exactly as it found it.
#include "RunProgram.h"
#include "StoreTestSupport.h"
#include "persistence/SaveSummary.h"

namespace store_test {
namespace {

using run_program::Quoted;

// SetUp's check and RunTool both go through here, so the file tested for existence is the one that
// gets run.
fs::path ToolPath() { return run_program::Program("app/quorvale-store"); }

// The arguments travel as one string, so a caller has to quote any path it puts in, as DataArg
// does.
run_program::Run RunTool(const std::string& args) { return run_program::RunProgram(ToolPath(), args); }

class StoreTool : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so a build without the tool
        // reports these tests as skipped, not failed.
        if (!fs::exists(ToolPath())) GTEST_SKIP() << "quorvale-store is not built at " << ToolPath();
    }
    // TempDir names this folder but does not create it; it is absent until a test opens a store
    // there.
    std::string DataArg() const { return "--data-dir " + Quoted(dir.data().string()); }
    TempDir dir;
};

TEST_F(StoreTool, DumpPrintsEveryKeySortedAsKeyTypeValue) {
    {
        // The inner block closes the store before the tool opens the same files. The keys go in
        // unsorted, so the order of the expected lines has to come from the dump.
        auto store = OpenOk(dir.data());
        store->SetInt("cash", 120);
        store->SetInt("0_lv", 7);
        store->SetFloat("levellist_0", 0.1f);
        // 3000000000 is above 2147483647, the largest 32-bit signed int; as text it must come out
        // digit for digit.
        store->SetString("0_exp", "3000000000");
        // A raw tab or newline would break the layout of one line per key with tab-separated
        // columns, so the dump has to print them as backslash escapes.
        store->SetString("note", "tab\there\nline");
        store->Save();
    }
    // ReadFileBytes gives an empty vector for a missing file, so a first backup that appeared only
    // during the dump would also make the two reads differ.
    const auto before = ReadFileBytes(dir.data() / "backups" / "prefs.1.db");
    const auto run = RunTool(DataArg() + " dump");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "0_exp\tstring\t3000000000\n"
              "0_lv\tint\t7\n"
              "cash\tint\t120\n"
              "levellist_0\tfloat\t0.1\n"
              "note\tstring\ttab\\there\\nline\n");
    // Read-only: no new backup generation, no second one at all.
    EXPECT_EQ(ReadFileBytes(dir.data() / "backups" / "prefs.1.db"), before);
    EXPECT_FALSE(fs::exists(dir.data() / "backups" / "prefs.2.db"));
}

TEST_F(StoreTool, GetPrintsOneValueOrExitsOneWhenMissing) {
    {
        auto store = OpenOk(dir.data());
        // The float nearest to 1/3 is about 0.333333343. Seven digits, 0.3333333, would read back
        // as the float just below it, so the expected text needs eight.
        store->SetFloat("speed", 1.0f / 3.0f);
        store->Save();
    }
    const auto found = RunTool(DataArg() + " get speed");
    EXPECT_EQ(found.exitCode, 0);
    EXPECT_EQ(found.out, "0.33333334\n");
    const auto missing = RunTool(DataArg() + " get nothing_here");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

TEST_F(StoreTool, MissingOrDamagedStoreExitsTwo) {
    // This run comes before any store is opened, so it also shows that a dump of an absent folder
    // does not create it.
    EXPECT_EQ(RunTool(DataArg() + " dump").exitCode, 2);
    EXPECT_FALSE(fs::exists(dir.data()));
    // The returned store is a temporary destroyed at the end of this statement, so it is closed
    // before its file is overwritten.
    OpenOk(dir.data());
    WriteFileBytes(dir.store(), std::vector<unsigned char>(4096, 0x11));
    EXPECT_EQ(RunTool(DataArg() + " dump").exitCode, 2);
    EXPECT_EQ(RunTool(DataArg() + " get cash").exitCode, 2);
}

TEST_F(StoreTool, RestorePutsTheNewestGoodCopyInPlaceOnlyForADamagedSave) {
    for (int gen = 1; gen <= 2; ++gen) {
        auto store = OpenOk(dir.data());
        store->SetInt("gen", gen);
        // The 300 rows make the file big enough to have a whole page 2 to overwrite and more pages
        // after it.
        for (int i = 1; i <= 300; ++i) store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,0,300,");
        store->Save();
    }
    const auto healthy = ReadFileBytes(dir.store());
    EXPECT_EQ(RunTool(DataArg() + " restore").exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.store()), healthy) << "a healthy save is never replaced";

    // Page 2, the root of the key table, torn as a bad disk write would leave it.
    auto bytes = ReadFileBytes(dir.store());
    ASSERT_GE(bytes.size(), 3u * 4096u);
    // Pages count from 1, so page 2 is bytes 4096 to 8191. Page 1 keeps its SQLite header, and the
    // file still looks like a database from its first bytes.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, 0x5a);
    WriteFileBytes(dir.store(), bytes);
    EXPECT_EQ(RunTool(DataArg() + " get gen").exitCode, 2);
    const auto run = RunTool(DataArg() + " restore");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("restored"), std::string::npos) << run.out;
    const auto after = RunTool(DataArg() + " get gen");
    EXPECT_EQ(after.exitCode, 0);
    // The newest backup was taken when the second session opened, holding the first's save.
    EXPECT_EQ(after.out, "1\n");
}

// A save with a level-2 character, opened twice so that its backups hold it.
void SaveWithACharacter(const fs::path& data) {
    PreferenceStore::OpenOptions options;
    options.holdsProgress = persistence::SaveSummary::HoldsProgress;
    {
        auto store = OpenOk(data, options);
        store->SetInt("characterslot_0", 1);
        store->SetInt("0_lv", 2);
        store->Save();
        store->BackUpNewProgress();
    }
    // The first store has left its scope by now, so this is a real second session on the saved
    // file.
    auto store = OpenOk(data, options);
    store->SetInt("coin", 10);
    store->Save();
}

TEST_F(StoreTool, RestoreCoversADeletedOrEmptiedSave) {
    for (const bool deleted : {true, false}) {
        SCOPED_TRACE(deleted ? "deleted" : "emptied");
        TempDir fresh;
        SaveWithACharacter(fresh.data());
        // SQLite takes a zero-length file for a valid empty database, so the emptied save raises
        // no error by itself and has to be recognised as a loss, just like the deleted one.
        if (deleted) fs::remove(fresh.store());
        else WriteFileBytes(fresh.store(), {});
        const std::string data = "--data-dir " + Quoted(fresh.data().string());
        const auto refused = RunTool(data + " get 0_lv");
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_NE(refused.err.find("no new save was made"), std::string::npos) << refused.err;
        EXPECT_NE(refused.err.find("1 character (Lv 2)"), std::string::npos) << "the copies are named: " << refused.err;

        const auto run = RunTool(data + " restore");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("restored " + Backup(fresh.data(), 1).string()), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("1 character (Lv 2)"), std::string::npos) << run.out;
        EXPECT_EQ(RunTool(data + " get 0_lv").out, "2\n");
    }
}

TEST_F(StoreTool, ADamagedKeyIsReportedAsSuchNeverAsNotStored) {
    SaveWithACharacter(dir.data());
    const fs::path key = dir.data() / PreferenceStore::kKeyFileName;
    auto bytes = ReadFileBytes(key);
    // One flipped bit leaves the length of the key file unchanged, so only a check of its contents
    // can notice.
    bytes[40] ^= 0x01;
    WriteFileBytes(key, bytes);
    for (const char* command : {" get 0_lv", " dump"}) {
        SCOPED_TRACE(command);
        const auto run = RunTool(DataArg() + command);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("fails its own check (it is damaged)"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("not stored"), std::string::npos) << run.err;
    }
    const auto restored = RunTool(DataArg() + " restore");
    EXPECT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_NE(restored.out.find("restored the key file"), std::string::npos) << restored.out;
    // Reading the old level again shows that the restored key is the one the values were written
    // with.
    EXPECT_EQ(RunTool(DataArg() + " get 0_lv").out, "2\n");
}

TEST_F(StoreTool, AStoredValueThatDoesNotOpenIsNotCalledMissing) {
    {
        auto store = OpenOk(dir.data());
        store->SetInt("0_lv", 2);
        store->Save();
    }
    {
        // The raw connection closes with this block, before the tool reads the file.
        RawFile raw(dir.store());
        auto values = raw.Values();
        // One key was set, so one row is expected, and values[0] must belong to 0_lv.
        ASSERT_EQ(values.size(), 1u);
        auto torn = values[0];
        torn.back() ^= 0x01;
        raw.ReplaceValue(values[0], torn);
    }
    const auto run = RunTool(DataArg() + " get 0_lv");
    // Exit code 3 keeps a damaged value apart from a missing key (1) and a store that cannot be
    // used (2).
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_NE(run.err.find("does not open (it is damaged)"), std::string::npos) << run.err;
    EXPECT_EQ(RunTool(DataArg() + " get 0_hp").exitCode, 1) << "a key never stored is still missing";
}

TEST_F(StoreTool, BadCommandLinesAreRefusedWithExitTwoAndOneLine) {
    for (const char* args : {"frobnicate", "", "get", "get a b", "--data-dir", "--data-dir '' dump"}) {
        SCOPED_TRACE(args);
        const auto run = RunTool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(run.err.rfind("quorvale-store: ", 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

}  // namespace
}  // namespace store_test
