// The document store's ordered query: the top ten of one collection of 100,000 documents by
// one field, as the ranking asks it (budget: 2 ms median on SQLite). Measured through the
// field index for a top-level and a nested field, plus one document write.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "platform/SqliteDocumentStore.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::SqliteDocumentStore;

constexpr int kDocuments = 100000;
constexpr const char* kCollection = "rank/level/ranklist";

/// A store of 100,000 ranking-like documents in a scratch folder (the system's temporary
/// folder unless QUORVALE_BENCH_DIR names another), built once and removed at exit.
struct Filled {
    fs::path dir;
    std::unique_ptr<SqliteDocumentStore> store;

    Filled() {
        const char* base = std::getenv("QUORVALE_BENCH_DIR");
        std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "quorvale-docs-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        store = SqliteDocumentStore::Open(dir / SqliteDocumentStore::kFileName).store;
        if (!store) return;
        std::mt19937 draw(20261223);
        std::uniform_int_distribution<int> level(1, 300);
        std::uniform_int_distribution<int> attack(1, 5000000);
        for (int i = 0; i < kDocuments; ++i) {
            const std::string uid = "local-" + std::to_string(1000000 + i);
            store->Set(std::string(kCollection) + "/" + uid, json{{"name", "player" + std::to_string(i)},
                                                                  {"uid", uid},
                                                                  {"level", level(draw)},
                                                                  {"stats", {{"attack", attack(draw)}}},
                                                                  {"equip", "0,0,0,0,0,0,1,300,0,0,0,0,0,0,0,"}});
        }
    }
    ~Filled() {
        store.reset();
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }
};

Filled& Shared() {
    static Filled filled;
    return filled;
}

void Query(benchmark::State& state, const char* field) {
    Filled& f = Shared();
    if (!f.store) {
        state.SkipWithError("no store");
        return;
    }
    const platform::DocumentQuery query{kCollection, field, true, 10};
    for (auto _ : state) {
        auto result = f.store->Query(query);
        if (!result.ok || result.documents.size() != 10) {
            state.SkipWithError("query failed");
            return;
        }
        benchmark::DoNotOptimize(result);
    }
}

void BM_TopTenByField(benchmark::State& state) { Query(state, "level"); }
void BM_TopTenByNestedField(benchmark::State& state) { Query(state, "stats.attack"); }

void BM_ReplaceOneDocument(benchmark::State& state) {
    Filled& f = Shared();
    if (!f.store) {
        state.SkipWithError("no store");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        auto r = f.store->Set(std::string(kCollection) + "/bench",
                              json{{"name", "bench"}, {"level", ++n % 300}, {"stats", {{"attack", n}}}});
        benchmark::DoNotOptimize(r);
    }
}

}  // namespace

BENCHMARK(BM_TopTenByField)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TopTenByNestedField)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReplaceOneDocument)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
