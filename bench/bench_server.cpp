// The services host on loopback against the bare database, SQLite and PostgreSQL, over
// 100,000 ranking rows: a top-ten ranking query and a cloud-copy read, each as the bare SQL
// statement on its own connection, through the host's storage layer in-process, and through
// the host over HTTP with a signed-in client; one bare HTTP round trip on loopback for the
// budget (host top ten <= 2 x bare query + one round trip); and sign-ins per second, whose
// cost is the Argon2id check measured alone. PostgreSQL runs when QUORVALE_BENCH_POSTGRES
// (or QUORVALE_TEST_POSTGRES) names a database, e.g. under scripts/with_postgres.sh.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <random>
#include <string>

#include "platform/SqliteDatabase.h"
#include "server/Host.h"
#include "server/OpenStorage.h"
#include "server/PasswordHasher.h"
#include "server/PgConnection.h"
#include "server/ServicesClient.h"
#include "server/Storage.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Measures the same two reads, a top-ten query and one document, at growing distance from the
// database: bare SQL, the storage layer, the raw HTTP reply and the full client. A rig for each
// kind of database is built on first use and kept for the process; it holds the filled tables, the
// host, a session token and the path of the document to read. Benchmarks that need a rig ask for
// it first and return at once when there is none. The loopback and password benchmarks need no rig
// and serve as reference costs.
constexpr int kPlayers = 100000;
// Serves both as the collection to query and as the path prefix under which Fill stores the rows.
// HostReply spells it out again in its URL, so the two must change together.
constexpr const char* kList = "rank/rank_0/ranklist";
constexpr const char* kPassword = "bench password 1";
// Sorts on the per-field table and joins the documents for their text. The path as second key
// settles the order of equal values. The data is column 1 here but column 0 in kReadSql, hence the
// column choice in the bare benchmarks.
constexpr const char* kTopTenSql =
    "SELECT d.id, d.data FROM document_fields AS f JOIN documents AS d ON d.path = f.path"
    " WHERE f.collection = $1 AND f.field = $2 ORDER BY f.value DESC, f.path DESC LIMIT $3";
constexpr const char* kReadSql = "SELECT data FROM documents WHERE path = $1";

// The first variable that is set and not empty wins, so the bench's own database takes precedence
// over the test one. An empty result means that there is no database.
std::string PostgresUrl() {
    for (const char* name : {"QUORVALE_BENCH_POSTGRES", "QUORVALE_TEST_POSTGRES"}) {
        if (const char* url = std::getenv(name); url && *url) return url;
    }
    return {};
}

/// One filled database with a host over it and a signed-in player.
struct Rig {
    std::string spec, error, cloudPath;
    fs::path dir;
    std::unique_ptr<server::Host> host;
    std::string session;

    // The order matters: the tables are filled before the host takes the storage over, and the
    // host must be running before the client can create the account, sign in and store its cloud
    // copy. The early returns before the host is made leave it null, which Get reports as no rig.
    explicit Rig(bool postgres) {
        if (postgres) {
            spec = PostgresUrl();
            if (spec.empty()) {
                error = "no PostgreSQL database given";
                return;
            }
            std::string ignored;
            if (auto c = server::PgConnection::Connect(spec, ignored)) {
                // Starts from an empty schema, so rows of an earlier run cannot mix with the new
                // ones. It runs on the plain URL, before the search path below is added.
                c->Exec("DROP SCHEMA IF EXISTS quorvale_bench CASCADE; CREATE SCHEMA quorvale_bench");
            }
            // Puts the schema into the connection string itself, so whatever connects with spec
            // later finds the bench's tables, the bare benchmark included. A URL that already has
            // a query part gets '&', another gets '?'; %3D is an encoded '='.
            spec += (spec.find('?') == std::string::npos ? "?" : "&") +
                    std::string("options=-csearch_path%3Dquorvale_bench");
        } else {
            // Lets the caller choose the disk that is measured; the system's temporary directory
            // is the fallback.
            const char* base = std::getenv("QUORVALE_BENCH_DIR");
            std::string pattern = ((base && *base) ? fs::path(base) : fs::temp_directory_path()) / "quorvale-host-XXXXXX";
            // mkdtemp replaces the X's inside the string itself, so afterwards pattern holds the
            // real directory name.
            if (!mkdtemp(pattern.data())) return;
            dir = pattern;
            // BareSqlite cuts the seven characters of "sqlite:" off again to get the file name.
            spec = "sqlite:" + (dir / "services.db").string();
        }
        auto opened = server::OpenStorage(spec, 8);
        if (!opened.storage) {
            error = opened.error;
            return;
        }
        Fill(*opened.storage);
        if (postgres) {
            // Fresh statistics, as the database's own autovacuum would soon have them.
            std::string ignored;
            if (auto c = server::PgConnection::Connect(spec, ignored)) c->Exec("ANALYZE");
        }
        server::HostConfig config;
        config.threads = 8;
        // Swallows the log lines, so that writing them does not count towards the request times.
        config.log = [](std::string_view) {};
        // Ownership of the storage moves to the host here; from now on it is reached through
        // host->storage().
        host = std::make_unique<server::Host>(config, std::move(opened.storage));
        if (!host->Start(error)) return;
        server::ServicesClient client(host->url());
        client.CreateAccount("benchplayer", kPassword);
        const auto code = client.RequestCode("benchplayer", kPassword);
        const auto opened2 = client.OpenSession(code.value.code);
        session = opened2.value.token;
        // The path depends on the uid handed out at sign-in, so it is known only now.
        cloudPath = "cloud/" + opened2.value.uid;
        // A cloud copy of one character with a full bag, about 20 KB.
        json slot = json::object();
        for (int k = 0; k < 150; ++k) slot["items_" + std::to_string(k)] = "0,3,0,0,4,0,1,301,12,0,0,0,0,0,0,";
        for (int k = 0; k < 28; ++k) slot["dailyreward_" + std::to_string(k)] = k;
        client.Set(cloudPath, {{"coin", 123456}, {"uid", opened2.value.uid}, {"slot_0", slot}});
    }
    // The host goes first, so that it lets go of the database before the directory is deleted. For
    // PostgreSQL dir is empty and nothing is removed. The error code keeps a failed removal from
    // throwing out of the destructor.
    ~Rig() {
        host.reset();
        std::error_code ignored;
        if (!dir.empty()) fs::remove_all(dir, ignored);
    }

    static void Fill(server::Storage& storage) {
        // A fixed seed gives both databases the same sequence of levels, so their results rest on
        // the same rows.
        std::mt19937 draw(20261225);
        std::uniform_int_distribution<int> level(1, 300);
        std::uniform_int_distribution<int> percent(0, 9999);
        json equip = json::object();
        for (int n = 3; n <= 13; ++n)
            equip["equip" + std::to_string(n)] = "0,0,0,0,0,0,1," + std::to_string(n * 100) + ",0,0,0,0,0,0,0,";
        for (int i = 0; i < kPlayers; ++i) {
            // Starting at 1000000 gives all uids the same length, player1000000 to player1099999,
            // so sorting them as text is sorting them by number.
            const std::string uid = "player" + std::to_string(1000000 + i);
            // A whole level plus a fraction of four digits: 120 and 4567 give 120.4567. With about
            // three million possible values, ties are rare among the 100,000 rows.
            const double value = level(draw) + percent(draw) / 10000.0;
            storage.SetDocument(std::string(kList) + "/" + uid,
                                {{"uid", uid},
                                 {"level", value},
                                 {"name", "player " + std::to_string(i)},
                                 {"attack", i},
                                 {"date", platform::DocumentDatabase::ServerTimestamp()},
                                 {"equip", equip}},
                                1'750'000'000'000);
        }
    }
};

// Holds the lock while a rig is being built, so other threads wait for the finished one. A rig
// without a host stays in the map too: later calls get null at once instead of trying again.
Rig* Get(bool postgres) {
    // Threaded runs ask from every thread at once; the first one fills the database.
    static std::mutex mutex;
    static std::map<bool, std::unique_ptr<Rig>> rigs;
    std::lock_guard lock(mutex);
    auto& rig = rigs[postgres];
    if (!rig) rig = std::make_unique<Rig>(postgres);
    return rig->host ? rig.get() : nullptr;
}

// Sets rig and, when there is none, marks the benchmark as skipped. The caller must return on
// false, as rig is then null.
bool Ready(benchmark::State& state, Rig*& rig, bool postgres) {
    rig = Get(postgres);
    if (!rig) state.SkipWithError(postgres ? "no PostgreSQL (set QUORVALE_BENCH_POSTGRES)" : "no SQLite rig");
    return rig != nullptr;
}

// --- the bare database: the same statements on a connection of their own -------------------

void BareSqlite(benchmark::State& state, bool topTen) {
    Rig* rig;
    if (!Ready(state, rig, false)) return;
    // A connection apart from the host's. Without the create flag, a missing file is an error and
    // not a new, empty database.
    auto db = platform::SqliteDatabase::Open(rig->spec.substr(7), SQLITE_OPEN_READWRITE).db;
    std::string sql = topTen ? kTopTenSql : kReadSql;
    // Turns $1 into ?1 and so on, because SQLite takes $1 for a name, while ?1 fixes the index
    // that the binds below use. The read statement has only $1; the other two are not found and
    // are passed over.
    for (const std::string p : {"1", "2", "3"}) {
        if (const auto at = sql.find("$" + p); at != std::string::npos) sql.replace(at, 2, "?" + p);
    }
    // Prepared once outside the loop, so the iterations pay for binding, stepping and reading, not
    // for parsing the SQL.
    auto stmt = db->Prepare(sql.c_str());
    std::size_t bytes = 0;
    for (auto _ : state) {
        if (topTen) {
            stmt.BindText(1, kList);
            stmt.BindText(2, "level");
            stmt.BindInt(3, 10);
        } else {
            stmt.BindText(1, rig->cloudPath);
        }
        int rows = 0;
        while (stmt.Step() == SQLITE_ROW) {
            bytes += stmt.ColumnText(topTen ? 1 : 0).size();
            ++rows;
        }
        // The statement must be reset before it can be bound and run again in the next iteration.
        stmt.Reset();
        // A query that finds too little would look fast, so a wrong count ends the benchmark with
        // an error instead of a time.
        if (rows != (topTen ? 10 : 1)) return state.SkipWithError("wrong row count");
    }
    benchmark::DoNotOptimize(bytes);
}

void BarePostgres(benchmark::State& state, bool topTen) {
    Rig* rig;
    if (!Ready(state, rig, true)) return;
    std::string error;
    auto c = server::PgConnection::Connect(rig->spec, error);
    // The host's connections keep one plan a statement, without parallel workers; so does
    // this one, so that both run the same plan.
    if (c) c->Exec("SET max_parallel_workers_per_gather = 0; SET plan_cache_mode = force_generic_plan");
    // The null check comes first, so a failed connection is never asked to prepare; either failure
    // is reported through the same error text.
    if (!c || !c->Prepare("bench", topTen ? kTopTenSql : kReadSql, error)) return state.SkipWithError(error.c_str());
    const std::vector<std::optional<std::string>> params =
        topTen ? std::vector<std::optional<std::string>>{std::string(kList), std::string("level"), std::string("10")}
               : std::vector<std::optional<std::string>>{rig->cloudPath};
    for (auto _ : state) {
        const server::PgResult r = c->Run("bench", params);
        if (r.rows() != (topTen ? 10 : 1)) return state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(r.Text(0, topTen ? 1 : 0));
    }
}

// --- the host's storage layer in-process, and the host over HTTP ---------------------------

void Storage(benchmark::State& state, bool postgres, bool topTen) {
    Rig* rig;
    if (!Ready(state, rig, postgres)) return;
    // The host's own storage object, called directly on the benchmark's thread: no HTTP, no
    // session and no client parsing in this figure.
    server::Storage& storage = rig->host->storage();
    for (auto _ : state) {
        if (topTen) {
            const auto r = storage.QueryDocuments({kList, "level", true, 10});
            if (r.documents.size() != 10) return state.SkipWithError("query failed");
        } else {
            const auto d = storage.GetDocument(rig->cloudPath);
            if (!d.exists) return state.SkipWithError("read failed");
        }
    }
}

void Host(benchmark::State& state, bool postgres, bool topTen) {
    Rig* rig;
    if (!Ready(state, rig, postgres)) return;
    // With several threads, each one runs this function and so has a client of its own; they share
    // the rig's one session token.
    server::ServicesClient client(rig->host->url());
    client.SetSession(rig->session);
    for (auto _ : state) {
        if (topTen) {
            const auto r = client.Query({kList, "level", true, 10});
            if (!r.ok() || r.value.documents.size() != 10) return state.SkipWithError("query failed");
        } else {
            const auto d = client.Get(rig->cloudPath);
            if (!d.ok() || !d.value.exists) return state.SkipWithError("read failed");
        }
    }
    // Makes the table show requests per second, added up over the threads.
    state.SetItemsProcessed(state.iterations());
}

/// Seconds spent inside the host's handlers of `route` so far, from its metrics.
double HandlerSeconds(httplib::Client& client, const std::string& route) {
    const auto res = client.Get(server::api::kMetrics);
    if (!res) return 0;
    // A metrics line reads name{route="documents.get"} 1.25. The key ends with the space, so atof
    // starts right at the number and stops at the line's end. A missing line or a failed request
    // counts as 0.
    const std::string key = "quorvale_request_seconds_sum{route=\"" + route + "\"} ";
    const std::size_t at = res->body.find(key);
    return at == std::string::npos ? 0 : std::atof(res->body.c_str() + at + key.size());
}

/// The host's reply as the wire carries it, without the client's JSON parse: the host's own
/// cost plus the round trip, on the same footing as the bare statements, which read texts.
void HostReply(benchmark::State& state, bool postgres, bool topTen) {
    Rig* rig;
    if (!Ready(state, rig, postgres)) return;
    httplib::Client client(rig->host->url());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    // The body is left as it arrived, so reply_bytes counts what was sent and no time goes into
    // unpacking.
    client.set_decompress(false);
    const httplib::Headers headers{{"Authorization", "Bearer " + rig->session}};
    const std::string path = topTen ? "/v1/query/rank/rank_0/ranklist?orderBy=level&direction=desc&limit=10"
                                    : "/v1/documents/" + rig->cloudPath;
    const std::string route = topTen ? "documents.query" : "documents.get";
    // The metric is a running total over the host's life, with earlier benchmarks of the same
    // route in it, so only the difference from here on belongs to this run.
    const double before = HandlerSeconds(client, route);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto res = client.Get(path, headers);
        if (!res || res->status != 200) return state.SkipWithError("request failed");
        bytes += res->body.size();
    }
    state.SetItemsProcessed(state.iterations());
    // Seconds to microseconds per request: 0.5 s more over 1000 requests gives 500. The max keeps
    // the divisor from being zero.
    state.counters["in_host_us"] = (HandlerSeconds(client, route) - before) * 1e6 /
                                   static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["reply_bytes"] =
        static_cast<double>(bytes) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
}

// One iteration is a whole sign-in of two requests: the password buys a code, and the code opens a
// session.
void SignIn(benchmark::State& state, bool postgres) {
    Rig* rig;
    if (!Ready(state, rig, postgres)) return;
    server::ServicesClient client(rig->host->url());
    for (auto _ : state) {
        const auto code = client.RequestCode("benchplayer", kPassword);
        if (!code.ok() || !client.OpenSession(code.value.code).ok()) return state.SkipWithError("sign-in failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// --- references: one loopback round trip, one Argon2id check ----------------------------

void BM_LoopbackRoundTrip(benchmark::State& state) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    // Keeps one connection usable for the whole run; at a lower limit the server would close it
    // now and then, and reconnecting would be timed as well.
    server.set_keep_alive_max_count(1 << 30);
    // A reply of state.range(0) bytes: the top ten's reply is about 7 KB.
    const std::string reply =
        "\"" + std::string(static_cast<std::size_t>(std::max<std::int64_t>(state.range(0), 2) - 2), 'x') + "\"";
    server.Get("/ping", [&reply](const httplib::Request&, httplib::Response& res) {
        res.set_content(reply, "application/json");
    });
    // Binding happens here and not on the server's thread, so the port is known before the client
    // is made.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    {
        // The inner block destroys the client, and with it the kept-alive connection, before the
        // server is stopped and its thread joined.
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        client.set_decompress(false);
        for (auto _ : state) {
            if (!client.Get("/ping")) return state.SkipWithError("no answer");
        }
    }
    server.stop();
    thread.join();
}

void BM_Argon2idCheck(benchmark::State& state) {
    server::PasswordHasher hasher(1);
    // Hashing stays outside the loop, so only the check is timed, and with the right password.
    const std::string hash = hasher.Hash(kPassword);
    for (auto _ : state) benchmark::DoNotOptimize(hasher.Verify(hash, kPassword));
    // Bytes divided by 2^20: 67108864 would show as 64.
    state.counters["memory_MiB"] = static_cast<double>(server::PasswordHasher::MemoryBytes()) / (1 << 20);
    state.counters["passes"] = static_cast<double>(server::PasswordHasher::Passes());
}

}  // namespace

// Arg is the reply's size in bytes. Real time is used because the server answers on another
// thread, and this thread's CPU time would miss the wait.
BENCHMARK(BM_LoopbackRoundTrip)->Arg(2)->Arg(7000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Argon2idCheck)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_CAPTURE(BareSqlite, top_ten, true)->Name("SQLite/TopTen/Bare")->Unit(benchmark::kMicrosecond);
// Storage, Host and HostReply take postgres first and topTen second, while the bare functions take
// topTen alone. All are bools, so swapped arguments would still compile.
BENCHMARK_CAPTURE(Storage, sqlite_top_ten, false, true)->Name("SQLite/TopTen/Storage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostReply, sqlite_topten_reply, false, true)
    ->Name("SQLite/TopTen/HostReply")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, sqlite_top_ten, false, true)->Name("SQLite/TopTen/Host")->UseRealTime()->Unit(benchmark::kMicrosecond);
// Shares its name with the single-threaded case above; the library adds the thread count to the
// name, which keeps the two rows apart.
BENCHMARK_CAPTURE(Host, sqlite_top_ten4, false, true)
    ->Name("SQLite/TopTen/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareSqlite, read, false)->Name("SQLite/Read/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Storage, sqlite_read, false, false)->Name("SQLite/Read/Storage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostReply, sqlite_read_reply, false, false)
    ->Name("SQLite/Read/HostReply")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, sqlite_read, false, false)->Name("SQLite/Read/Host")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, sqlite_read4, false, false)
    ->Name("SQLite/Read/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SignIn, sqlite, false)
    ->Name("SQLite/SignIn/Host")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
// Iterations are per thread: 4 threads of 10 make 40 sign-ins, as many as in the single-threaded
// case.
BENCHMARK_CAPTURE(SignIn, sqlite4, false)
    ->Name("SQLite/SignIn/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Without a PostgreSQL database, this and the cases below are reported as skipped, and the SQLite
// results still stand.
BENCHMARK_CAPTURE(BarePostgres, top_ten, true)->Name("PostgreSQL/TopTen/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Storage, pg_top_ten, true, true)->Name("PostgreSQL/TopTen/Storage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostReply, pg_topten_reply, true, true)
    ->Name("PostgreSQL/TopTen/HostReply")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, pg_top_ten, true, true)->Name("PostgreSQL/TopTen/Host")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, pg_top_ten4, true, true)
    ->Name("PostgreSQL/TopTen/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BarePostgres, read, false)->Name("PostgreSQL/Read/Bare")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Storage, pg_read, true, false)->Name("PostgreSQL/Read/Storage")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(HostReply, pg_read_reply, true, false)
    ->Name("PostgreSQL/Read/HostReply")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, pg_read, true, false)->Name("PostgreSQL/Read/Host")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Host, pg_read4, true, false)
    ->Name("PostgreSQL/Read/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SignIn, pg, true)
    ->Name("PostgreSQL/SignIn/Host")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(SignIn, pg4, true)
    ->Name("PostgreSQL/SignIn/Host")
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
