// A purchase takes a price and gives items, several keys of the store; a buyer killed in the
// middle must leave either the state before the purchase or the one after it: never the
// price taken without the goods, never the goods without the price.
#include <random>

#include "../persistence/SaveFixture.h"
#include "KilledWriter.h"

#include "economy/Shop.h"
#include "economy/ShopArticles.h"
#include "economy/ShopRules.h"

namespace {

using economy::ArticleKind;

constexpr std::int32_t kCoin = 50'000'000;
constexpr std::int32_t kCash = 1'000'000;
constexpr std::int32_t kDice = 1'000'000;

// The purchases a buyer repeats: a scroll for coins, one for gems, one for dice, and a
// piece of equipment for dice (a new record each time).
const economy::Article kLoop[] = {
    *economy::ShopArticles::Find(ArticleKind::Scroll, 0),   // 110 for 10,000 coins
    *economy::ShopArticles::Find(ArticleKind::Scroll, 16),  // 115 for 15 gems
    *economy::ShopArticles::Find(ArticleKind::Dice, 0),     // 100 for 30 dice
    *economy::ShopArticles::Find(ArticleKind::Dice, 4),     // 305 for 600 dice
};

class ShopCrashTest : public SaveTest {
protected:
    void Load() {
        Record().DataLoad();
        Record().DataLoad(0);
        Items().DatabaseLoad();
    }
    int Pieces(int itemNum) {
        int pieces = 0;
        for (const items::Items& item : Items().itemList)
            if (item.key != 0 && item.itemNum == itemNum) pieces += item.count == 0 ? 1 : item.count;
        return pieces;
    }
};

TEST_F(ShopCrashTest, ABuyerKilledMidPurchaseLeavesItWholeOrUndone) {
    Load();
    persistence::Database& record = Record();
    record.SetCoin(kCoin);
    record.SetCash(kCash);
    record.SetDice(kDice);
    record.DataSave("Coin", kCoin);
    record.DataSave("Cash", kCash);
    record.DataSave("Dice", kDice);
    for (const char* tab : {"SlotCount_0", "SlotCount_1", "SlotCount_2"}) record.DataSaveSlot(tab, 1'000);
    record.DataSaveSlot("SlotCount_3", 5'000);
    record.DataSaving();
    Load();

    std::mt19937 pick(20240611);
    int purchases = 0;
    for (int round = 0; round < 30; ++round) {
        // No connection may cross the fork: the parent lets go of the store first.
        persistence::Prefs::Install(nullptr);
        // Let the buyer finish a few purchases, then kill it in the middle of the next ones.
        const int finished = std::uniform_int_distribution<int>(1, 8)(pick);
        const killed_writer::End end = killed_writer::KillAfter(finished, [&](const std::function<void()>& tick) {
            auto opened = platform::PreferenceStore::Open(dir);
            if (opened.status != platform::StoreOpenStatus::Ok) ::_exit(3);
            persistence::Prefs::Install(std::move(opened.store));
            Load();
            for (int step = round;; ++step) {
                const economy::ShopOutcome outcome = economy::ShopRules::Buy(kLoop[step % 4], economy::Shop::Wallet());
                if (!outcome.bought || !economy::Shop::Apply(outcome)) ::_exit(5);
                tick();
            }
        });
        ASSERT_EQ(end, killed_writer::End::Killed) << "the buyer stopped by itself";

        OpenStore();
        Load();
        const int enchant = Pieces(110), plus = Pieces(115), gold = Pieces(100), lancelots = Pieces(305);
        EXPECT_EQ(kCoin - record.Coin(), 10'000 * enchant) << "round " << round;
        EXPECT_EQ(kCash - record.Cash(), 15 * plus) << "round " << round;
        EXPECT_EQ(kDice - record.Dice(), 30 * gold + 600 * lancelots) << "round " << round;
        // The item list itself is whole: every counted record stored, nothing beyond.
        ASSERT_EQ(record.listCount, static_cast<int>(Items().itemList.size())) << "round " << round;
        for (int key = 1; key < record.listCount; ++key)
            ASSERT_TRUE(store().HasKey(persistence::ItemDatabase::ItemKey(0, key))) << "round " << round;
        ASSERT_FALSE(store().HasKey(persistence::ItemDatabase::ItemKey(0, record.listCount))) << "round " << round;
        const int total = enchant + plus + gold + lancelots;
        EXPECT_GE(total, purchases + finished) << "round " << round << ": a finished purchase was lost";
        purchases = total;
    }
}

}  // namespace
