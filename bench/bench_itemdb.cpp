// The item list store's heavy edits on a full bag: deleting an early record of a 300-record
// list (every later record rewritten one key lower) and moving an early record to the end.
// Each is one atomic change of a real store file; the budget is 2 ms for the delete.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "platform/PreferenceStore.h"

namespace {

constexpr int kRecords = 300;

/// A headless engine with a store in a fresh temporary folder and a 300-record item list.
class FullBag {
public:
    FullBag() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvale-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        auto opened = platform::PreferenceStore::Open(dir_);
        ok_ = opened.status == platform::StoreOpenStatus::Ok;
        persistence::Prefs::Install(std::move(opened.store));
        engine::GameObject* go = engine::GameObject::Create("Database");
        db_ = go->AddComponent<persistence::Database>();
        items_ = go->AddComponent<persistence::ItemDatabase>();
        db_->DataLoad(0);
        items_->DatabaseLoad();
        while (static_cast<int>(items_->itemList.size()) < kRecords) Give();
    }
    ~FullBag() {
        persistence::Prefs::Install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    bool ok() const { return ok_; }
    persistence::ItemDatabase& items() { return *items_; }

    /// Appends one equipment item with some state, as a drop pickup would.
    void Give() {
        items_->DataReset();
        items_->_data[7] = 300 + static_cast<int>(items_->itemList.size()) % 14;
        items_->_data[3] = 2;
        items_->_data[12] = static_cast<int>(items_->itemList.size());
        items_->DatabaseSave();
    }

private:
    engine::Engine engine_{engine::EngineOptions{}};
    std::filesystem::path dir_;
    bool ok_ = false;
    persistence::Database* db_ = nullptr;
    persistence::ItemDatabase* items_ = nullptr;
};

void BM_DataDeleteEarlyOf300(benchmark::State& state) {
    FullBag bag;
    if (!bag.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state) {
        bag.items().DataDelete(1);
        state.PauseTiming();
        bag.Give();  // back to 300 records
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataDeleteEarlyOf300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_TempEarlyOf300(benchmark::State& state) {
    FullBag bag;
    if (!bag.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    for (auto _ : state) bag.items().Temp(1);
}
BENCHMARK(BM_TempEarlyOf300)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DatabaseSaveOneItemOf300(benchmark::State& state) {
    FullBag bag;
    if (!bag.ok()) {
        state.SkipWithError("store did not open");
        return;
    }
    int level = 0;
    for (auto _ : state) {
        bag.items().DataReset(150);
        bag.items()._data[4] = level++ % 7;
        bag.items().DatabaseSave(150);
    }
}
BENCHMARK(BM_DatabaseSaveOneItemOf300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
