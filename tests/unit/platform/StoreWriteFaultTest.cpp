// A save that cannot be written says so with its real cause: at open, before any play is
// lost (read-only file or folder, no permission, full disk), and during play, where the
// changes wait and a later retry writes them.
#include <string>

#include "DiskFaults.h"
#include "StoreTestSupport.h"

namespace store_test {
namespace {

using platform::StoreFault;

void Session(const fs::path& data) {
    auto store = OpenOk(data);
    ASSERT_TRUE(store);
    for (int i = 1; i <= 50; ++i) store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,0,300,0,0,0,0,0,0,0,");
    store->SetInt("gen", 1);
    store->Save();
}

// "<fault> <file>" of an open of `data`, the file relative to `data`'s folder.
std::string OpenFault(const fs::path& data) {
    auto result = PreferenceStore::Open(data);
    if (result.store) return "opened";
    return std::string(platform::StoreFaultName(result.fault)) + " " +
           fs::relative(result.file, data.parent_path()).string();
}

TEST(StoreWriteFaults, AtOpenTheRealCauseAndFileAreNamed) {
    struct Case {
        const char* name;
        const char* path;  // inside the data folder ("" for the folder itself)
        fs::perms mode;
        const char* expected;
    };
    const Case cases[] = {
        {"read-only save file", "prefs.db", fs::perms::owner_read, "readOnly data/prefs.db"},
        {"read-only folder", "", fs::perms::owner_read | fs::perms::owner_exec, "readOnly data"},
        {"unreadable folder", "", fs::perms::none, "noPermission data"},
        {"unreadable key file", "device.key", fs::perms::none, "noPermission data/device.key"},
        {"unreadable save file", "prefs.db", fs::perms::none, "noPermission data/prefs.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Session(dir.data());
        const fs::path target = dir.data() / c.path;
        const std::string got = disk_faults::AsUnprivileged(dir.root(), [&] {
            const auto before = fs::status(target).permissions();
            fs::permissions(target, c.mode);
            std::string fault = OpenFault(dir.data());
            fs::permissions(target, before);
            return fault;
        });
        EXPECT_EQ(got, c.expected);
    }
}

TEST(StoreWriteFaults, AtOpenAReadOnlyOrFullDiskIsNamed) {
    disk_faults::SmallDisk disk(1 << 20);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const fs::path data = disk.root() / "data";
    Session(data);
    ASSERT_TRUE(disk.SetReadOnly(true));
    EXPECT_EQ(OpenFault(data), "readOnly data");
    ASSERT_TRUE(disk.SetReadOnly(false));
    disk.Fill();
    EXPECT_EQ(OpenFault(data), "diskFull data/prefs.db");
    disk.Free();
    EXPECT_EQ(OpenFault(data), "opened");
}

// Play goes on while `failing`; the changes wait, readable, until `mend` and a retry.
template <class Fail, class Mend>
void FailsThenRecovers(const fs::path& data, Fail failing, Mend mend, StoreFault expected) {
    auto store = OpenOk(data);
    ASSERT_TRUE(store);
    failing();
    // Bigger than anything the log held before, so the commit must grow a file.
    const std::string bag(300 * 1024, 'b');
    store->SetString("bag", bag);
    store->SetInt("gen", 2);
    store->Save();
    ASSERT_TRUE(store->saveFailure());
    EXPECT_EQ(store->saveFailure()->fault, expected) << store->saveFailure()->message;
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetInt("gen"), 2) << "the changes wait in memory";
    const auto since = store->failingSince();
    // More play and saves while it fails: they join what waits.
    store->SetInt("kills", 3);
    store->Save();
    EXPECT_FALSE(store->Retry());
    EXPECT_EQ(store->failingSince(), since);
    mend();
    EXPECT_TRUE(store->Retry());
    EXPECT_FALSE(store->saveFailure());
    EXPECT_FALSE(store->HasUnsavedChanges());
    store.reset();
    auto reopened = OpenOk(data);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("gen"), 2);
    EXPECT_EQ(reopened->GetInt("kills"), 3);
    EXPECT_EQ(reopened->GetString("bag"), bag);
}

TEST(StoreWriteFaults, AFullDiskDuringPlayKeepsTheChangesUntilARetryWritesThem) {
    disk_faults::SmallDisk disk(1 << 20);
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const fs::path data = disk.root() / "data";
    Session(data);
    FailsThenRecovers(
        data, [&] { disk.Fill(); }, [&] { disk.Free(); }, StoreFault::DiskFull);
}

TEST(StoreWriteFaults, AFileSizeLimitDuringPlayIsAFullDiskToo) {
    // No rights needed: the process's own limit makes the write fail for real.
    TempDir dir;
    Session(dir.data());
    std::optional<disk_faults::FileSizeLimit> limit;
    FailsThenRecovers(
        dir.data(), [&] { limit.emplace(128 * 1024); }, [&] { limit->Lift(); }, StoreFault::DiskFull);
}

}  // namespace
}  // namespace store_test
