/*
 * Runs each storage call on a pooled SQLite connection: a Lease takes an idle Connection, the call
 * steps statements prepared at Open or goes to the document store, and the Lease's destructor puts
 * the connection back. Open migrates the tables on the first connection before it prepares
 * statements, which need those tables. Run and Rows turn SQLite result codes into a StorageStatus
 * and reset the statement for its next use. The pool's mutex guards the idle list, not the SQLite
 * work.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "platform/SqliteDatabase.h"
#include "platform/SqliteDocumentStore.h"

namespace server {
namespace {

using platform::SqliteDatabase;

// Each entry brings the host's tables from the version before it to its own number.
constexpr const char* kMigrations[] = {
    // 1: accounts, sessions, one-time codes, attempts, analytics events, push tokens.
    "CREATE TABLE accounts(uid TEXT PRIMARY KEY, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
    " display_name TEXT NOT NULL, password_hash TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE sessions(token_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires INTEGER NOT NULL);"
    "CREATE INDEX sessions_uid ON sessions(uid);"
    "CREATE INDEX sessions_expires ON sessions(expires);"
    "CREATE TABLE auth_codes(code_hash TEXT PRIMARY KEY, uid TEXT NOT NULL, expires INTEGER NOT NULL);"
    "CREATE INDEX auth_codes_expires ON auth_codes(expires);"
    "CREATE TABLE attempts(key TEXT NOT NULL, at INTEGER NOT NULL);"
    "CREATE INDEX attempts_key ON attempts(key, at);"
    "CREATE INDEX attempts_at ON attempts(at);"
    "CREATE TABLE events(id INTEGER PRIMARY KEY, uid TEXT NOT NULL, name TEXT NOT NULL, params TEXT NOT NULL,"
    " at INTEGER NOT NULL);"
    "CREATE INDEX events_uid ON events(uid, id);"
    "CREATE TABLE push_tokens(uid TEXT NOT NULL, token TEXT NOT NULL, platform TEXT NOT NULL,"
    " updated INTEGER NOT NULL, PRIMARY KEY(uid, token));",
};
// Migrate indexes the scripts up to kSchemaVersion - 1, so raising the version without adding a
// script must not compile.
static_assert(std::size(kMigrations) == SqliteStorage::kSchemaVersion);

/// The statements of one connection, by number.
enum Sql : int {
    // The order must match kSql entry by entry, since these values index it; a swapped pair still
    // compiles and runs the wrong SQL.
    kPing,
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
    kPruneSessions,
    kPruneCodes,
    kPruneAttempts,
    kAddEvent,
    kListEvents,
    kSetPush,
    kDeletePush,
    kDeleteAllPush,
    kListPush,
    // Stays last: its value is the number of statements and sizes both arrays.
    kSqlCount
};

// Leaving out a text still compiles: the entries after the gap move up by one and the last becomes
// null.
constexpr std::array<const char*, kSqlCount> kSql = {
    "SELECT 1",
    "INSERT INTO accounts(uid, name, name_key, display_name, password_hash, created) VALUES(?1, ?2, ?3, ?4, ?5, ?6)",
    "SELECT uid, name, name_key, display_name, password_hash, created FROM accounts WHERE name_key = ?1",
    "SELECT uid, name, name_key, display_name, password_hash, created FROM accounts WHERE uid = ?1",
    "SELECT uid, name, name_key, display_name, password_hash, created FROM accounts ORDER BY created, uid",
    "UPDATE accounts SET password_hash = ?2 WHERE uid = ?1",
    "INSERT INTO sessions(token_hash, uid, expires) VALUES(?1, ?2, ?3)",
    "SELECT uid, expires FROM sessions WHERE token_hash = ?1 AND expires > ?2",
    "DELETE FROM sessions WHERE token_hash = ?1",
    "DELETE FROM sessions WHERE uid = ?1",
    "INSERT INTO auth_codes(code_hash, uid, expires) VALUES(?1, ?2, ?3)",
    "DELETE FROM auth_codes WHERE code_hash = ?1 RETURNING uid, expires",
    "INSERT INTO attempts(key, at) VALUES(?1, ?2)",
    "SELECT count(*), coalesce(min(at), 0) FROM attempts WHERE key = ?1 AND at >= ?2",
    "DELETE FROM attempts WHERE key = ?1",
    "DELETE FROM sessions WHERE expires <= ?1",
    "DELETE FROM auth_codes WHERE expires <= ?1",
    "DELETE FROM attempts WHERE at < ?1",
    "INSERT INTO events(uid, name, params, at) VALUES(?1, ?2, ?3, ?4)",
    "SELECT name, params, at FROM events WHERE uid = ?1 ORDER BY id DESC LIMIT ?2",
    "INSERT INTO push_tokens(uid, token, platform, updated) VALUES(?1, ?2, ?3, ?4)"
    " ON CONFLICT(uid, token) DO UPDATE SET platform = excluded.platform, updated = excluded.updated",
    "DELETE FROM push_tokens WHERE uid = ?1 AND token = ?2",
    "DELETE FROM push_tokens WHERE uid = ?1",
    "SELECT token, platform, updated FROM push_tokens WHERE uid = ?1 ORDER BY updated DESC, token",
};

void BindOne(SqliteDatabase::Statement& s, int index, std::string_view text) { s.BindText(index, text); }
void BindOne(SqliteDatabase::Statement& s, int index, std::int64_t value) { s.BindInt(index, value); }

// Binds the arguments to ?1, ?2 and so on. The comma fold runs left to right, so callers must pass
// them in the order of the numbers in the SQL.
template <class... Args>
void BindAll(SqliteDatabase::Statement& s, const Args&... args) {
    int index = 1;
    (BindOne(s, index++, args), ...);
}

// Relies on the column order shared by the three account SELECTs; a column added to one must be
// added to all, in the same place.
AccountRow ReadAccount(const SqliteDatabase::Statement& s) {
    return AccountRow{s.ColumnText(0), s.ColumnText(1), s.ColumnText(2),
                      s.ColumnText(3), s.ColumnText(4), s.ColumnInt(5)};
}

StorageStatus Failure(SqliteDatabase& db) { return StorageStatus{StorageCode::Failed, "sqlite: " + db.ErrorMessage()}; }

/// Brings the host's tables up to date inside one write transaction.
bool Migrate(SqliteDatabase& db, std::string& error) {
    // IMMEDIATE takes the write lock before the version is read, so two openers of one file cannot
    // both see the old version and run the same scripts.
    if (db.Exec("BEGIN IMMEDIATE") != SQLITE_OK ||
        db.Exec("CREATE TABLE IF NOT EXISTS host_schema(version INTEGER NOT NULL)") != SQLITE_OK) {
        // Copied before the ROLLBACK, which is itself a call on this connection and can replace
        // the message.
        error = db.ErrorMessage();
        db.Exec("ROLLBACK");
        return false;
    }
    // A new file has no row in host_schema; coalesce makes that 0, so every script runs.
    const int version = std::atoi(db.QueryText("SELECT coalesce(max(version), 0) FROM host_schema").c_str());
    if (version > SqliteStorage::kSchemaVersion) {
        db.Exec("ROLLBACK");
        error = "the database was written by a newer services host";
        return false;
    }
    // Script v lifts version v to v + 1. With kSchemaVersion 1, a file at 0 runs kMigrations[0]
    // and a file at 1 runs none.
    for (int v = version; v < SqliteStorage::kSchemaVersion; ++v) {
        if (db.Exec(kMigrations[v]) != SQLITE_OK) {
            error = db.ErrorMessage();
            db.Exec("ROLLBACK");
            return false;
        }
    }
    // Deleting first keeps the table at one row. Scripts and number share the transaction, so a
    // failure leaves the file at its old version.
    const std::string set = "DELETE FROM host_schema; INSERT INTO host_schema(version) VALUES(" +
                            std::to_string(SqliteStorage::kSchemaVersion) + ")";
    // A COMMIT that fails, for example with SQLITE_BUSY, can leave the transaction open, hence the
    // ROLLBACK below.
    if (db.Exec(set.c_str()) != SQLITE_OK || db.Exec("COMMIT") != SQLITE_OK) {
        error = db.ErrorMessage();
        db.Exec("ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace

/// One pooled connection: the document store and the host's statements on its connection.
struct SqliteStorage::Connection {
    // Must stay declared before `statements`: members are destroyed in reverse order, so the
    // statements go before the connection they were prepared on.
    std::unique_ptr<platform::SqliteDocumentStore> docs;
    std::array<SqliteDatabase::Statement, kSqlCount> statements;

    SqliteDatabase& db() { return docs->connection(); }

    /// Statement `id`, bound to `args`; Reset by the caller's Run/Rows helpers.
    template <class... Args>
    SqliteDatabase::Statement& Bound(Sql id, const Args&... args) {
        SqliteDatabase::Statement& s = statements[id];
        // sqlite3_reset by itself keeps old bindings, so callers pass every parameter the SQL
        // names.
        BindAll(s, args...);
        return s;
    }
    /// Runs a statement that returns no rows.
    template <class... Args>
    StorageStatus Run(Sql id, const Args&... args) {
        SqliteDatabase::Statement& s = Bound(id, args...);
        const int rc = s.Step();
        // SQLite refuses new bindings on a stepped statement until it is reset, so this comes
        // before all the returns.
        s.Reset();
        if (rc == SQLITE_DONE) return {};
        // The code does not tell which constraint failed: CreateAccount gives Conflict for a
        // repeated uid as well as for a taken name_key.
        if (rc == SQLITE_CONSTRAINT) return StorageStatus{StorageCode::Conflict, "sqlite: constraint"};
        return Failure(db());
    }
    /// Steps every row of a statement through `row`; NotFound when `needOne` and none came.
    template <class Row, class... Args>
    StorageStatus Rows(Sql id, bool needOne, Row&& row, const Args&... args) {
        SqliteDatabase::Statement& s = Bound(id, args...);
        int rc;
        bool any = false;
        // `row` may already have run when a later step fails, so only an Ok status means that the
        // collected value is complete.
        while ((rc = s.Step()) == SQLITE_ROW) {
            any = true;
            row(s);
        }
        StorageStatus status;
        if (rc != SQLITE_DONE) {
            status = Failure(db());
        } else if (needOne && !any) {
            // SQLite does not treat an empty result as an error, so single-row look-ups get their
            // NotFound here. The list calls pass `needOne` false and get Ok with an empty vector.
            status.code = StorageCode::NotFound;
        }
        s.Reset();
        return status;
    }
};

/// A connection taken from the pool for one call.
class SqliteStorage::Lease {
public:
    explicit Lease(SqliteStorage& owner) : owner_(owner) {
        std::unique_lock lock(owner_.mutex_);
        // Waits without a time-out while all connections are out. A method holding a Lease must
        // not call another that takes one: with a pool of one it would wait for itself for ever.
        owner_.returned_.wait(lock, [&] { return !owner_.idle_.empty(); });
        c_ = owner_.idle_.back();
        owner_.idle_.pop_back();
    }
    ~Lease() {
        {
            std::lock_guard lock(owner_.mutex_);
            // Does not allocate: every connection had its place here after Open and pop_back keeps
            // the capacity, so the push cannot throw out of the destructor.
            owner_.idle_.push_back(c_);
        }
        // The inner scope has released the mutex, so the woken thread can take it at once. One
        // connection came back, so one waiter is enough.
        owner_.returned_.notify_one();
    }
    // A copy would put the same connection back twice, and two threads could then use its
    // statements at once.
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection* operator->() const { return c_; }

private:
    SqliteStorage& owner_;
    // Borrowed: `all_` owns the connection.
    Connection* c_ = nullptr;
};

// Both are defined here, where Connection is complete: the header only declares it, and destroying
// the owning vector needs the full type.
SqliteStorage::SqliteStorage() = default;
SqliteStorage::~SqliteStorage() = default;

SqliteStorage::OpenResult SqliteStorage::Open(const std::filesystem::path& file, int connections) {
    OpenResult result;
    // The constructor is private, out of make_unique's reach. On an early return this local
    // destroys the connections opened so far, and `result.storage` stays null.
    std::unique_ptr<SqliteStorage> storage(new SqliteStorage());
    // At least one connection, since a Lease on an empty pool would never return: 0 or -3 opens
    // one.
    for (int i = 0; i < std::max(1, connections); ++i) {
        auto opened = platform::SqliteDocumentStore::Open(file);
        if (!opened.store) {
            result.error = opened.error;
            return result;
        }
        auto c = std::make_unique<Connection>();
        c->docs = std::move(opened.store);
        if (i == 0 && !Migrate(c->db(), result.error)) {
            result.error = "cannot prepare the host's tables: " + result.error;
            return result;
        }
        for (int id = 0; id < kSqlCount; ++id) {
            c->statements[id] = c->db().Prepare(kSql[id]);
            if (!c->statements[id].valid()) {
                result.error = "cannot prepare the host's statements: " + c->db().ErrorMessage();
                return result;
            }
        }
        // The pointer stays good after the move below, which hands over ownership but leaves the
        // Connection where it is.
        storage->idle_.push_back(c.get());
        storage->all_.push_back(std::move(c));
    }
    result.storage = std::move(storage);
    return result;
}

StorageStatus SqliteStorage::Ping() {
    Lease c(*this);
    return c->Rows(kPing, true, [](const auto&) {});
}

platform::StoredRead SqliteStorage::GetDocument(std::string_view path) {
    Lease c(*this);
    return c->docs->GetStored(path);
}

platform::DocumentResult SqliteStorage::SetDocument(std::string_view path, const nlohmann::json& fields,
                                                    std::int64_t nowMs) {
    Lease c(*this);
    return c->docs->Set(path, fields, nowMs);
}

platform::DocumentResult SqliteStorage::DeleteDocument(std::string_view path) {
    Lease c(*this);
    return c->docs->Delete(path);
}

platform::StoredQuery SqliteStorage::QueryDocuments(const platform::DocumentQuery& query) {
    Lease c(*this);
    return c->docs->QueryStored(query);
}

StorageStatus SqliteStorage::CreateAccount(const AccountRow& a) {
    Lease c(*this);
    return c->Run(kCreateAccount, a.uid, a.name, a.nameKey, a.displayName, a.passwordHash, a.createdMs);
}

StorageResult<AccountRow> SqliteStorage::FindAccountByName(std::string_view nameKey) {
    Lease c(*this);
    StorageResult<AccountRow> r;
    // name_key is UNIQUE, so the lambda runs at most once. The comparison is exact, so the caller
    // must fold the name first.
    r.status = c->Rows(
        kAccountByName, true, [&](const auto& s) { r.value = ReadAccount(s); }, nameKey);
    return r;
}

StorageResult<AccountRow> SqliteStorage::FindAccount(std::string_view uid) {
    Lease c(*this);
    StorageResult<AccountRow> r;
    r.status = c->Rows(
        kAccountByUid, true, [&](const auto& s) { r.value = ReadAccount(s); }, uid);
    return r;
}

StorageResult<std::vector<AccountRow>> SqliteStorage::ListAccounts() {
    Lease c(*this);
    StorageResult<std::vector<AccountRow>> r;
    r.status = c->Rows(kAllAccounts, false, [&](const auto& s) { r.value.push_back(ReadAccount(s)); });
    return r;
}

StorageStatus SqliteStorage::SetPasswordHash(std::string_view uid, std::string_view hash) {
    Lease c(*this);
    StorageStatus status = c->Run(kSetPassword, uid, hash);
    // An UPDATE that matches no row still succeeds, so the change count reveals an unknown uid. It
    // belongs to the connection and must be read under the same lease. Setting an equal hash still
    // counts as a change.
    if (status.ok() && c->db().Changes() == 0) status.code = StorageCode::NotFound;
    return status;
}

StorageStatus SqliteStorage::AddSession(std::string_view tokenHash, std::string_view uid, std::int64_t expiresMs) {
    Lease c(*this);
    return c->Run(kAddSession, tokenHash, uid, expiresMs);
}

StorageResult<SessionRow> SqliteStorage::FindSession(std::string_view tokenHash, std::int64_t nowMs) {
    Lease c(*this);
    StorageResult<SessionRow> r;
    // The SQL asks for `expires > nowMs`: a session expiring at 1000 is found at 999 but not at
    // 1000, the same limit as in SessionCache::Find and Prune.
    r.status = c->Rows(
        kFindSession, true,
        [&](const auto& s) {
            r.value = SessionRow{s.ColumnText(0), s.ColumnInt(1)};
        },
        tokenHash, nowMs);
    return r;
}

StorageStatus SqliteStorage::DeleteSession(std::string_view tokenHash) {
    Lease c(*this);
    // An unknown hash also gives Ok, since deleting nothing is no error and the change count is
    // not read.
    return c->Run(kDeleteSession, tokenHash);
}

StorageStatus SqliteStorage::DeleteSessionsOf(std::string_view uid) {
    Lease c(*this);
    // Works on the table alone; a SessionCache may serve its copies until their ttl runs out.
    return c->Run(kDeleteSessionsOf, uid);
}

StorageStatus SqliteStorage::AddCode(std::string_view codeHash, std::string_view uid, std::int64_t expiresMs) {
    Lease c(*this);
    return c->Run(kAddCode, codeHash, uid, expiresMs);
}

StorageResult<std::string> SqliteStorage::TakeCode(std::string_view codeHash, std::int64_t nowMs) {
    Lease c(*this);
    StorageResult<std::string> r;
    std::int64_t expires = 0;
    // DELETE with RETURNING reads and removes the row in one statement, so of two callers with the
    // same code only one gets the account.
    r.status = c->Rows(
        kTakeCode, true,
        [&](const auto& s) {
            r.value = s.ColumnText(0);
            expires = s.ColumnInt(1);
        },
        codeHash);
    // The SQL ignores expiry, so it is tested once the row is gone. A code expiring at 1000 and
    // taken at 1000 gives NotFound, and the uid is cleared so that it cannot be used by mistake.
    if (r.ok() && expires <= nowMs) {
        r.status.code = StorageCode::NotFound;
        r.value.clear();
    }
    return r;
}

StorageStatus SqliteStorage::AddAttempt(std::string_view key, std::int64_t atMs) {
    Lease c(*this);
    return c->Run(kAddAttempt, key, atMs);
}

StorageResult<AttemptWindow> SqliteStorage::CountAttempts(std::string_view key, std::int64_t sinceMs) {
    Lease c(*this);
    StorageResult<AttemptWindow> r;
    // An aggregate gives one row even when nothing matches, so an unknown key yields 0 and 0, not
    // NotFound. Attempts at 100, 200 and 300 with `sinceMs` 200 yield count 2 and oldest 200.
    r.status = c->Rows(
        kCountAttempts, true,
        [&](const auto& s) {
            r.value = AttemptWindow{static_cast<int>(s.ColumnInt(0)), s.ColumnInt(1)};
        },
        key, sinceMs);
    return r;
}

StorageStatus SqliteStorage::ClearAttempts(std::string_view key) {
    Lease c(*this);
    return c->Run(kClearAttempts, key);
}

StorageStatus SqliteStorage::Prune(std::int64_t nowMs, std::int64_t attemptsBeforeMs) {
    Lease c(*this);
    // Each statement commits by itself: a failure skips the later ones but keeps what was removed,
    // and a later call can do the rest. An attempt made exactly at `attemptsBeforeMs` stays.
    StorageStatus status = c->Run(kPruneSessions, nowMs);
    if (status.ok()) status = c->Run(kPruneCodes, nowMs);
    if (status.ok()) status = c->Run(kPruneAttempts, attemptsBeforeMs);
    return status;
}

StorageStatus SqliteStorage::AddEvent(std::string_view uid, std::string_view name, const nlohmann::json& params,
                                      std::int64_t atMs) {
    Lease c(*this);
    // The string from dump() lives to the end of this full expression, so the view holds through
    // binding and stepping.
    return c->Run(kAddEvent, uid, name, std::string_view(params.dump()), atMs);
}

StorageResult<std::vector<EventRow>> SqliteStorage::ListEvents(std::string_view uid, int limit) {
    Lease c(*this);
    StorageResult<std::vector<EventRow>> r;
    // Newest means last inserted, as the order is by id and not by `at`. SQLite takes a negative
    // LIMIT as no limit.
    r.status = c->Rows(
        kListEvents, false,
        [&](const auto& s) {
            // With exceptions off, text that is not JSON becomes a discarded value. A throw here
            // would leave Rows before its Reset.
            r.value.push_back(
                EventRow{s.ColumnText(0), nlohmann::json::parse(s.ColumnText(1), nullptr, false), s.ColumnInt(2)});
        },
        uid, std::int64_t{limit});
    return r;
}

StorageStatus SqliteStorage::SetPushToken(std::string_view uid, std::string_view token, std::string_view platform,
                                          std::int64_t atMs) {
    Lease c(*this);
    // The upsert refreshes platform and time of a known (uid, token) pair; the same token under
    // another uid is a separate row.
    return c->Run(kSetPush, uid, token, platform, atMs);
}

StorageStatus SqliteStorage::DeletePushTokens(std::string_view uid, std::string_view token) {
    Lease c(*this);
    return token.empty() ? c->Run(kDeleteAllPush, uid) : c->Run(kDeletePush, uid, token);
}

StorageResult<std::vector<PushRow>> SqliteStorage::ListPushTokens(std::string_view uid) {
    Lease c(*this);
    StorageResult<std::vector<PushRow>> r;
    // Latest refreshed first; equal times fall back to the token, which keeps the order stable.
    r.status = c->Rows(
        kListPush, false,
        [&](const auto& s) {
            r.value.push_back(PushRow{s.ColumnText(0), s.ColumnText(1), s.ColumnInt(2)});
        },
        uid);
    return r;
}

}  // namespace server
