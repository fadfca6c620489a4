// The support tool, run as a player's helpdesk would run it: its output lines, its exit codes,
// and that it leaves the save exactly as it found it.
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "StoreTestSupport.h"

namespace store_test {
namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out;
};

fs::path ToolPath() { return fs::path(QUORVALE_TEST_BINARY_DIR) / "app" / "quorvale-store"; }

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

ToolRun RunTool(const std::string& args) {
    ToolRun run;
    const std::string command = Quoted(ToolPath().string()) + " " + args + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class StoreTool : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ToolPath())) GTEST_SKIP() << "quorvale-store is not built at " << ToolPath();
    }
    std::string DataArg() const { return "--data-dir " + Quoted(dir.data().string()); }
    TempDir dir;
};

TEST_F(StoreTool, DumpPrintsEveryKeySortedAsKeyTypeValue) {
    {
        auto store = OpenOk(dir.data());
        store->SetInt("cash", 120);
        store->SetInt("0_lv", 7);
        store->SetFloat("levellist_0", 0.1f);
        store->SetString("0_exp", "3000000000");
        store->SetString("note", "tab\there\nline");
        store->Save();
    }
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
    EXPECT_EQ(RunTool(DataArg() + " dump").exitCode, 2);
    EXPECT_FALSE(fs::exists(dir.data()));
    OpenOk(dir.data());
    WriteFileBytes(dir.store(), std::vector<unsigned char>(4096, 0x11));
    EXPECT_EQ(RunTool(DataArg() + " dump").exitCode, 2);
    EXPECT_EQ(RunTool(DataArg() + " get cash").exitCode, 2);
}

TEST_F(StoreTool, RestorePutsTheNewestGoodCopyInPlaceOnlyForADamagedSave) {
    for (int gen = 1; gen <= 2; ++gen) {
        auto store = OpenOk(dir.data());
        store->SetInt("gen", gen);
        for (int i = 1; i <= 300; ++i) store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,0,300,");
        store->Save();
    }
    const auto healthy = ReadFileBytes(dir.store());
    EXPECT_EQ(RunTool(DataArg() + " restore").exitCode, 0);
    EXPECT_EQ(ReadFileBytes(dir.store()), healthy) << "a healthy save is never replaced";

    // Page 2, the root of the key table, torn as a bad disk write would leave it.
    auto bytes = ReadFileBytes(dir.store());
    ASSERT_GE(bytes.size(), 3u * 4096u);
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

}  // namespace
}  // namespace store_test
