#pragma once
// The documents themselves, in one SQLite file (WAL): each document is a row of JSON text
// keyed by its path, with its parent collection and id beside it. Every write also keeps an
// index of the document's numbers at any depth (collection, dotted field name, value; see
// DocumentIndex), so an ordered query by a top-level or nested number reads the index in
// order and only the `limit` documents it returns. Field names and paths only ever reach
// SQL as bound parameters. Server timestamps are filled in by this store's clock at write
// time and stored as timestamp values.
//
// One store is one connection, used by one thread at a time: the services host keeps a pool
// of them over one file, adding its own tables through connection().
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/DocumentDatabase.h"
#include "platform/SqliteDatabase.h"

namespace platform {

class SqliteDocumentStore {
public:
    /// File name inside the data directory.
    static constexpr const char* kFileName = "documents.db";
    /// Layout of the document tables (PRAGMA user_version). 1 and files without a version
    /// indexed top-level numbers and texts only; opening one rebuilds its index.
    static constexpr int kSchemaVersion = 2;

    struct OpenResult {
        std::unique_ptr<SqliteDocumentStore> store;  ///< set on success
        std::string error;
    };
    /// Opens (creating when absent) the store file `file`, bringing an older layout up to date.
    static OpenResult Open(const std::filesystem::path& file);

    ~SqliteDocumentStore();
    SqliteDocumentStore(const SqliteDocumentStore&) = delete;
    SqliteDocumentStore& operator=(const SqliteDocumentStore&) = delete;

    /// Replaces the document at `path`; server timestamps become `nowMs`.
    DocumentResult Set(std::string_view path, const nlohmann::json& fields, std::int64_t nowMs);
    /// Same, with the current UTC time.
    DocumentResult Set(std::string_view path, const nlohmann::json& fields);
    DocumentSnapshot Get(std::string_view path);
    DocumentResult Delete(std::string_view path);
    QueryResult Query(const DocumentQuery& query);
    /// Get and Query without parsing: the documents' stored JSON texts.
    StoredRead GetStored(std::string_view path);
    StoredQuery QueryStored(const DocumentQuery& query);
    /// Every document of the store with its path (as `id`) and stored text, in path order
    /// (moving a whole store elsewhere).
    StoredQuery ListStored();

    /// The store's connection, for tables that live beside the documents in the same file.
    SqliteDatabase& connection() { return *db_; }

    /// Milliseconds since 1970-01-01 UTC by the system clock.
    static std::int64_t NowMs();

private:
    explicit SqliteDocumentStore(std::unique_ptr<SqliteDatabase> db);
    bool Prepare(std::string& error);
    /// Brings the index of a file of an older layout up to date, in one transaction.
    bool Migrate(std::string& error);
    /// Writes the index rows of one document (inside the caller's transaction).
    bool IndexDocument(const std::string& path, const std::string& collection, const nlohmann::json& fields);
    /// Runs the body inside one immediate transaction; rolls back when it fails.
    template <class Body>
    DocumentResult InTransaction(Body&& body);
    /// Steps each row of a query statement (already bound) into `result`.
    void ReadRows(SqliteDatabase::Statement& stmt, StoredQuery& result);

    std::unique_ptr<SqliteDatabase> db_;
    SqliteDatabase::Statement upsert_, getDoc_, deleteDoc_, deleteFields_, insertField_;
    SqliteDatabase::Statement byFieldAsc_, byFieldDesc_;
};

}  // namespace platform
