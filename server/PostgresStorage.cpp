/*
 * Implements Storage on a pool of PostgreSQL connections. A public method takes a Lease, runs
 * prepared statements by their Sql number and turns the result into a status or rows; the Lease
 * gives the connection back when the method returns. Open fills the pool, and afterwards the mutex
 * guards only the idle list, so a leased connection belongs to one thread and queries run without
 * the lock. A method must not take a second Lease while it holds one: with every connection out,
 * it would wait for itself.
 */
#include "server/PostgresStorage.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/DocumentIndex.h"
#include "platform/DocumentPath.h"
#include "server/PgConnection.h"
#include "server/PostgresSchema.h"

namespace server {
namespace {

using Params = std::vector<std::optional<std::string>>;
using platform::DocumentDatabase;

// The order must match kSql below, since a value here is the index of its text there and part of
// the statement's name. A new entry goes at the same place in both lists, before kSqlCount.
enum Sql : int {
    kPing,
    kGetDoc,
    kSetDoc,
    kDeleteDoc,
    kQueryAsc,
    kQueryDesc,
    kCreateAccount,
    kAccountByName,
    kAccountByUid,
    kAllAccounts,
    kSetPassword,
    kAddSession,
    kFindSession,
    kDeleteSession,
    kDeleteSessionsOf,
    kAddCode,
    kTakeCode,
    kAddAttempt,
    kCountAttempts,
    kClearAttempts,
    kPrune,
    kAddEvent,
    kListEvents,
    kSetPush,
    kDeletePush,
    kDeleteAllPush,
    kListPush,
    kSqlCount
};

// ReadAccount reads these by position and CreateAccount binds its values in this order, so a
// change here means changing both.
constexpr const char* kAccountColumns = "uid, name, name_key, display_name, password_hash, created";

// Deletes that touch several tables are one statement with WITH, so they succeed or fail together
// without BEGIN and COMMIT. The two ordered queries are exact mirrors, ties on path included, so
// the index on (collection, field, value, path) can be walked either way. Sessions are found while
// expires > now and pruned once expires <= now, so pruning never removes one that could still be
// found.
const std::array<std::string, kSqlCount> kSql = {
    "SELECT 1",
    "SELECT data FROM documents WHERE path = $1",
    "SELECT quorvale_set_document($1, $2, $3, $4, $5, $6)",
    "WITH f AS (DELETE FROM document_fields WHERE path = $1) DELETE FROM documents WHERE path = $1",
    "SELECT d.id, d.data FROM document_fields f JOIN documents d ON d.path = f.path"
    " WHERE f.collection = $1 AND f.field = $2 ORDER BY f.value ASC, f.path ASC LIMIT $3",
    "SELECT d.id, d.data FROM document_fields f JOIN documents d ON d.path = f.path"
    " WHERE f.collection = $1 AND f.field = $2 ORDER BY f.value DESC, f.path DESC LIMIT $3",
    std::string("INSERT INTO accounts(") + kAccountColumns + ") VALUES($1, $2, $3, $4, $5, $6)",
    std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE name_key = $1",
    std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE uid = $1",
    std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY created, uid",
    "UPDATE accounts SET password_hash = $2 WHERE uid = $1",
    "INSERT INTO sessions(token_hash, uid, expires) VALUES($1, $2, $3)",
    "SELECT uid, expires FROM sessions WHERE token_hash = $1 AND expires > $2",
    "DELETE FROM sessions WHERE token_hash = $1",
    "DELETE FROM sessions WHERE uid = $1",
    "INSERT INTO auth_codes(code_hash, uid, expires) VALUES($1, $2, $3)",
    "DELETE FROM auth_codes WHERE code_hash = $1 RETURNING uid, expires",
    "INSERT INTO attempts(key, at) VALUES($1, $2)",
    "SELECT count(*), coalesce(min(at), 0) FROM attempts WHERE key = $1 AND at >= $2",
    "DELETE FROM attempts WHERE key = $1",
    "WITH s AS (DELETE FROM sessions WHERE expires <= $1), c AS (DELETE FROM auth_codes WHERE expires <= $1)"
    " DELETE FROM attempts WHERE at < $2",
    "INSERT INTO events(uid, name, params, at) VALUES($1, $2, $3, $4)",
    "SELECT name, params, at FROM events WHERE uid = $1 ORDER BY id DESC LIMIT $2",
    "INSERT INTO push_tokens(uid, token, platform, updated) VALUES($1, $2, $3, $4)"
    " ON CONFLICT(uid, token) DO UPDATE SET platform = excluded.platform, updated = excluded.updated",
    "DELETE FROM push_tokens WHERE uid = $1 AND token = $2",
    "DELETE FROM push_tokens WHERE uid = $1",
    "SELECT token, platform, updated FROM push_tokens WHERE uid = $1 ORDER BY updated DESC, token",
};

const char* Name(Sql id) {
    // Built once, on first use, and never changed, so the returned pointers stay valid for the
    // life of the program. kFindSession, for example, is 12 and becomes "quorvale_12".
    static const auto names = [] {
        std::array<std::string, kSqlCount> n;
        for (int i = 0; i < kSqlCount; ++i) n[i] = "quorvale_" + std::to_string(i);
        return n;
    }();
    return names[id].c_str();
}

// Both forms copy the value into its own string, so a caller may pass a view of a temporary.
std::optional<std::string> Param(std::string_view text) { return std::string(text); }
std::optional<std::string> Param(std::int64_t value) { return std::to_string(value); }

// Braces evaluate from left to right: the first argument becomes $1, the second $2. The order at
// each Run call must therefore follow the numbers in the SQL, not the order in which they appear
// there.
template <class... Args>
Params Bind(const Args&... args) {
    return Params{Param(args)...};
}

// 23505 is a unique violation, so a taken key can be told from other failures. A lost connection
// has no SQLSTATE and comes out as Failed.
StorageStatus StatusOf(const PgResult& r) {
    if (r.ok()) return {};
    if (r.SqlState() == "23505") return StorageStatus{StorageCode::Conflict, "postgresql: " + r.Error()};
    return StorageStatus{StorageCode::Failed, "postgresql: " + r.Error()};
}

AccountRow ReadAccount(const PgResult& r, int row) {
    return AccountRow{r.Text(row, 0), r.Text(row, 1), r.Text(row, 2), r.Text(row, 3), r.Text(row, 4), r.Int(row, 5)};
}

/// The one account a look-up found, or NotFound.
StorageResult<AccountRow> OneAccount(const PgResult& r) {
    StorageResult<AccountRow> out{StatusOf(r), {}};
    // The empty case must be settled before the row is read. More than one row cannot occur, as
    // uid and name_key are both unique.
    if (out.ok() && r.rows() == 0) out.status.code = StorageCode::NotFound;
    if (out.ok()) out.value = ReadAccount(r, 0);
    return out;
}

// Settings and prepared statements belong to one database session, so this runs for each new
// connection and again after each successful Reset. It stops at the first statement the server
// refuses.
bool PrepareAll(PgConnection& c, std::string& error) {
    // Every statement reads or writes a handful of rows by index, whatever its values, so one
    // plan made at preparation serves every execution. Left to itself PostgreSQL plans the
    // ordered query again at each execution (its limit is a parameter), which costs more than
    // the ten rows it reads, and would start parallel workers for it.
    if (const PgResult r = c.Exec("SET max_parallel_workers_per_gather = 0; SET plan_cache_mode = force_generic_plan");
        !r.ok()) {
        error = r.Error();
        return false;
    }
    for (int id = 0; id < kSqlCount; ++id) {
        if (!c.Prepare(Name(static_cast<Sql>(id)), kSql[id].c_str(), error)) return false;
    }
    return true;
}

/// The index rows of a document as one JSON object of dotted name to number, which the
/// write function unpacks; later duplicates of a name win, as in the SQLite store.
std::string IndexObject(const nlohmann::json& fields) {
    nlohmann::json index = nlohmann::json::object();
    for (const auto& e : platform::DocumentIndex::EntriesOf(fields)) {
        // Assigning by key keeps names unique, which the table's primary key (path, field)
        // requires: a name seen with 1 and then 2 leaves only 2. Integers are written without a
        // fraction; the database casts both kinds to double precision.
        index[e.field] = e.integer ? nlohmann::json(e.i) : nlohmann::json(e.d);
    }
    return index.dump();
}

}  // namespace

// Held by pointer in all_, so its address stays the same as that vector grows and the raw pointers
// in idle_ remain valid.
struct PostgresStorage::Pooled {
    std::unique_ptr<PgConnection> c;
};

/// A connection taken from the pool for one call, reconnected first when it broke.
class PostgresStorage::Lease {
public:
    // Blocks until a connection is idle, with no time limit. The most recently returned one is
    // taken first.
    explicit Lease(PostgresStorage& owner) : owner_(owner) {
        std::unique_lock lock(owner_.mutex_);
        owner_.returned_.wait(lock, [&] { return !owner_.idle_.empty(); });
        p_ = owner_.idle_.back();
        owner_.idle_.pop_back();
        // Reconnecting and preparing can take many round trips, so the lock is dropped first and
        // other threads can go on taking and returning connections.
        lock.unlock();
        std::string ignored;
        // A break is noticed only by the call that runs into it; that call fails, and the next
        // lease of the connection repairs it. If Reset fails, the lease is still granted and its
        // Run reports the failure.
        if (!p_->c->Healthy() && p_->c->Reset()) PrepareAll(*p_->c, ignored);
    }
    // Runs on every way out of a method, early returns included. The wake-up comes after the inner
    // block has released the mutex, so the woken thread need not wait for it; one returned
    // connection can serve only one waiter.
    ~Lease() {
        {
            std::lock_guard lock(owner_.mutex_);
            owner_.idle_.push_back(p_);
        }
        owner_.returned_.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    template <class... Args>
    PgResult Run(Sql id, const Args&... args) {
        return p_->c->Run(Name(id), Bind(args...));
    }

private:
    PostgresStorage& owner_;
    Pooled* p_ = nullptr;
};

// Defined here because destroying all_ needs the full Pooled type, which the header only declares.
// No Lease may be alive when the storage is destroyed.
PostgresStorage::PostgresStorage() = default;
PostgresStorage::~PostgresStorage() = default;

// Any failure returns with `storage` unset, and the connections opened so far close with the local
// object. A count of 0 or less still opens one connection.
PostgresStorage::OpenResult PostgresStorage::Open(const std::string& conninfo, int connections) {
    OpenResult result;
    std::unique_ptr<PostgresStorage> storage(new PostgresStorage());
    for (int i = 0; i < std::max(1, connections); ++i) {
        auto c = PgConnection::Connect(conninfo, result.error);
        if (!c) {
            result.error = "cannot connect to the database: " + result.error;
            return result;
        }
        // Only the first connection migrates. It commits before the others are opened, so they
        // find the tables in place when they prepare.
        if (i == 0 && !PostgresSchema::Migrate(*c, result.error)) {
            result.error = "cannot prepare the database: " + result.error;
            return result;
        }
        if (!PrepareAll(*c, result.error)) {
            result.error = "cannot prepare the host's statements: " + result.error;
            return result;
        }
        auto pooled = std::make_unique<Pooled>();
        pooled->c = std::move(c);
        // The raw pointer is taken before the move below empties `pooled`. No lock is needed, as
        // no other thread can see the storage yet.
        storage->idle_.push_back(pooled.get());
        storage->all_.push_back(std::move(pooled));
    }
    result.storage = std::move(storage);
    return result;
}

StorageStatus PostgresStorage::Ping() {
    Lease c(*this);
    return StatusOf(c.Run(kPing));
}

platform::StoredRead PostgresStorage::GetDocument(std::string_view path) {
    platform::StoredRead read;
    const auto p = platform::DocumentPath::Parse(path);
    // Checked before the Lease, so a bad path neither waits for a connection nor holds one.
    if (!p) {
        read.error = "not a document path";
        return read;
    }
    read.document.id = p->id();
    Lease c(*this);
    const PgResult r = c.Run(kGetDoc, p->path());
    if (!r.ok()) {
        read.error = "document read failed: " + r.Error();
        return read;
    }
    read.ok = true;
    // A missing document is a successful read with `exists` false; `ok` is false only for a bad
    // path or a failed query.
    read.exists = r.rows() > 0;
    if (read.exists) read.document.json = r.Text(0, 0);
    return read;
}

platform::DocumentResult PostgresStorage::SetDocument(std::string_view path, const nlohmann::json& fields,
                                                      std::int64_t nowMs) {
    const auto p = platform::DocumentPath::Parse(path);
    if (!p) return {false, "not a document path"};
    if (!fields.is_object()) return {false, "a document must be a JSON object"};
    nlohmann::json stored = fields;
    // Works on the copy and comes before both the text and the index are made, so the two agree on
    // the filled-in times.
    DocumentDatabase::FillServerTimestamps(stored, nowMs);
    // Invalid UTF-8 is replaced rather than thrown on. The size check below measures this final
    // text, with timestamps filled in.
    const std::string text = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > DocumentDatabase::kMaxDocumentBytes) return {false, "document too large"};
    Lease c(*this);
    // One call writes the document and replaces all its index rows, so a field that is gone or no
    // longer a number leaves no old row behind.
    const PgResult r = c.Run(kSetDoc, p->path(), p->collection(), p->id(), std::string_view(text), nowMs,
                             std::string_view(IndexObject(stored)));
    if (!r.ok()) return {false, "document write failed: " + r.Error()};
    return {true, {}};
}

platform::DocumentResult PostgresStorage::DeleteDocument(std::string_view path) {
    const auto p = platform::DocumentPath::Parse(path);
    if (!p) return {false, "not a document path"};
    Lease c(*this);
    // Deleting a document that does not exist succeeds too, since a DELETE that matches no row is
    // no error.
    const PgResult r = c.Run(kDeleteDoc, p->path());
    if (!r.ok()) return {false, "document delete failed: " + r.Error()};
    return {true, {}};
}

platform::StoredQuery PostgresStorage::QueryDocuments(const platform::DocumentQuery& query) {
    platform::StoredQuery result;
    result.error = DocumentDatabase::QueryProblem(query);
    if (!result.error.empty()) return result;
    Lease c(*this);
    // The statement starts from the index table, so documents without a number in the orderBy
    // field are left out rather than sorted last.
    const PgResult r = c.Run(query.descending ? kQueryDesc : kQueryAsc, std::string_view(query.collection),
                             std::string_view(query.orderBy), std::int64_t{query.limit});
    if (!r.ok()) {
        result.error = "document query failed: " + r.Error();
        return result;
    }
    for (int row = 0; row < r.rows(); ++row) result.documents.push_back({r.Text(row, 0), r.Text(row, 1)});
    result.ok = true;
    return result;
}

// There is no look-up beforehand: the unique name_key decides. When two hosts create the same name
// at once, one insert succeeds and the other returns Conflict.
StorageStatus PostgresStorage::CreateAccount(const AccountRow& a) {
    Lease c(*this);
    return StatusOf(c.Run(kCreateAccount, a.uid, a.name, a.nameKey, a.displayName, a.passwordHash, a.createdMs));
}

StorageResult<AccountRow> PostgresStorage::FindAccountByName(std::string_view nameKey) {
    Lease c(*this);
    return OneAccount(c.Run(kAccountByName, nameKey));
}

StorageResult<AccountRow> PostgresStorage::FindAccount(std::string_view uid) {
    Lease c(*this);
    return OneAccount(c.Run(kAccountByUid, uid));
}

StorageResult<std::vector<AccountRow>> PostgresStorage::ListAccounts() {
    Lease c(*this);
    const PgResult r = c.Run(kAllAccounts);
    StorageResult<std::vector<AccountRow>> out{StatusOf(r), {}};
    for (int row = 0; out.ok() && row < r.rows(); ++row) out.value.push_back(ReadAccount(r, row));
    return out;
}

StorageStatus PostgresStorage::SetPasswordHash(std::string_view uid, std::string_view hash) {
    Lease c(*this);
    const PgResult r = c.Run(kSetPassword, uid, hash);
    StorageStatus status = StatusOf(r);
    // An UPDATE reports no rows; an account that is not there shows in a second look.
    if (status.ok()) {
        // Uses the connection already held. Calling FindAccount here would take a second Lease
        // and, with a pool of one, never return.
        const PgResult found = c.Run(kAccountByUid, uid);
        status = StatusOf(found);
        if (status.ok() && found.rows() == 0) status.code = StorageCode::NotFound;
    }
    return status;
}

StorageStatus PostgresStorage::AddSession(std::string_view tokenHash, std::string_view uid, std::int64_t expiresMs) {
    Lease c(*this);
    return StatusOf(c.Run(kAddSession, tokenHash, uid, expiresMs));
}

StorageResult<SessionRow> PostgresStorage::FindSession(std::string_view tokenHash, std::int64_t nowMs) {
    Lease c(*this);
    // An expired session looks the same as an unknown one. With expires 1000 it is found at 999
    // and gone at 1000.
    const PgResult r = c.Run(kFindSession, tokenHash, nowMs);
    StorageResult<SessionRow> out{StatusOf(r), {}};
    if (out.ok() && r.rows() == 0) out.status.code = StorageCode::NotFound;
    if (out.ok()) out.value = SessionRow{r.Text(0, 0), r.Int(0, 1)};
    return out;
}

StorageStatus PostgresStorage::DeleteSession(std::string_view tokenHash) {
    Lease c(*this);
    return StatusOf(c.Run(kDeleteSession, tokenHash));
}

StorageStatus PostgresStorage::DeleteSessionsOf(std::string_view uid) {
    Lease c(*this);
    return StatusOf(c.Run(kDeleteSessionsOf, uid));
}

StorageStatus PostgresStorage::AddCode(std::string_view codeHash, std::string_view uid, std::int64_t expiresMs) {
    Lease c(*this);
    return StatusOf(c.Run(kAddCode, codeHash, uid, expiresMs));
}

StorageResult<std::string> PostgresStorage::TakeCode(std::string_view codeHash, std::int64_t nowMs) {
    Lease c(*this);
    // The DELETE returns the row it removed, so reading and using up a code are one step: of two
    // hosts taking the same code, only one gets a row.
    const PgResult r = c.Run(kTakeCode, codeHash);
    StorageResult<std::string> out{StatusOf(r), {}};
    // An expired code has been removed as well, but is reported as NotFound. With expires 1000 it
    // is refused from 1000 on. The row count is tested first, so the expiry is read only from a
    // real row.
    if (out.ok() && (r.rows() == 0 || r.Int(0, 1) <= nowMs)) out.status.code = StorageCode::NotFound;
    if (out.ok()) out.value = r.Text(0, 0);
    return out;
}

StorageStatus PostgresStorage::AddAttempt(std::string_view key, std::int64_t atMs) {
    Lease c(*this);
    // The table has no unique key, so two attempts in the same millisecond count as two.
    return StatusOf(c.Run(kAddAttempt, key, atMs));
}

StorageResult<AttemptWindow> PostgresStorage::CountAttempts(std::string_view key, std::int64_t sinceMs) {
    Lease c(*this);
    const PgResult r = c.Run(kCountAttempts, key, sinceMs);
    StorageResult<AttemptWindow> out{StatusOf(r), {}};
    // An aggregate gives one row even when nothing matches, so no attempts yields 0 and 0. For
    // attempts at 100, 200 and 300 with sinceMs 200, the result is 2 and 200.
    if (out.ok()) out.value = AttemptWindow{static_cast<int>(r.Int(0, 0)), r.Int(0, 1)};
    return out;
}

StorageStatus PostgresStorage::ClearAttempts(std::string_view key) {
    Lease c(*this);
    return StatusOf(c.Run(kClearAttempts, key));
}

StorageStatus PostgresStorage::Prune(std::int64_t nowMs, std::int64_t attemptsBeforeMs) {
    Lease c(*this);
    // The first time removes expired sessions and codes, the second old attempts. An attempt
    // exactly at attemptsBeforeMs is kept.
    return StatusOf(c.Run(kPrune, nowMs, attemptsBeforeMs));
}

StorageStatus PostgresStorage::AddEvent(std::string_view uid, std::string_view name, const nlohmann::json& params,
                                        std::int64_t atMs) {
    Lease c(*this);
    return StatusOf(c.Run(kAddEvent, uid, name, std::string_view(params.dump()), atMs));
}

StorageResult<std::vector<EventRow>> PostgresStorage::ListEvents(std::string_view uid, int limit) {
    Lease c(*this);
    const PgResult r = c.Run(kListEvents, uid, std::int64_t{limit});
    StorageResult<std::vector<EventRow>> out{StatusOf(r), {}};
    for (int row = 0; out.ok() && row < r.rows(); ++row) {
        // Rows come newest first by id, which separates events of the same millisecond. Parsing
        // with exceptions off turns unreadable text into a discarded JSON value, so one bad row
        // does not lose the list.
        out.value.push_back(
            EventRow{r.Text(row, 0), nlohmann::json::parse(r.Text(row, 1), nullptr, false), r.Int(row, 2)});
    }
    return out;
}

StorageStatus PostgresStorage::SetPushToken(std::string_view uid, std::string_view token, std::string_view platform,
                                            std::int64_t atMs) {
    Lease c(*this);
    // Registering a token again for the same account updates its platform and time instead of
    // adding a row.
    return StatusOf(c.Run(kSetPush, uid, token, platform, atMs));
}

StorageStatus PostgresStorage::DeletePushTokens(std::string_view uid, std::string_view token) {
    Lease c(*this);
    // An empty token selects the statement without a token condition. RegisterPush refuses empty
    // tokens, so it cannot clash with one registered there.
    return StatusOf(token.empty() ? c.Run(kDeleteAllPush, uid) : c.Run(kDeletePush, uid, token));
}

StorageResult<std::vector<PushRow>> PostgresStorage::ListPushTokens(std::string_view uid) {
    Lease c(*this);
    const PgResult r = c.Run(kListPush, uid);
    StorageResult<std::vector<PushRow>> out{StatusOf(r), {}};
    for (int row = 0; out.ok() && row < r.rows(); ++row) {
        // The latest registration comes first; equal times are ordered by token, which keeps the
        // list stable between calls.
        out.value.push_back(PushRow{r.Text(row, 0), r.Text(row, 1), r.Int(row, 2)});
    }
    return out;
}

}  // namespace server
