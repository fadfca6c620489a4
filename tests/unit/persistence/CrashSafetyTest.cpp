// Adding, moving and deleting records write several keys; a writer killed in the middle
// must leave the item list whole: every item exactly once, every counted key with its text.
#include <random>
#include <set>

#include "KilledWriter.h"
#include "SaveFixture.h"

using persistence::ItemDatabase;

namespace {

constexpr int kItems = 40;  // keys 0..39: the placeholder and 39 marked items
constexpr int kPickupMark = 1000;

}  // namespace

TEST_F(SaveTest, WriterKilledMidChangeNeverDuplicatesOrLosesItems) {
    Record().DataLoad(0);
    Items().DatabaseLoad();
    for (int mark = 1; mark < kItems; ++mark) {
        Items().DataReset();
        Items()._data[7] = 300 + mark % 14;
        Items()._data[12] = mark;
        Items().DatabaseSave();
    }
    std::mt19937 pick(20240607);
    for (int round = 0; round < 30; ++round) {
        // No connection may cross the fork: the parent lets go of the store first.
        persistence::Prefs::Install(nullptr);
        // Let the writer finish a few moves, then kill it in the middle of the next ones.
        const int moves = std::uniform_int_distribution<int>(1, 12)(pick);
        const killed_writer::End end = killed_writer::KillAfter(moves, [&](const std::function<void()>& tick) {
            auto opened = platform::PreferenceStore::Open(dir);
            if (opened.status != platform::StoreOpenStatus::Ok) ::_exit(3);
            persistence::Prefs::Install(std::move(opened.store));
            Record().DataLoad(0);
            Items().DatabaseLoad();
            for (int step = 0;; ++step) {
                if (step % 2 == 0) {
                    // Early keys rewrite the most texts; vary them so every key range is hit.
                    Items().Temp(1 + step % 5);
                } else {
                    // A pickup that is used up at once: appended, then deleted as the last key.
                    Items().DataReset();
                    Items()._data[7] = 200;
                    Items()._data[12] = kPickupMark;
                    Items().DatabaseSave();
                    Items().DataDelete(kItems);
                }
                tick();
            }
        });
        ASSERT_EQ(end, killed_writer::End::Killed) << "the writer stopped by itself";

        OpenStore();
        Record().DataLoad(0);
        Items().DatabaseLoad();
        const int count = Record().listCount;
        ASSERT_TRUE(count == kItems || count == kItems + 1) << "round " << round << ": count " << count;
        for (int key = 1; key < count; ++key) {
            ASSERT_TRUE(store().HasKey(ItemDatabase::ItemKey(0, key))) << "round " << round << ": key " << key;
        }
        ASSERT_FALSE(store().HasKey(ItemDatabase::ItemKey(0, count))) << "round " << round;
        std::multiset<int> marks;
        for (const auto& r : Items().itemList) marks.insert(r.magicVal1);
        std::multiset<int> want;
        for (int mark = 0; mark < kItems; ++mark) want.insert(mark);
        if (count == kItems + 1) want.insert(kPickupMark);
        ASSERT_EQ(marks, want) << "round " << round << ": an item was duplicated or lost";
        // Back to the starting items for the next writer.
        int pickup = 0;
        for (const auto& r : Items().itemList) {
            if (r.magicVal1 == kPickupMark) pickup = r.key;
        }
        if (pickup != 0) Items().DataDelete(pickup);
    }
}
