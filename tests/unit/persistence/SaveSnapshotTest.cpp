// The starting save of a record: every value comes back into another store (with a key of
// its own) exactly, floats by their bits; secrets never leave the store; a snapshot that is
// not one is refused before anything is written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SaveOnDisk.h"
#include "persistence/SaveSnapshot.h"

using nlohmann::json;

// Copies a save from one store to another through a JSON snapshot and compares the two dumps. Take
// leaves out keys that IsSecret recognises, and Restore checks the whole snapshot before it
// writes, reporting a refusal through its error text. The values sit at the edges of their types,
// where a conversion through decimal text or a wider number could change them.
TEST(SaveSnapshot, EveryValueButTheSecretsComesBackExactly) {
    SaveOnDisk from("quorvale-snapshot-from"), to("quorvale-snapshot-to");
    auto source = platform::PreferenceStore::Open(from.dir());
    ASSERT_TRUE(source.store) << source.message;
    source.store->SetInt("0_lv", 300);
    source.store->SetInt("coin", std::numeric_limits<std::int32_t>::min());
    source.store->SetFloat("0_exp", 0.1f);
    source.store->SetFloat("odd", std::numeric_limits<float>::denorm_min());
    source.store->SetString("0_item_1", "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,");
    source.store->SetString("name", "용사");
    for (const char* secret : {"session_token", "0_Password", "refreshSecret", "credentials", "sessionid"})
        source.store->SetString(secret, "do-not-copy");
    source.store->Save();

    const json snapshot = persistence::SaveSnapshot::Take(*source.store);
    // Searching the whole text catches a secret value wherever it might land, not just under its
    // own key.
    EXPECT_EQ(snapshot.dump().find("do-not-copy"), std::string::npos) << snapshot.dump();
    auto target = platform::PreferenceStore::Open(to.dir());
    ASSERT_TRUE(target.store) << target.message;
    std::string error;
    // The snapshot is turned into text and parsed again, as it would be when kept in a file.
    ASSERT_TRUE(persistence::SaveSnapshot::Restore(json::parse(snapshot.dump()), *target.store, error)) << error;
    auto expected = source.store->Dump();
    // The source still holds its secrets, so they are taken out of the expected list before
    // comparing.
    std::erase_if(expected, [](const auto& kv) { return persistence::SaveSnapshot::IsSecret(kv.first); });
    EXPECT_EQ(target.store->Dump(), expected);
    EXPECT_EQ(target.store->GetFloat("odd"), std::numeric_limits<float>::denorm_min());
}

TEST(SaveSnapshot, ASnapshotThatIsNotOneIsRefusedWholeBeforeAnythingIsWritten) {
    SaveOnDisk to("quorvale-snapshot-bad");
    auto target = platform::PreferenceStore::Open(to.dir());
    ASSERT_TRUE(target.store) << target.message;
    // Each text breaks one rule: an object in place of a list, 3000000000 above the int32 maximum,
    // a float given as a number, float bits with seven hex digits where a float has eight, an
    // unknown type letter, and a row without a value. Several begin with a valid row, so a restore
    // that wrote as it read would leave "0_lv" behind.
    const char* bad[] = {
        R"({"0_lv": 3})",
        R"([["0_lv", "i", 3], ["coin", "i", 3000000000]])",
        R"([["0_lv", "i", 3], ["0_exp", "f", 0.5]])",
        R"([["0_lv", "i", 3], ["0_exp", "f", "3f80000"]])",
        R"([["0_lv", "x", 3]])",
        R"([["0_lv", "i"]])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(persistence::SaveSnapshot::Restore(json::parse(text), *target.store, error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(target.store->Dump().empty()) << text;
    }
}
