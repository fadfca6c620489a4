/*
 * Keeps JSON documents as rows of text in SQLite, with a second table of index rows derived from
 * each document. Open creates the tables, prepares the statements and then migrates, in that
 * order, because the migration inserts through one of those statements. Writes go through
 * InTransaction so that a document and its index rows change together or not at all, while ordered
 * queries walk the index rows and fetch texts by path. The prepared statements are shared between
 * calls, so each use binds, steps and resets before the next.
 */
#include "platform/SqliteDocumentStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/DocumentIndex.h"
#include "platform/DocumentPath.h"

namespace platform {
namespace {

// Runs on each open, so every statement must do nothing when its table or index is there already.
// The UNIQUE on documents.path is what the upsert's ON CONFLICT(path) relies on, and the primary
// key starting with path finds a document's index rows when they are deleted.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS documents("
    " path TEXT NOT NULL UNIQUE, collection TEXT NOT NULL, id TEXT NOT NULL,"
    " data TEXT NOT NULL, updated INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS documents_collection ON documents(collection);"
    // `value` has no declared type on purpose: integers stay exact and compare with reals
    // by their value.
    "CREATE TABLE IF NOT EXISTS document_fields("
    " path TEXT NOT NULL, collection TEXT NOT NULL, field TEXT NOT NULL, value,"
    " PRIMARY KEY(path, field)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS document_fields_order ON document_fields(collection, field, value, path);";

// The index table is walked first (CROSS JOIN keeps that order), so only `limit` rows of
// documents are ever read. Ties go by path, in the same direction.
constexpr const char* kByFieldAsc =
    "SELECT d.id, d.data FROM document_fields AS f CROSS JOIN documents AS d ON d.path = f.path"
    " WHERE f.collection = ?1 AND f.field = ?2 ORDER BY f.value ASC, f.path ASC LIMIT ?3";
// Both keys turn round together, so the same index can be read backwards without a sort. Of two
// documents with the value 5 at paths ending in a and b, this gives b first and the ascending
// query gives a first.
constexpr const char* kByFieldDesc =
    "SELECT d.id, d.data FROM document_fields AS f CROSS JOIN documents AS d ON d.path = f.path"
    " WHERE f.collection = ?1 AND f.field = ?2 ORDER BY f.value DESC, f.path DESC LIMIT ?3";

DocumentResult Fail(std::string error) { return DocumentResult{false, std::move(error)}; }

}  // namespace

// The store is handed over only once every step has succeeded. On an early return the connection
// closes with its owner and `error` says which step failed.
SqliteDocumentStore::OpenResult SqliteDocumentStore::Open(const std::filesystem::path& file) {
    OpenResult result;
    std::error_code ignored;
    // A failure is not reported here, because opening a file in a folder that is absent fails
    // below with its own error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Made private before SQLite first opens it; its log files take the same mode. Only a
    // new file is touched: closing any descriptor of a file drops every lock this process
    // holds on it, so an existing file open on another connection (the services host pools
    // several) is never opened here, or SQLite would lose track of its readers.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    auto opened = SqliteDatabase::Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (!opened.db) {
        result.error = "cannot open the document store: " + opened.error;
        return result;
    }
    SqliteDatabase& db = *opened.db;
    // WAL: readers never wait for the writer; NORMAL sync keeps every commit across a crash
    // of the program and loses at most the last ones on a power cut, never the file.
    const bool wal = db.QueryText("PRAGMA journal_mode=WAL") == "wal";
    // The busy timeout is set before the schema and the migration run, so both wait up to two
    // seconds for another connection's lock before giving up.
    if (!wal || db.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK || db.Exec("PRAGMA busy_timeout=2000") != SQLITE_OK ||
        db.Exec(kSchema) != SQLITE_OK) {
        result.error = "cannot prepare the document store: " + db.ErrorMessage();
        return result;
    }
    std::unique_ptr<SqliteDocumentStore> store(new SqliteDocumentStore(std::move(opened.db)));
    if (!store->Prepare(result.error) || !store->Migrate(result.error)) return result;
    result.store = std::move(store);
    return result;
}

SqliteDocumentStore::SqliteDocumentStore(std::unique_ptr<SqliteDatabase> db) : db_(std::move(db)) {}

SqliteDocumentStore::~SqliteDocumentStore() = default;

bool SqliteDocumentStore::Prepare(std::string& error) {
    struct Entry {
        SqliteDatabase::Statement* stmt;
        const char* sql;
    };
    // When the path exists already, the upsert changes only the text and the time, since
    // collection and id are derived from the same path.
    const Entry entries[] = {
        {&upsert_,
         "INSERT INTO documents(path, collection, id, data, updated) VALUES(?1, ?2, ?3, ?4, ?5)"
         " ON CONFLICT(path) DO UPDATE SET data = excluded.data, updated = excluded.updated"},
        {&getDoc_, "SELECT data FROM documents WHERE path = ?1"},
        {&deleteDoc_, "DELETE FROM documents WHERE path = ?1"},
        {&deleteFields_, "DELETE FROM document_fields WHERE path = ?1"},
        {&insertField_, "INSERT OR REPLACE INTO document_fields(path, collection, field, value) VALUES(?1, ?2, ?3, ?4)"},
        {&byFieldAsc_, kByFieldAsc},
        {&byFieldDesc_, kByFieldDesc},
    };
    for (const Entry& e : entries) {
        *e.stmt = db_->Prepare(e.sql);
        if (!e.stmt->valid()) {
            error = "cannot prepare the document store: " + db_->ErrorMessage();
            return false;
        }
    }
    return true;
}

// A fresh file reports version 0, so it takes the same way as an old one: there are no documents
// to index and it is simply stamped with the current version.
bool SqliteDocumentStore::Migrate(std::string& error) {
    const auto version = [this] { return std::atoi(db_->QueryText("PRAGMA user_version").c_str()); };
    if (version() == kSchemaVersion) return true;
    if (version() > kSchemaVersion) {
        error = "the document store was written by a newer version of the game";
        return false;
    }
    // Another connection may be doing the same: the write lock decides, and the loser finds
    // the new version once it has the lock.
    const DocumentResult done = InTransaction([&] {
        if (version() == kSchemaVersion) return true;
        // Rows of the old layout go first, so entries that the current indexing no longer produces
        // do not survive the rebuild.
        if (db_->Exec("DELETE FROM document_fields") != SQLITE_OK) return false;
        SqliteDatabase::Statement all = db_->Prepare("SELECT path, collection, data FROM documents");
        if (!all.valid()) return false;
        int rc;
        while ((rc = all.Step()) == SQLITE_ROW) {
            // Parsing without exceptions turns a bad text into a value that is not an object. Such
            // a document keeps its row but gets no index rows, and the migration goes on.
            const auto fields = nlohmann::json::parse(all.ColumnText(2), nullptr, false);
            if (fields.is_object() && !IndexDocument(all.ColumnText(0), all.ColumnText(1), fields)) return false;
        }
        all.Reset();
        // Any end other than SQLITE_DONE means some documents were not visited, so the partial
        // index is rolled back.
        if (rc != SQLITE_DONE) return false;
        const std::string version = "PRAGMA user_version=" + std::to_string(kSchemaVersion);
        return db_->Exec(version.c_str()) == SQLITE_OK;
    });
    if (!done.ok) error = "cannot bring the document store up to date: " + done.error;
    return done.ok;
}

// The full path is placed in the `id` member here, unlike in QueryStored, which puts the bare id
// there.
StoredQuery SqliteDocumentStore::ListStored() {
    StoredQuery result;
    SqliteDatabase::Statement all = db_->Prepare("SELECT path, data FROM documents ORDER BY path");
    if (!all.valid()) {
        result.error = db_->ErrorMessage();
        return result;
    }
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) result.documents.push_back({all.ColumnText(0), all.ColumnText(1)});
    all.Reset();
    result.ok = rc == SQLITE_DONE;
    if (!result.ok) {
        // Rows read before the error are dropped, so a caller never takes part of the store for
        // the whole.
        result.documents.clear();
        result.error = db_->ErrorMessage();
    }
    return result;
}

// Expects the document's earlier index rows to be deleted already, as it replaces only fields that
// occur again. It stops at the first failed insert and leaves the rollback to InTransaction.
bool SqliteDocumentStore::IndexDocument(const std::string& path, const std::string& collection,
                                        const nlohmann::json& fields) {
    for (const IndexEntry& entry : DocumentIndex::EntriesOf(fields)) {
        insertField_.BindText(1, path);
        insertField_.BindText(2, collection);
        insertField_.BindText(3, entry.field);
        // Integers are bound as integers because a double would round large ones: 9007199254740993
        // would become 9007199254740992.
        if (entry.integer) {
            insertField_.BindInt(4, entry.i);
        } else {
            insertField_.BindDouble(4, entry.d);
        }
        const bool inserted = insertField_.Step() == SQLITE_DONE;
        insertField_.Reset();
        if (!inserted) return false;
    }
    return true;
}

template <class Body>
DocumentResult SqliteDocumentStore::InTransaction(Body&& body) {
    // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
    // not halfway through the body. SQLite refuses a BEGIN inside an open transaction, so calls
    // must not be nested.
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) return Fail("document store busy: " + db_->ErrorMessage());
    if (!body()) {
        // The message is copied before ROLLBACK, which would replace it with its own outcome.
        const std::string error = db_->ErrorMessage();
        db_->Exec("ROLLBACK");
        return Fail("document write failed: " + error);
    }
    if (db_->Exec("COMMIT") != SQLITE_OK) {
        const std::string error = db_->ErrorMessage();
        // A COMMIT that fails can leave the transaction open, and the next BEGIN would then be
        // refused.
        db_->Exec("ROLLBACK");
        return Fail("document commit failed: " + error);
    }
    return DocumentResult{true, {}};
}

std::int64_t SqliteDocumentStore::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

DocumentResult SqliteDocumentStore::Set(std::string_view path, const nlohmann::json& fields) {
    return Set(path, fields, NowMs());
}

DocumentResult SqliteDocumentStore::Set(std::string_view path, const nlohmann::json& fields, std::int64_t nowMs) {
    const auto p = DocumentPath::Parse(path);
    if (!p) return Fail("not a document path");
    if (!fields.is_object()) return Fail("a document must be a JSON object");
    nlohmann::json stored = fields;
    // Timestamps are filled in a copy before anything is derived from it, so the stored text and
    // the index rows hold the same values.
    DocumentDatabase::FillServerTimestamps(stored, nowMs);
    // Invalid UTF-8 in a text is replaced rather than refused or thrown.
    const std::string text = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Measured in bytes of the final text and before the transaction begins, so an oversized
    // document never takes the write lock.
    if (text.size() > DocumentDatabase::kMaxDocumentBytes) return Fail("document too large");
    return InTransaction([&] {
        upsert_.BindText(1, p->path());
        upsert_.BindText(2, p->collection());
        upsert_.BindText(3, p->id());
        upsert_.BindText(4, text);
        upsert_.BindInt(5, nowMs);
        const bool upserted = upsert_.Step() == SQLITE_DONE;
        upsert_.Reset();
        if (!upserted) return false;
        // Clearing all old index rows matters when fields vanish: replacing {a:1, b:2} with {a:3}
        // would otherwise leave b pointing to this document.
        deleteFields_.BindText(1, p->path());
        const bool cleared = deleteFields_.Step() == SQLITE_DONE;
        deleteFields_.Reset();
        return cleared && IndexDocument(p->path(), p->collection(), stored);
    });
}

// A missing document is a successful read with `exists` unset; only an SQLite error or a bad path
// leaves `ok` unset. One step is enough because paths are unique.
StoredRead SqliteDocumentStore::GetStored(std::string_view path) {
    StoredRead read;
    const auto p = DocumentPath::Parse(path);
    if (!p) {
        read.error = "not a document path";
        return read;
    }
    read.document.id = p->id();
    getDoc_.BindText(1, p->path());
    const int rc = getDoc_.Step();
    if (rc == SQLITE_ROW) {
        read.ok = read.exists = true;
        read.document.json = getDoc_.ColumnText(0);
    } else if (rc == SQLITE_DONE) {
        read.ok = true;
    } else {
        read.error = "document read failed: " + db_->ErrorMessage();
    }
    getDoc_.Reset();
    return read;
}

DocumentSnapshot SqliteDocumentStore::Get(std::string_view path) { return DocumentDatabase::Parsed(GetStored(path)); }

// Deleting a path that holds no document succeeds, since a DELETE matching no rows also ends in
// SQLITE_DONE.
DocumentResult SqliteDocumentStore::Delete(std::string_view path) {
    const auto p = DocumentPath::Parse(path);
    if (!p) return Fail("not a document path");
    return InTransaction([&] {
        deleteDoc_.BindText(1, p->path());
        const bool deleted = deleteDoc_.Step() == SQLITE_DONE;
        deleteDoc_.Reset();
        deleteFields_.BindText(1, p->path());
        const bool cleared = deleteFields_.Step() == SQLITE_DONE;
        deleteFields_.Reset();
        return deleted && cleared;
    });
}

QueryResult SqliteDocumentStore::Query(const DocumentQuery& query) {
    return DocumentDatabase::Parsed(QueryStored(query));
}

StoredQuery SqliteDocumentStore::QueryStored(const DocumentQuery& query) {
    StoredQuery result;
    result.error = DocumentDatabase::QueryProblem(query);
    if (!result.error.empty()) return result;
    // Top-level and nested fields alike go through the index. The name is compared, never
    // parsed.
    SqliteDatabase::Statement& stmt = query.descending ? byFieldDesc_ : byFieldAsc_;
    stmt.BindText(1, query.collection);
    // A document without this field has no index row for it and is therefore absent from the
    // result, not sorted to one end.
    stmt.BindText(2, query.orderBy);
    stmt.BindInt(3, query.limit);
    ReadRows(stmt, result);
    return result;
}

// Expects column 0 to be the id and column 1 the text. The final Reset runs after success and
// failure alike, leaving the shared statement ready for the next query.
void SqliteDocumentStore::ReadRows(SqliteDatabase::Statement& stmt, StoredQuery& result) {
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        result.documents.push_back(StoredDocument{stmt.ColumnText(0), stmt.ColumnText(1)});
    }
    if (rc == SQLITE_DONE) {
        result.ok = true;
    } else {
        result.documents.clear();
        result.error = "document query failed: " + db_->ErrorMessage();
    }
    stmt.Reset();
}

}  // namespace platform
