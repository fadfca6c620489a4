// What happens to a save that is damaged or cannot be opened: it is never used or replaced
// silently; good backups are offered, and only RestoreBackup puts one in place.
#include <algorithm>

#include "StoreTestSupport.h"

namespace store_test {
namespace {

constexpr std::size_t kPageSize = 4096;

// One session of play: open, write `gen` and a bag of items, save, close.
void PlaySession(const fs::path& data, int gen) {
    auto store = OpenOk(data);
    ASSERT_TRUE(store);
    store->SetInt("gen", gen);
    for (int i = 1; i <= 300; ++i) store->SetString("0_item_" + std::to_string(i), "0,0,0,0,0,0,0,300,0,0,0,0,0,0,0,");
    store->Save();
}

// Overwrites page 2 (the root of the key table) with garbage, as a torn disk write would.
void DamagePage(const fs::path& file) {
    auto bytes = ReadFileBytes(file);
    ASSERT_GE(bytes.size(), 3 * kPageSize);
    std::fill(bytes.begin() + kPageSize, bytes.begin() + 2 * kPageSize, 0x5a);
    WriteFileBytes(file, bytes);
}

// The value of `gen` in a copy of the store file at `file` (a backup), read with this
// device's key through the store itself.
int GenerationIn(const TempDir& dir, const fs::path& file) {
    const fs::path probe = dir.root() / "probe";
    fs::remove_all(probe);
    fs::create_directories(probe);
    fs::copy_file(file, probe / PreferenceStore::kStoreFileName);
    fs::copy_file(dir.data() / PreferenceStore::kKeyFileName, probe / PreferenceStore::kKeyFileName);
    PreferenceStore::OpenOptions options;
    options.readOnly = true;
    auto store = OpenOk(probe, options);
    return store ? store->GetInt("gen", -1) : -2;
}

fs::path Backup(const TempDir& dir, int generation) { return store_test::Backup(dir.data(), generation); }

TEST(StoreBackupRotation, EachStartKeepsTheThreeNewestCopies) {
    TempDir dir;
    for (int gen = 1; gen <= 5; ++gen) PlaySession(dir.data(), gen);
    EXPECT_EQ(FilesIn(dir.data() / "backups"),
              (std::vector<fs::path>{"device.key", "prefs.1.db", "prefs.2.db", "prefs.3.db"}));
    // A start copies what the previous session saved: newest first.
    EXPECT_EQ(GenerationIn(dir, Backup(dir, 1)), 4);
    EXPECT_EQ(GenerationIn(dir, Backup(dir, 2)), 3);
    EXPECT_EQ(GenerationIn(dir, Backup(dir, 3)), 2);
}

TEST(StoreDamage, DamagedStoreIsNotUsedAndGoodBackupsAreOffered) {
    TempDir dir;
    for (int gen = 1; gen <= 4; ++gen) PlaySession(dir.data(), gen);
    DamagePage(dir.store());
    const auto damaged = ReadFileBytes(dir.store());
    const auto newestBackup = ReadFileBytes(Backup(dir, 1));

    auto result = PreferenceStore::Open(dir.data());
    EXPECT_EQ(result.status, StoreOpenStatus::Corrupt);
    EXPECT_FALSE(result.store);
    EXPECT_NE(result.message.find("damaged"), std::string::npos) << result.message;
    EXPECT_EQ(result.backups, (std::vector<fs::path>{Backup(dir, 1), Backup(dir, 2), Backup(dir, 3)}));
    // Nothing was overwritten or moved, and no backup generation was taken of the damage.
    EXPECT_EQ(ReadFileBytes(dir.store()), damaged);
    EXPECT_EQ(ReadFileBytes(Backup(dir, 1)), newestBackup);
    EXPECT_EQ(FilesIn(dir.data()), (std::vector<fs::path>{"backups", "device.key", "prefs.db"}));
    // Asking again gives the same answer: the choice stays the player's.
    EXPECT_EQ(PreferenceStore::Open(dir.data()).status, StoreOpenStatus::Corrupt);
}

TEST(StoreDamage, RestoreBackupPutsTheChosenCopyInPlaceAndKeepsTheDamagedFile) {
    TempDir dir;
    for (int gen = 1; gen <= 4; ++gen) PlaySession(dir.data(), gen);
    DamagePage(dir.store());
    const auto damaged = ReadFileBytes(dir.store());
    const auto offered = PreferenceStore::Open(dir.data()).backups;
    ASSERT_EQ(offered.size(), 3u);

    auto result = PreferenceStore::RestoreBackup(dir.data(), offered[1]);
    ASSERT_EQ(result.status, StoreOpenStatus::Ok) << result.message;
    EXPECT_EQ(result.store->GetInt("gen"), 2);
    EXPECT_EQ(result.store->GetString("0_item_300"), "0,0,0,0,0,0,0,300,0,0,0,0,0,0,0,");
    result.store->SetInt("gen", 5);
    result.store->Save();
    result.store.reset();

    fs::path kept;
    for (const auto& entry : fs::directory_iterator(dir.data()))
        if (entry.path().filename().string().starts_with("prefs.damaged-")) kept = entry.path();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.extension(), ".db");
    EXPECT_EQ(ReadFileBytes(kept), damaged);
    // Restoring did not push a good generation out.
    EXPECT_EQ(GenerationIn(dir, Backup(dir, 1)), 3);
    EXPECT_EQ(GenerationIn(dir, Backup(dir, 3)), 1);
    EXPECT_EQ(OpenOk(dir.data())->GetInt("gen"), 5);
}

TEST(StoreDamage, DamagedBackupIsRefusedAndNothingMoves) {
    TempDir dir;
    for (int gen = 1; gen <= 3; ++gen) PlaySession(dir.data(), gen);
    DamagePage(dir.store());
    DamagePage(Backup(dir, 1));
    const auto damaged = ReadFileBytes(dir.store());

    const auto offered = PreferenceStore::Open(dir.data()).backups;
    EXPECT_EQ(offered, (std::vector<fs::path>{Backup(dir, 2), Backup(dir, 3)}));
    auto result = PreferenceStore::RestoreBackup(dir.data(), Backup(dir, 1));
    EXPECT_EQ(result.status, StoreOpenStatus::Corrupt);
    EXPECT_EQ(result.backups, offered);
    EXPECT_EQ(ReadFileBytes(dir.store()), damaged);
    EXPECT_EQ(FilesIn(dir.data()), (std::vector<fs::path>{"backups", "device.key", "prefs.db"}));
}

// Each case spoils a healthy data directory in one way; the store must refuse it in plain
// words, name the fault and the file, and leave the files as they were.
struct Unopenable {
    const char* name;
    void (*spoil)(const TempDir& dir);
    StoreOpenStatus status;
    platform::StoreFault fault;
    const char* file;      // the file named as at fault, inside the data folder
    const char* mentions;  // a word the message must contain
};

const Unopenable kUnopenable[] = {
    {"store is a folder",
     [](const TempDir& d) {
         fs::remove(d.store());
         fs::create_directory(d.store());
     },
     StoreOpenStatus::Corrupt, platform::StoreFault::NotASave, "prefs.db", "not a file"},
    {"store is garbage", [](const TempDir& d) { WriteFileBytes(d.store(), std::vector<unsigned char>(8192, 0xc3)); },
     StoreOpenStatus::Corrupt, platform::StoreFault::NotASave, "prefs.db", "not a save file"},
    {"key file is missing", [](const TempDir& d) { fs::remove(d.data() / PreferenceStore::kKeyFileName); },
     StoreOpenStatus::Unopenable, platform::StoreFault::KeyMissing, "device.key", "missing"},
    {"key file of another device",
     [](const TempDir& d) {
         TempDir other;
         OpenOk(other.data());
         fs::copy_file(other.data() / PreferenceStore::kKeyFileName, d.data() / PreferenceStore::kKeyFileName,
                       fs::copy_options::overwrite_existing);
     },
     StoreOpenStatus::Unopenable, platform::StoreFault::WrongKey, "device.key", "does not belong"},
    {"key file cut short",
     [](const TempDir& d) {
         WriteFileBytes(d.data() / PreferenceStore::kKeyFileName, {1, 2, 3});
     },
     StoreOpenStatus::Unopenable, platform::StoreFault::KeyDamaged, "device.key", "damaged"},
};

TEST(StoreUnopenable, RefusedInPlainWordsAndLeftUntouched) {
    for (const auto& c : kUnopenable) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        PlaySession(dir.data(), 1);
        c.spoil(dir);
        const auto before = FilesIn(dir.data());
        const bool storeIsFile = fs::is_regular_file(dir.store());
        const auto storeBytes = storeIsFile ? ReadFileBytes(dir.store()) : std::vector<unsigned char>{};

        auto result = PreferenceStore::Open(dir.data());
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.fault, c.fault) << platform::StoreFaultName(result.fault);
        EXPECT_EQ(result.file, dir.data() / c.file);
        EXPECT_FALSE(result.store);
        EXPECT_NE(result.message.find(c.mentions), std::string::npos) << result.message;
        EXPECT_EQ(FilesIn(dir.data()), before);
        if (storeIsFile) {
            EXPECT_EQ(ReadFileBytes(dir.store()), storeBytes);
        }
    }
}

TEST(StoreUnopenable, DataFolderThatIsAFileIsRefused) {
    TempDir dir;
    WriteFileBytes(dir.data(), {'x'});
    auto result = PreferenceStore::Open(dir.data());
    EXPECT_EQ(result.status, StoreOpenStatus::Unopenable);
    EXPECT_NE(result.message.find("not a folder"), std::string::npos) << result.message;
}

TEST(StoreUnopenable, ReadOnlyOpenNeverCreatesAStore) {
    TempDir dir;
    PreferenceStore::OpenOptions options;
    options.readOnly = true;
    auto result = PreferenceStore::Open(dir.data(), options);
    EXPECT_EQ(result.status, StoreOpenStatus::Unopenable);
    EXPECT_NE(result.message.find("no save"), std::string::npos) << result.message;
    EXPECT_FALSE(fs::exists(dir.data()));
}

}  // namespace
}  // namespace store_test
