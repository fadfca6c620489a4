#include "platform/SqliteDocumentStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/DocumentPath.h"

namespace platform {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS documents("
    " path TEXT NOT NULL UNIQUE, collection TEXT NOT NULL, id TEXT NOT NULL,"
    " data TEXT NOT NULL, updated INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS documents_collection ON documents(collection);"
    // `value` has no declared type on purpose: numbers and texts keep their own type and
    // order as SQLite orders them (numbers before texts).
    "CREATE TABLE IF NOT EXISTS document_fields("
    " path TEXT NOT NULL, collection TEXT NOT NULL, field TEXT NOT NULL, value,"
    " PRIMARY KEY(path, field)) WITHOUT ROWID;"
    "CREATE INDEX IF NOT EXISTS document_fields_order ON document_fields(collection, field, value, path);";

// The index table is walked first (CROSS JOIN keeps that order), so only `limit` rows of
// documents are ever read. Ties go by path, in the same direction.
constexpr const char* kByFieldAsc =
    "SELECT d.id, d.data FROM document_fields AS f CROSS JOIN documents AS d ON d.path = f.path"
    " WHERE f.collection = ?1 AND f.field = ?2 ORDER BY f.value ASC, f.path ASC LIMIT ?3";
constexpr const char* kByFieldDesc =
    "SELECT d.id, d.data FROM document_fields AS f CROSS JOIN documents AS d ON d.path = f.path"
    " WHERE f.collection = ?1 AND f.field = ?2 ORDER BY f.value DESC, f.path DESC LIMIT ?3";
constexpr const char* kByPathAsc =
    "SELECT id, data FROM documents WHERE collection = ?1"
    " AND json_type(data, ?2) IN ('integer', 'real', 'text')"
    " ORDER BY json_extract(data, ?2) ASC, path ASC LIMIT ?3";
constexpr const char* kByPathDesc =
    "SELECT id, data FROM documents WHERE collection = ?1"
    " AND json_type(data, ?2) IN ('integer', 'real', 'text')"
    " ORDER BY json_extract(data, ?2) DESC, path DESC LIMIT ?3";

/// Replaces every server-timestamp value inside `value` by `nowMs`.
void FillTimestamps(nlohmann::json& value, std::int64_t nowMs) {
    if (DocumentDatabase::IsServerTimestamp(value)) {
        value = nowMs;
        return;
    }
    if (value.is_object() || value.is_array()) {
        for (auto& child : value) FillTimestamps(child, nowMs);
    }
}

/// The JSON path of a dotted field name ("a.b" -> $."a"."b"), or "" when a part is empty
/// or holds a character that SQLite's path syntax cannot quote.
std::string JsonPathOf(std::string_view field) {
    std::string path = "$";
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = field.find('.', start);
        const std::string_view part =
            field.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty()) return {};
        for (const char c : part) {
            if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return {};
        }
        path += ".\"";
        path += part;
        path += '"';
        if (dot == std::string_view::npos) return path;
        start = dot + 1;
    }
}

DocumentResult Fail(std::string error) {
    return DocumentResult{false, std::move(error)};
}

}  // namespace

SqliteDocumentStore::OpenResult SqliteDocumentStore::Open(const std::filesystem::path& file) {
    OpenResult result;
    std::error_code ignored;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
    // Made private before SQLite first opens it; its log files take the same mode.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
    auto opened = SqliteDatabase::Open(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (!opened.db) {
        result.error = "cannot open the document store: " + opened.error;
        return result;
    }
    SqliteDatabase& db = *opened.db;
    // WAL: readers never wait for the writer; NORMAL sync keeps every commit across a crash
    // of the program and loses at most the last ones on a power cut, never the file.
    const bool wal = db.QueryText("PRAGMA journal_mode=WAL") == "wal";
    if (!wal || db.Exec("PRAGMA synchronous=NORMAL") != SQLITE_OK || db.Exec("PRAGMA busy_timeout=2000") != SQLITE_OK ||
        db.Exec(kSchema) != SQLITE_OK) {
        result.error = "cannot prepare the document store: " + db.ErrorMessage();
        return result;
    }
    std::unique_ptr<SqliteDocumentStore> store(new SqliteDocumentStore(std::move(opened.db)));
    if (!store->Prepare(result.error)) return result;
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
    const Entry entries[] = {
        {&upsert_,
         "INSERT INTO documents(path, collection, id, data, updated) VALUES(?1, ?2, ?3, ?4, ?5)"
         " ON CONFLICT(path) DO UPDATE SET data = excluded.data, updated = excluded.updated"},
        {&getDoc_, "SELECT data FROM documents WHERE path = ?1"},
        {&deleteDoc_, "DELETE FROM documents WHERE path = ?1"},
        {&deleteFields_, "DELETE FROM document_fields WHERE path = ?1"},
        {&insertFields_,
         "INSERT INTO document_fields(path, collection, field, value)"
         " SELECT ?1, ?2, key, value FROM json_each(?3) WHERE type IN ('integer', 'real', 'text')"},
        {&byFieldAsc_, kByFieldAsc},
        {&byFieldDesc_, kByFieldDesc},
        {&byPathAsc_, kByPathAsc},
        {&byPathDesc_, kByPathDesc},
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

template <class Body>
DocumentResult SqliteDocumentStore::InTransaction(Body&& body) {
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) return Fail("document store busy: " + db_->ErrorMessage());
    if (!body()) {
        const std::string error = db_->ErrorMessage();
        db_->Exec("ROLLBACK");
        return Fail("document write failed: " + error);
    }
    if (db_->Exec("COMMIT") != SQLITE_OK) {
        const std::string error = db_->ErrorMessage();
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
    FillTimestamps(stored, nowMs);
    // Invalid UTF-8 in a text is replaced rather than refused or thrown.
    const std::string text = stored.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
        deleteFields_.BindText(1, p->path());
        const bool cleared = deleteFields_.Step() == SQLITE_DONE;
        deleteFields_.Reset();
        if (!cleared) return false;
        insertFields_.BindText(1, p->path());
        insertFields_.BindText(2, p->collection());
        insertFields_.BindText(3, text);
        const bool indexed = insertFields_.Step() == SQLITE_DONE;
        insertFields_.Reset();
        return indexed;
    });
}

DocumentSnapshot SqliteDocumentStore::Get(std::string_view path) {
    DocumentSnapshot snap;
    const auto p = DocumentPath::Parse(path);
    if (!p) {
        snap.error = "not a document path";
        return snap;
    }
    snap.id = p->id();
    getDoc_.BindText(1, p->path());
    const int rc = getDoc_.Step();
    if (rc == SQLITE_ROW) {
        auto parsed = nlohmann::json::parse(getDoc_.ColumnText(0), nullptr, false);
        if (parsed.is_object()) {
            snap.ok = snap.exists = true;
            snap.fields = std::move(parsed);
        } else {
            snap.error = "stored document does not parse";
        }
    } else if (rc == SQLITE_DONE) {
        snap.ok = true;
    } else {
        snap.error = "document read failed: " + db_->ErrorMessage();
    }
    getDoc_.Reset();
    return snap;
}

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
    QueryResult result;
    if (!DocumentPath::IsCollection(query.collection)) {
        result.error = "not a collection path";
        return result;
    }
    if (query.limit < 1 || query.limit > DocumentDatabase::kMaxQueryLimit) {
        result.error = "query limit out of range";
        return result;
    }
    if (query.orderBy.empty() || query.orderBy.size() > DocumentPath::kMaxSegment) {
        result.error = "bad field name";
        return result;
    }
    if (query.orderBy.find('.') == std::string::npos) {
        // A top-level field: through the field index. The name is compared, never parsed.
        SqliteDatabase::Statement& stmt = query.descending ? byFieldDesc_ : byFieldAsc_;
        stmt.BindText(1, query.collection);
        stmt.BindText(2, query.orderBy);
        stmt.BindInt(3, query.limit);
        ReadRows(stmt, result);
        return result;
    }
    const std::string jsonPath = JsonPathOf(query.orderBy);
    if (jsonPath.empty()) {
        result.error = "bad field name";
        return result;
    }
    SqliteDatabase::Statement& stmt = query.descending ? byPathDesc_ : byPathAsc_;
    stmt.BindText(1, query.collection);
    stmt.BindText(2, jsonPath);
    stmt.BindInt(3, query.limit);
    ReadRows(stmt, result);
    return result;
}

void SqliteDocumentStore::ReadRows(SqliteDatabase::Statement& stmt, QueryResult& result) {
    int rc;
    while ((rc = stmt.Step()) == SQLITE_ROW) {
        DocumentSnapshot snap;
        snap.id = stmt.ColumnText(0);
        auto parsed = nlohmann::json::parse(stmt.ColumnText(1), nullptr, false);
        // A stored row that does not parse is skipped, not returned half-read.
        if (!parsed.is_object()) continue;
        snap.ok = snap.exists = true;
        snap.fields = std::move(parsed);
        result.documents.push_back(std::move(snap));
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
