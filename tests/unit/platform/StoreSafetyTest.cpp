// A save is never lost behind the player's back: a missing or emptied save is not replaced
// by a new one, a changed key file is caught before anything is read, and the backups keep
// the copy that matters.
#include <optional>

#include "StoreTestSupport.h"

namespace store_test {
namespace {

using platform::StoreFault;

// The test's stand-in for "holds a character": the key the game would write when one exists.
bool HoldsCharacter(PreferenceStore& store) { return store.GetInt("character") == 1; }

PreferenceStore::OpenOptions KeepingCharacters() {
    PreferenceStore::OpenOptions options;
    options.holdsProgress = HoldsCharacter;
    return options;
}

// One session: open, write `gen` (and the character flag when given), save, close.
void Session(const fs::path& data, int gen, std::optional<bool> character = std::nullopt) {
    auto store = OpenOk(data, KeepingCharacters());
    ASSERT_TRUE(store);
    store->SetInt("gen", gen);
    if (character) *character ? store->SetInt("character", 1) : store->DeleteKey("character");
    store->Save();
    store->BackUpNewProgress();
}

int Read(const fs::path& data, const fs::path& copy, const char* key) {
    auto store = PreferenceStore::OpenCopy(data, copy);
    return store ? store->GetInt(key, -1) : -2;
}

fs::path KeyFile(const TempDir& dir) { return dir.data() / PreferenceStore::kKeyFileName; }

// --- A missing or emptied save -------------------------------------------------------------

TEST(StoreMissing, KeyOrBackupsWithoutASaveFileAreRefusedNeverReplaced) {
    struct Case {
        const char* name;
        void (*spoil)(const TempDir&);
    };
    const Case cases[] = {
        {"deleted", [](const TempDir& d) { fs::remove(d.store()); }},
        {"emptied", [](const TempDir& d) { WriteFileBytes(d.store(), {}); }},
        {"deleted with its key",
         [](const TempDir& d) {
             fs::remove(d.store());
             fs::remove(KeyFile(d));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Session(dir.data(), 1, true);
        Session(dir.data(), 2);
        c.spoil(dir);
        const auto files = FilesIn(dir.data());
        const auto newest = ReadFileBytes(Backup(dir.data(), 1));
        for (int start = 0; start < 3; ++start) {
            auto result = PreferenceStore::Open(dir.data(), KeepingCharacters());
            EXPECT_EQ(result.status, StoreOpenStatus::Corrupt);
            EXPECT_EQ(result.fault, StoreFault::SaveMissing);
            EXPECT_EQ(result.file, dir.store());
            EXPECT_FALSE(result.store);
            EXPECT_FALSE(result.mayStartNew);
            ASSERT_EQ(result.backups.size(), 2u) << result.message;
        }
        // Three starts later nothing was made, rotated or moved.
        EXPECT_EQ(FilesIn(dir.data()), files);
        EXPECT_EQ(ReadFileBytes(Backup(dir.data(), 1)), newest);

        auto restored = PreferenceStore::RestoreBackup(dir.data(), Backup(dir.data(), 1));
        ASSERT_EQ(restored.status, StoreOpenStatus::Ok) << restored.message;
        EXPECT_EQ(restored.store->GetInt("gen"), 1) << "the second start's copy holds the first session";
        EXPECT_EQ(restored.store->GetInt("character"), 1);
    }
}

TEST(StoreMissing, AKeyAloneIsRefusedUntilTheNewSaveIsChosen) {
    TempDir dir;
    Session(dir.data(), 1);
    fs::remove_all(dir.data() / "backups");
    WriteFileBytes(dir.store(), {});
    const auto key = ReadFileBytes(KeyFile(dir));

    auto refused = PreferenceStore::Open(dir.data());
    EXPECT_EQ(refused.fault, StoreFault::SaveMissing);
    EXPECT_TRUE(refused.backups.empty());
    EXPECT_TRUE(refused.mayStartNew);
    EXPECT_NE(refused.message.find("start a new save"), std::string::npos) << refused.message;

    auto fresh = PreferenceStore::StartNew(dir.data());
    ASSERT_EQ(fresh.status, StoreOpenStatus::Ok) << fresh.message;
    EXPECT_FALSE(fresh.store->HasKey("gen"));
    fresh.store.reset();
    EXPECT_EQ(ReadFileBytes(KeyFile(dir)), key) << "the key file that was there is kept";
    EXPECT_EQ(PreferenceStore::Open(dir.data()).status, StoreOpenStatus::Ok);
}

// --- A key that proves itself --------------------------------------------------------------

TEST(StoreKey, AnyChangedByteOfTheKeyFileIsCaughtAndItsCopyPutsItRight) {
    // Bytes 8 and 39 are in the sealing key, 40 and 71 in the key that hashes key names, 100
    // in the file's own check.
    for (const int byte : {8, 39, 40, 71, 100}) {
        SCOPED_TRACE(byte);
        TempDir dir;
        Session(dir.data(), 7, true);
        auto key = ReadFileBytes(KeyFile(dir));
        ASSERT_EQ(key.size(), 104u);
        key[static_cast<std::size_t>(byte)] ^= 0x01;
        WriteFileBytes(KeyFile(dir), key);
        const auto store = ReadFileBytes(dir.store());

        auto result = PreferenceStore::Open(dir.data());
        EXPECT_EQ(result.status, StoreOpenStatus::Unopenable);
        EXPECT_EQ(result.fault, StoreFault::KeyDamaged);
        EXPECT_EQ(result.file, KeyFile(dir));
        EXPECT_NE(result.message.find("damaged"), std::string::npos) << result.message;
        EXPECT_EQ(result.keyCopy, dir.data() / "backups" / "device.key");
        EXPECT_EQ(ReadFileBytes(dir.store()), store) << "nothing is written under a damaged key";

        auto restored = PreferenceStore::RestoreBackup(dir.data(), {});
        ASSERT_EQ(restored.status, StoreOpenStatus::Ok) << restored.message;
        EXPECT_EQ(restored.store->GetInt("gen"), 7);
        bool keptAside = false;
        for (const auto& name : FilesIn(dir.data()))
            keptAside = keptAside || name.string().starts_with("device.damaged-");
        EXPECT_TRUE(keptAside) << "the damaged key file is kept for study";
    }
}

// A key file and a save from before the key carried its own check: an old save must still
// open, and the old key file is brought up to date once the save has proved it.
struct OldSave {
    TempDir dir;
    OldSave() {
        Session(dir.data(), 5, true);
        fs::remove(dir.data() / "backups" / "device.key");
        auto key = ReadFileBytes(KeyFile(dir));
        key.resize(72);
        key[7] = '1';  // QVDKEY01
        WriteFileBytes(KeyFile(dir), key);
        RawFile(dir.store()).Exec("DELETE FROM meta WHERE name = 'keyproof'");
    }
};

TEST(StoreKey, AnOldKeyFileStillOpensItsSaveAndIsUpgradedInPlace) {
    OldSave old;
    const auto oldKey = ReadFileBytes(KeyFile(old.dir));
    {
        PreferenceStore::OpenOptions readOnly;
        readOnly.readOnly = true;
        auto look = OpenOk(old.dir.data(), readOnly);
        ASSERT_TRUE(look);
        EXPECT_EQ(look->GetInt("gen"), 5);
    }
    EXPECT_EQ(ReadFileBytes(KeyFile(old.dir)), oldKey) << "a read-only open changes nothing";

    auto store = OpenOk(old.dir.data());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("gen"), 5);
    store.reset();
    const auto upgraded = ReadFileBytes(KeyFile(old.dir));
    ASSERT_EQ(upgraded.size(), 104u);
    EXPECT_TRUE(std::equal(oldKey.begin() + 8, oldKey.end(), upgraded.begin() + 8)) << "the same keys";
    EXPECT_TRUE(fs::exists(old.dir.data() / "backups" / "device.key"));
    EXPECT_EQ(OpenOk(old.dir.data())->GetInt("gen"), 5);
}

TEST(StoreKey, AChangedOldKeyFileIsCaughtByTheSaveItself) {
    // The old key file has no check of its own, and a changed name-hashing key used to read
    // every value as missing: the rows' own ids now catch it.
    for (const int byte : {9, 40, 71}) {
        SCOPED_TRACE(byte);
        OldSave old;
        auto key = ReadFileBytes(KeyFile(old.dir));
        key[static_cast<std::size_t>(byte)] ^= 0x01;
        WriteFileBytes(KeyFile(old.dir), key);
        auto result = PreferenceStore::Open(old.dir.data());
        EXPECT_EQ(result.fault, StoreFault::WrongKey) << result.message;
        EXPECT_FALSE(result.store);
        EXPECT_EQ(ReadFileBytes(KeyFile(old.dir)), key) << "a key that does not open the save is never rewritten";
    }
}

// --- Backups that keep what matters --------------------------------------------------------

TEST(StoreBackupsKeep, TheNewestCopyWithACharacterNeverRollsOut) {
    TempDir dir;
    Session(dir.data(), 1, true);
    // The character is lost (whatever took it), and play goes on for many starts.
    for (int gen = 2; gen <= 7; ++gen) Session(dir.data(), gen, false);
    const fs::path kept = dir.data() / "backups" / "prefs.keep.db";
    ASSERT_TRUE(fs::exists(kept));
    EXPECT_EQ(Read(dir.data(), kept, "character"), 1);
    EXPECT_EQ(Read(dir.data(), kept, "gen"), 1) << "the last copy that still had it";
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 1), "gen"), 6);
    // Offered with the others, last.
    WriteFileBytes(dir.store(), std::vector<unsigned char>(8192, 0xc3));
    const auto offered = PreferenceStore::Open(dir.data()).backups;
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.back(), kept);
}

TEST(StoreBackupsKeep, StartsThatChangeNothingAddNoCopy) {
    TempDir dir;
    Session(dir.data(), 1);
    for (int start = 0; start < 4; ++start) OpenOk(dir.data());
    // The first of them copied the session; the others found that copy identical.
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 1), "gen"), 1);
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 2), "gen"), -1) << "the very first start's empty copy";
    EXPECT_FALSE(fs::exists(Backup(dir.data(), 3))) << "one copy of the unchanged save, not four";
}

TEST(StoreBackupsKeep, TheFirstCharacterAndACleanExitAreCopiedAtOnce) {
    TempDir dir;
    auto store = OpenOk(dir.data(), KeepingCharacters());
    ASSERT_TRUE(store);
    store->SetInt("gen", 1);
    store->Save();
    store->BackUpNewProgress();
    EXPECT_FALSE(fs::exists(Backup(dir.data(), 2))) << "no progress yet, no copy";
    store->SetInt("character", 1);
    store->Save();
    store->BackUpNewProgress();
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 1), "character"), 1) << "copied as soon as it exists";
    store->SetInt("gen", 2);
    store->Save();
    store->BackUpNewProgress();
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 1), "gen"), 1) << "only the first time";
    EXPECT_TRUE(store->TakeBackup());
    EXPECT_EQ(Read(dir.data(), Backup(dir.data(), 1), "gen"), 2) << "the exit copy has the last session";
}

}  // namespace
}  // namespace store_test
