// The coin watcher on the real engine loop.
#include "SaveFixture.h"
#include "persistence/MaxCount.h"

TEST_F(SaveTest, CoinsAboveTheCapAreCappedAndSavedWithinOneFrame) {
    persistence::Database& db = Record();
    db.gameObject().AddComponent<persistence::MaxCount>();
    db.loaded = true;
    // One coin above the cap; a single step must both lower the amount and write it to the store.
    db.SetCoin(100'000'000);
    engine.Step();
    EXPECT_EQ(db.Coin(), 99'999'999);
    ReopenStore();
    EXPECT_EQ(store().GetInt("coin"), 99'999'999) << "saved and committed";
}

TEST_F(SaveTest, CoinWatcherWaitsForTheLoadAndLeavesLowerAmounts) {
    persistence::Database& db = Record();
    db.gameObject().AddComponent<persistence::MaxCount>();
    db.SetCoin(100'000'000);
    engine.Step();
    EXPECT_EQ(db.Coin(), 100'000'000) << "not loaded yet";
    // The flag and the lower amount are both set before the next step, so the watcher first sees a
    // loaded record at one coin below the cap.
    db.loaded = true;
    db.SetCoin(99'999'998);
    engine.Step();
    EXPECT_EQ(db.Coin(), 99'999'998);
    EXPECT_FALSE(store().HasKey("coin"));
}
