// The store's everyday behaviour: values come back exactly, writes wait for Save(), atomic
// groups are all or nothing, and a row that was edited in the file reads as missing.
#include <sys/stat.h>

#include <bit>
#include <cfloat>
#include <limits>
#include <stdexcept>

#include "StoreTestSupport.h"

namespace store_test {
namespace {

using platform::PreferenceValue;

// Tests the preference store on real files in temporary folders. A table of edge values is written
// and read back, and later tests open the same folder twice, so that one connection shows what the
// other has committed. Writes and deletes stay pending in the store that made them until Save, and
// inside an atomic group a Save takes effect only when the outermost group ends. The last tests
// change stored bytes directly in the closed file and then check how the store treats such a row.
struct RoundTrip {
    const char* key;
    PreferenceValue value;
};

// The binary text needs its explicit length of 7, since the constructor would otherwise stop at
// the zero byte after "a". The NaN carries payload bits to show that they are kept too.
std::vector<RoundTrip> RoundTripCases() {
    return {
        {"int_zero", std::int32_t{0}},
        {"int_negative", std::int32_t{-1}},
        {"int_max", std::numeric_limits<std::int32_t>::max()},
        {"int_min", std::numeric_limits<std::int32_t>::min()},
        {"float_tenth", 0.1f},
        {"float_negative_zero", -0.0f},
        {"float_smallest_normal", FLT_MIN},
        {"float_denormal", std::numeric_limits<float>::denorm_min()},
        {"float_max", FLT_MAX},
        {"float_infinity", -std::numeric_limits<float>::infinity()},
        {"float_nan_payload", std::bit_cast<float>(0x7fc12345u)},
        {"string_empty", std::string()},
        {"string_item", std::string("0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,")},
        {"string_korean", std::string("\xEC\x95\x88\xEB\x85\x95")},
        {"string_binary", std::string("a\0b\tc\nd", 7)},
        {"string_long", std::string(30000, 'x')},
        {"", std::string("the empty key name is a key too")},
    };
}

// The variant holds one type at a time, so exactly one of the three branches writes.
void Store(PreferenceStore& store, const RoundTrip& c) {
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) store.SetInt(c.key, *i);
    if (const auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (const auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

void ExpectStored(PreferenceStore& store, const RoundTrip& c) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(store.HasKey(c.key));
    if (const auto* i = std::get_if<std::int32_t>(&c.value)) {
        // 77 is not among the table's integers, so getting the fallback cannot look like success.
        EXPECT_EQ(store.GetInt(c.key, 77), *i);
    } else if (const auto* f = std::get_if<float>(&c.value)) {
        // Floats compare by their bits: -0, NaN payloads and denormals must survive untouched.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(c.key, 77.0f)), std::bit_cast<std::uint32_t>(*f));
    } else {
        EXPECT_EQ(store.GetString(c.key, "fallback"), std::get<std::string>(c.value));
    }
}

TEST(PreferenceStoreValues, EveryTypeRoundTripsExactlyBeforeAndAfterReopen) {
    TempDir dir;
    {
        auto store = OpenOk(dir.data());
        for (const auto& c : RoundTripCases()) Store(*store, c);
        // Nothing has been saved yet, so this pass reads pending values. The pass after reopening
        // reads the same values from the file.
        for (const auto& c : RoundTripCases()) ExpectStored(*store, c);
        store->Save();
    }
    auto store = OpenOk(dir.data());
    for (const auto& c : RoundTripCases()) ExpectStored(*store, c);
}

TEST(PreferenceStoreValues, MissingKeyOrOtherTypeGivesTheFallback) {
    TempDir dir;
    auto store = OpenOk(dir.data());
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent"), 0);
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    // Comparing bits makes sure that the default is positive zero, since -0.0f would also compare
    // equal to 0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat("absent")), 0u);
    EXPECT_EQ(store->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("absent"), "");
    EXPECT_EQ(store->GetString("absent", "none"), "none");

    store->SetInt("number", 5);
    EXPECT_EQ(store->GetFloat("number", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("number", "none"), "none");
    store->SetString("number", "five");  // a key changes type when written with another one
    EXPECT_EQ(store->GetInt("number", -1), -1);
    EXPECT_EQ(store->GetString("number"), "five");
}

TEST(PreferenceStoreFiles, FolderKeyAndStoreArePrivate) {
    TempDir dir;
    auto store = OpenOk(dir.data());
    struct stat st {};
    ASSERT_EQ(::stat(dir.data().c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permissions: 0700 lets only the owner enter
    // the folder, and 0600 lets only the owner read and write the files.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir.data() / PreferenceStore::kKeyFileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(dir.store().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(store->path(), dir.store());
}

TEST(PreferenceStoreFiles, KeyNamesAndValuesNeverAppearInTheFile) {
    TempDir dir;
    const auto expectHidden = [&dir] {
        // The write-ahead log is searched as well, because a fresh commit can sit there before it
        // reaches the main file.
        for (const char* file : {"prefs.db", "prefs.db-wal"}) {
            const auto bytes = ReadFileBytes(dir.data() / file);
            // Building the text from both iterators keeps zero bytes, so the search covers the
            // whole file and does not stop at the first zero.
            const std::string text(bytes.begin(), bytes.end());
            EXPECT_EQ(text.find("secret_key_name"), std::string::npos) << file;
            EXPECT_EQ(text.find("secret-value-text"), std::string::npos) << file;
        }
    };
    {
        auto store = OpenOk(dir.data());
        store->SetString("secret_key_name", "secret-value-text");
        store->Save();
        expectHidden();  // the commit sits in the log
    }
    expectHidden();  // and after the final checkpoint, in the file
}

TEST(PreferenceStorePending, WritesReachTheFileOnlyAtSave) {
    TempDir dir;
    {
        auto store = OpenOk(dir.data());
        store->SetInt("saved", 1);
        store->Save();
        store->SetInt("unsaved", 2);
        // The delete is as provisional as the write: closing without Save brings "saved" back with
        // its value 1.
        store->DeleteKey("saved");
        EXPECT_EQ(store->GetInt("unsaved"), 2);  // reads see pending writes
        EXPECT_FALSE(store->HasKey("saved"));
    }  // closed without Save(): the pending write and delete are dropped
    auto store = OpenOk(dir.data());
    EXPECT_EQ(store->GetInt("saved"), 1);
    EXPECT_FALSE(store->HasKey("unsaved"));
}

TEST(PreferenceStorePending, AnotherConnectionSeesOnlyCommittedWrites) {
    TempDir dir;
    auto writer = OpenOk(dir.data());
    auto reader = OpenOk(dir.data());
    writer->SetInt("lv", 12);
    EXPECT_EQ(writer->GetInt("lv"), 12);
    // A connection that is already open picks up the value after the writer's Save, without being
    // reopened.
    EXPECT_FALSE(reader->HasKey("lv"));
    writer->Save();
    EXPECT_EQ(reader->GetInt("lv"), 12);
    writer->Save();  // nothing pending: harmless
    EXPECT_EQ(reader->GetInt("lv"), 12);
}

TEST(PreferenceStoreGroups, NestedGroupCommitsOnceWhenTheOutermostEnds) {
    TempDir dir;
    auto store = OpenOk(dir.data());
    auto other = OpenOk(dir.data());
    {
        PreferenceStore::AtomicGroup outer(*store);
        store->SetString("0_item_1", "moved");
        store->Save();
        {
            PreferenceStore::AtomicGroup inner(*store);
            store->DeleteKey("0_item_2");
            store->SetInt("0_listcount", 2);
            store->Save();
        }
        // Both Save calls have run and the inner group has ended, yet the other connection sees
        // nothing, because the outer group is still open.
        EXPECT_FALSE(other->HasKey("0_item_1"));
        EXPECT_FALSE(other->HasKey("0_listcount"));
        EXPECT_EQ(store->GetInt("0_listcount"), 2);
    }
    EXPECT_EQ(other->GetString("0_item_1"), "moved");
    EXPECT_EQ(other->GetInt("0_listcount"), 2);
}

// Ending a group does not save by itself. Without a Save inside, its writes stay pending like
// ordinary ones until the next Save.
TEST(PreferenceStoreGroups, GroupWithoutSaveLeavesItsWritesPending) {
    TempDir dir;
    auto store = OpenOk(dir.data());
    auto other = OpenOk(dir.data());
    {
        PreferenceStore::AtomicGroup group(*store);
        store->SetInt("a", 1);
    }
    EXPECT_FALSE(other->HasKey("a"));
    store->Save();
    EXPECT_EQ(other->GetInt("a"), 1);
}

TEST(PreferenceStoreGroups, GroupLeftByAnExceptionTakesBackOnlyItsOwnWrites) {
    TempDir dir;
    LogLines log;
    auto store = OpenOk(dir.data(), WithLog(log));
    auto other = OpenOk(dir.data());
    // This write must outlast the failed group. Taking back every pending write, and not just the
    // group's own, would lose it.
    store->SetInt("before", 1);  // pending before the group; not part of it
    try {
        PreferenceStore::AtomicGroup outer(*store);
        store->SetInt("outer", 2);
        store->Save();
        try {
            PreferenceStore::AtomicGroup inner(*store);
            store->SetInt("inner", 3);
            throw std::runtime_error("interrupted");
        } catch (const std::runtime_error&) {
        }
        // The exception was caught inside the outer group, but the group as a whole has already
        // failed. Writes made after that point are taken back with the rest, even though Save is
        // called.
        store->SetInt("after", 4);
        store->Save();
    } catch (...) {
        FAIL() << "the outer group must not throw";
    }
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(store->HasKey("outer"));
    EXPECT_FALSE(store->HasKey("inner"));
    EXPECT_FALSE(store->HasKey("after"));
    // "before" returns to its state from before the group: readable here, but not yet committed,
    // so the other connection sees it only after the Save below.
    EXPECT_EQ(store->GetInt("before"), 1);
    EXPECT_FALSE(other->HasKey("before"));
    store->Save();
    EXPECT_EQ(other->GetInt("before"), 1);
    EXPECT_FALSE(other->HasKey("outer"));
}

TEST(PreferenceStoreDeleteAll, ErasesEveryKeyAtSaveAndTheStoreStaysUsable) {
    TempDir dir;
    {
        auto store = OpenOk(dir.data());
        for (int i = 0; i < 20; ++i) store->SetInt("k" + std::to_string(i), i);
        store->Save();
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("k3"));
        // DeleteAll hides all keys from this store at once, but the file keeps its 20 entries
        // until Save, as the next block shows.
        EXPECT_TRUE(store->Dump().empty());
    }  // not saved: everything is still there
    {
        auto store = OpenOk(dir.data());
        EXPECT_EQ(store->Dump().size(), 20u);
        store->DeleteAll();
        // The order counts: a key written after DeleteAll belongs to the new content and survives
        // the same Save.
        store->SetInt("fresh", 1);
        store->Save();
    }
    auto store = OpenOk(dir.data());
    const auto entries = store->Dump();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "fresh");
}

TEST(PreferenceStoreDump, ListsEveryKeySortedWithItsType) {
    TempDir dir;
    auto store = OpenOk(dir.data());
    store->SetString("uid", "abc");
    store->SetInt("0_lv", 7);
    store->SetFloat("levellist_0", 1.25f);
    store->SetInt("cash", 10);
    store->Save();
    const auto entries = store->Dump();
    ASSERT_EQ(entries.size(), 4u);
    // The order is by key text, not by time of writing, so the digit in "0_lv" comes before the
    // letters.
    EXPECT_EQ(entries[0], (std::pair<std::string, PreferenceValue>{"0_lv", std::int32_t{7}}));
    EXPECT_EQ(entries[1], (std::pair<std::string, PreferenceValue>{"cash", std::int32_t{10}}));
    EXPECT_EQ(entries[2], (std::pair<std::string, PreferenceValue>{"levellist_0", 1.25f}));
    EXPECT_EQ(entries[3], (std::pair<std::string, PreferenceValue>{"uid", std::string("abc")}));
}

TEST(PreferenceStoreTamper, EditedValueReadsAsMissingAndIsLoggedOnce) {
    TempDir dir;
    {
        auto store = OpenOk(dir.data());
        store->SetInt("cash", 500);
        store->Save();
    }
    {
        RawFile raw(dir.store());
        auto values = raw.Values();
        ASSERT_EQ(values.size(), 1u);
        auto edited = values[0];
        // Flipping one bit of the last byte is enough to make the row unreadable.
        edited.back() ^= 0x01;
        raw.ReplaceValue(values[0], edited);
    }
    LogLines log;
    auto store = OpenOk(dir.data(), WithLog(log));
    store->SetInt("coin", 9);
    EXPECT_EQ(store->GetInt("cash", -5), -5);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(store->HasKey("cash"));
    // The dump leaves out the damaged row and includes "coin", which is still pending.
    const auto entries = store->Dump();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "coin");
    EXPECT_EQ(log.size(), 1u);  // one line per bad row, however often it is read
    ASSERT_FALSE(log.lines->empty());
    EXPECT_NE(log.lines->front().find("cash"), std::string::npos);
    // The log line names the key but must not reveal the stored value.
    EXPECT_EQ(log.lines->front().find("500"), std::string::npos);

    store->SetInt("cash", 600);  // writing the key again heals it
    EXPECT_EQ(store->GetInt("cash"), 600);
}

TEST(PreferenceStoreTamper, ValueCopiedIntoAnotherKeysRowDoesNotOpen) {
    TempDir dir;
    {
        auto store = OpenOk(dir.data());
        store->SetInt("cash", 99999999);
        store->Save();
    }
    std::vector<unsigned char> cashValue;
    {
        RawFile raw(dir.store());
        // The store holds only "cash" at this point, so the single value can be taken without
        // knowing which row it belongs to.
        cashValue = raw.Values().at(0);
    }
    {
        auto store = OpenOk(dir.data());
        store->SetInt("coin", 3);
        store->Save();
    }
    {
        RawFile raw(dir.store());
        auto values = raw.Values();
        ASSERT_EQ(values.size(), 2u);
        // Row order is not assumed: whichever value differs from the one remembered for "cash"
        // must belong to "coin".
        const auto& coinValue = values[0] == cashValue ? values[1] : values[0];
        raw.ReplaceValue(coinValue, cashValue);
    }
    LogLines log;
    auto store = OpenOk(dir.data(), WithLog(log));
    // The copied bytes are valid in their own row, as "cash" shows on the next line, but a value
    // is tied to its key and gives the fallback under another one.
    EXPECT_EQ(store->GetInt("coin", -1), -1);
    EXPECT_EQ(store->GetInt("cash"), 99999999);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace store_test
