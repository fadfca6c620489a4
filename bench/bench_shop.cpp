// One purchase of the shop on a full bag (300 records): the price taken and the goods given
// as one atomic change of a real store file, beside the same writes committed one after
// the other (the price first, then the items), which is what a crash could split.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "economy/ItemPlus.h"
#include "economy/Shop.h"
#include "economy/ShopArticles.h"
#include "economy/ShopRules.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace {

constexpr int kRecords = 300;

/// A headless engine with a store in a fresh temporary folder, a 300-record item list with a
/// stack of Mega HP potions, and plenty of coins and dice.
class Buyer {
public:
    Buyer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        auto opened = platform::PreferenceStore::Open(dir_);
        ok_ = opened.status == platform::StoreOpenStatus::Ok;
        persistence::Prefs::Install(std::move(opened.store));
        engine::GameObject* go = engine::GameObject::Create("Database");
        db_ = go->AddComponent<persistence::Database>();
        items_ = go->AddComponent<persistence::ItemDatabase>();
        go->AddComponent<persistence::MaxCount>();
        db_->DataLoad(0);
        items_->DatabaseLoad();
        economy::ItemPlus(1, 208);
        while (static_cast<int>(items_->itemList.size()) < kRecords) {
            items_->DataReset();
            items_->_data[7] = 300 + static_cast<int>(items_->itemList.size()) % 14;
            items_->DatabaseSave();
        }
        db_->SetSlotCount_3(5'000);
        db_->SetSlotCount_0(1'000'000);
        Refill();
    }
    ~Buyer() {
        persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return ok_; }
    persistence::Database& record() { return *db_; }
    persistence::ItemDatabase& items() { return *items_; }
    /// Back to plenty of coins and dice and a stack of one potion.
    void Refill() {
        db_->SetCoin(90'000'000);
        db_->SetDice(90'000'000);
        db_->DataSave("Coin", db_->Coin());
        db_->DataSave("Dice", db_->Dice());
        items_->DataReset(1);
        items_->_data[0] = 1;
        items_->DatabaseSave(1);
    }

private:
    engine::Engine engine_{engine::EngineOptions{}};
    std::filesystem::path dir_;
    bool ok_ = false;
    persistence::Database* db_ = nullptr;
    persistence::ItemDatabase* items_ = nullptr;
};

void BM_PotionPurchaseOneCommit(benchmark::State& state) {
    Buyer buyer;
    if (!buyer.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    const economy::Article mega = *economy::ShopArticles::Find(economy::ArticleKind::Potion, 8);
    int bought = 0;
    for (auto _ : state) {
        const economy::ShopOutcome outcome =
            economy::ShopRules::Buy(mega, economy::Shop::Wallet(), economy::ShopRules::ReadAmount("1"));
        economy::Shop::Apply(outcome);
        if (++bought == 4'000) {
            state.PauseTiming();
            buyer.Refill();
            bought = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PotionPurchaseOneCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_PotionPriceThenItemsTwoCommits(benchmark::State& state) {
    Buyer buyer;
    if (!buyer.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    persistence::Database& record = buyer.record();
    int bought = 0;
    for (auto _ : state) {
        record.SetCoin(record.Coin() - 3'000);
        record.DataSave("Coin", record.Coin());
        record.DataSaving();
        economy::ItemPlus(1, 208);
        if (++bought == 4'000) {
            state.PauseTiming();
            buyer.Refill();
            bought = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PotionPriceThenItemsTwoCommits)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DiceGearPurchaseOneCommit(benchmark::State& state) {
    Buyer buyer;
    if (!buyer.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    const economy::Article lancelot = *economy::ShopArticles::Find(economy::ArticleKind::Dice, 4);
    for (auto _ : state) {
        economy::Shop::Apply(economy::ShopRules::Buy(lancelot, economy::Shop::Wallet()));
        state.PauseTiming();
        buyer.items().DataDelete(static_cast<int>(buyer.items().itemList.size()) - 1);  // back to 300
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DiceGearPurchaseOneCommit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
