// The preference store's budgets: one commit of one key with 300 items stored (median, p99 and
// worst over 10,000 commits, checkpoints included), deleting an early item of a 300-item bag,
// and the start-up integrity check; each against the same work done by rewriting one whole
// file atomically (serialise, write a temporary, fsync, rename), as phone preference stores do,
// and the commit also against bare SQLite with its automatic checkpoint.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStore;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 300;
constexpr int kCommits = 10000;

// A scratch data directory on the same disk as the player's (the system's temporary folder
// unless QUORVALE_BENCH_DIR names another), removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const char* base = std::getenv("QUORVALE_BENCH_DIR");
        std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "quorvale-bench-XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// One item's stored text: fifteen numbers, each followed by a comma.
std::string ItemText(int n) {
    const int fields[15] = {1, n % 11, 3, 14 + n % 7, n % 7, 0, n % 2, 300 + n % 1200, 2, 3, 7, 11, 250, 120, 90};
    std::string text;
    for (const int f : fields) text += std::to_string(f) + ",";
    return text;
}

std::string ItemKey(int index) { return "0_item_" + std::to_string(index); }

// The save a player with a full bag has: the record's keys, the ranking copy and 300 items.
std::map<std::string, nlohmann::json> PlayerSave() {
    std::map<std::string, nlohmann::json> save;
    for (const char* name : {"cash", "coin", "dice", "review", "adtime", "cloudtime", "uid", "banned", "log"})
        save[name] = 12345;
    for (int i = 0; i < 2; ++i) save["characterslot_" + std::to_string(i)] = 1;
    for (const char* name : {"quest", "questclear", "achievements", "bossraid", "button"})
        for (int i = 0; i < 10; ++i) save["0_" + std::string(name) + "_" + std::to_string(i)] = i * 37;
    for (int i = 0; i < 28; ++i) save["0_dailyreward_" + std::to_string(i)] = 1;
    for (const char* name : {"lv", "hp", "mp", "map", "playerimage", "hppotion", "mppotion", "tutorial", "listcount"})
        save["0_" + std::string(name)] = 250;
    save["0_exp"] = "3000000000";
    for (int i = 0; i < 10; ++i) {
        save["namelist_" + std::to_string(i)] = "player name " + std::to_string(i);
        save["levellist_" + std::to_string(i)] = 287.0f;
        save["uidlist_" + std::to_string(i)] = "8c1f0e1c2d3b4a59687766554433221100ffee";
        save["equiplist_" + std::to_string(i)] = "1305,1306,1307,1308,1309,1310,1311,1312,1313,";
    }
    for (int i = 1; i <= kItems; ++i) save[ItemKey(i)] = ItemText(i);
    return save;
}

std::unique_ptr<PreferenceStore> OpenFilledStore(const fs::path& dir) {
    PreferenceStore::OpenOptions options;
    options.log = [](std::string_view) {};
    auto opened = PreferenceStore::Open(dir, options);
    if (!opened.store) return nullptr;
    for (const auto& [key, value] : PlayerSave()) {
        if (value.is_number_integer()) opened.store->SetInt(key, value.get<int>());
        else if (value.is_number_float()) opened.store->SetFloat(key, value.get<float>());
        else opened.store->SetString(key, value.get<std::string>());
    }
    opened.store->Save();
    return std::move(opened.store);
}

// The whole-file store: every key serialised to JSON, written to a temporary file, synced and
// renamed over the old one.
class WholeFileStore {
public:
    explicit WholeFileStore(const fs::path& dir) : path_(dir / "prefs.json"), temp_(dir / "prefs.json.tmp") {}
    std::map<std::string, nlohmann::json> values = PlayerSave();

    /// Bytes written by the last commit.
    std::size_t Commit() {
        const std::string text = nlohmann::json(values).dump();
        const int fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return 0;
        const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
        ::close(fd);
        if (!ok || ::rename(temp_.c_str(), path_.c_str()) != 0) return 0;
        return text.size();
    }

private:
    fs::path path_;
    fs::path temp_;
};

// Median, p99 and worst of the recorded times, as counters in microseconds.
void Report(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double q) { return micros[static_cast<std::size_t>(q * (micros.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = micros.back();
}

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// One key changed and committed, as a save after a kill or a pick-up does. Argument: the
// untimed pause between commits in microseconds. Back to back (0) is the hardest case for the
// checkpoints to keep up with; with a pause, as in play, the log also starts over now and
// then, which is when SQLite would sync on the committing thread if it were allowed to.
void BM_StoreCommitOneKey(benchmark::State& state) {
    const auto pause = std::chrono::microseconds(state.range(0));
    ScratchDir dir;
    auto store = OpenFilledStore(dir.path() / "data");
    if (!store) return state.SkipWithError("store did not open");
    std::vector<double> micros;
    micros.reserve(kCommits);
    int n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        store->SetInt("coin", ++n);
        store->Save();
        const double took = MicrosSince(start);
        micros.push_back(took);
        state.SetIterationTime(took / 1e6);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    Report(state, micros);
}
BENCHMARK(BM_StoreCommitOneKey)->Arg(0)->Arg(1000)->Iterations(kCommits)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same commit on a bare SQLite file in WAL mode with SQLite's own settings (automatic
// checkpoint in the committing thread, synchronous=NORMAL) and no sealing: the floor of one
// commit, and the stalls the store's checkpoint thread removes.
void BM_BareSqliteCommitOneKey(benchmark::State& state) {
    const auto pause = std::chrono::microseconds(state.range(0));
    ScratchDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "bare.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 " CREATE TABLE prefs (id TEXT PRIMARY KEY, value BLOB) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?1, ?2)", -1, &put, nullptr);
    const auto write = [put](const std::string& key, const std::string& value) {
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(put, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        sqlite3_step(put);
        sqlite3_reset(put);
    };
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : PlayerSave()) write(key, value.dump());
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    std::vector<double> micros;
    micros.reserve(kCommits);
    int n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        write("coin", std::to_string(++n));
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        const double took = MicrosSince(start);
        micros.push_back(took);
        state.SetIterationTime(took / 1e6);
        if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    sqlite3_finalize(put);
    sqlite3_close_v2(db);
    Report(state, micros);
}
BENCHMARK(BM_BareSqliteCommitOneKey)->Arg(0)->Arg(1000)->Iterations(kCommits)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WholeFileCommitOneKey(benchmark::State& state) {
    ScratchDir dir;
    WholeFileStore file(dir.path());
    std::vector<double> micros;
    micros.reserve(kCommits);
    std::size_t bytes = 0;
    int n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        file.values["coin"] = ++n;
        bytes = file.Commit();
        const double took = MicrosSince(start);
        micros.push_back(took);
        state.SetIterationTime(took / 1e6);
    }
    Report(state, micros);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeFileCommitOneKey)->Iterations(kCommits)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Deleting the item at key 1 of 300: every later item moves one key down (299 rewrites), the
// old last key is deleted and the count saved. `commitEachStep` commits after every write, as
// the item list's plain algorithm does; otherwise the change is one atomic group.
void BM_StoreDeleteEarlyItem(benchmark::State& state) {
    const bool commitEachStep = state.range(0) != 0;
    ScratchDir dir;
    auto store = OpenFilledStore(dir.path() / "data");
    if (!store) return state.SkipWithError("store did not open");
    std::vector<std::string> items;
    for (int i = 1; i <= kItems; ++i) items.push_back(ItemText(i));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            std::optional<PreferenceStore::AtomicGroup> group;
            if (!commitEachStep) group.emplace(*store);
            store->DeleteKey(ItemKey(1));
            store->Save();
            for (int i = 2; i <= kItems; ++i) {
                store->SetString(ItemKey(i - 1), items[i - 1]);
                store->Save();
                store->SetInt("0_listcount", i);
                store->Save();
            }
            store->DeleteKey(ItemKey(kItems));
            store->SetInt("0_listcount", kItems);
            store->Save();
        }
        const double took = MicrosSince(start);
        micros.push_back(took);
        state.SetIterationTime(took / 1e6);
        // Untimed: put a 300th item back so every round deletes from a full bag.
        std::rotate(items.begin(), items.begin() + 1, items.end());
        store->SetString(ItemKey(kItems), items.back());
        store->Save();
    }
    Report(state, micros);
}
BENCHMARK(BM_StoreDeleteEarlyItem)->Arg(0)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreDeleteEarlyItem)->Arg(1)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_WholeFileDeleteEarlyItem(benchmark::State& state) {
    const bool commitEachStep = state.range(0) != 0;
    ScratchDir dir;
    WholeFileStore file(dir.path());
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        file.values.erase(ItemKey(1));
        if (commitEachStep) file.Commit();
        for (int i = 2; i <= kItems; ++i) {
            file.values[ItemKey(i - 1)] = file.values[ItemKey(i)];
            if (commitEachStep) file.Commit();
            file.values["0_listcount"] = i;
            if (commitEachStep) file.Commit();
        }
        file.values.erase(ItemKey(kItems));
        file.values["0_listcount"] = kItems;
        file.Commit();
        const double took = MicrosSince(start);
        micros.push_back(took);
        state.SetIterationTime(took / 1e6);
        file.values[ItemKey(kItems)] = ItemText(kItems);
    }
    Report(state, micros);
}
BENCHMARK(BM_WholeFileDeleteEarlyItem)->Arg(0)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeFileDeleteEarlyItem)->Arg(1)->Iterations(3)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Start-up cost: the full integrity check against the quicker quick_check on a full save, and
// the whole Open (keys, check, backup generation) plus close.
void BM_StartupCheck(benchmark::State& state) {
    const bool quick = state.range(0) != 0;
    ScratchDir dir;
    fs::path file;
    {
        auto store = OpenFilledStore(dir.path() / "data");
        if (!store) return state.SkipWithError("store did not open");
        file = store->path();
    }
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    const char* sql = quick ? "PRAGMA quick_check" : "PRAGMA integrity_check";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close_v2(db);
}
BENCHMARK(BM_StartupCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenAndClose(benchmark::State& state) {
    ScratchDir dir;
    OpenFilledStore(dir.path() / "data");
    PreferenceStore::OpenOptions options;
    options.log = [](std::string_view) {};
    for (auto _ : state) {
        auto opened = PreferenceStore::Open(dir.path() / "data", options);
        if (!opened.store) return state.SkipWithError("store did not open");
    }
}
BENCHMARK(BM_OpenAndClose)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
