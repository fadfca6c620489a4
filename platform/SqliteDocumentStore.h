#pragma once
// The documents themselves, in one SQLite file (WAL): each document is a row of JSON text
// keyed by its path, with its parent collection and id beside it. Every write also keeps a
// small index of the document's top-level number and text fields (collection, field,
// value), so an ordered query by a top-level field reads only the rows it returns; an
// ordered query by a nested field ("a.b") orders by json_extract over the collection.
// Field names and paths only ever reach SQL as bound parameters. Server timestamps are
// filled in by this store's clock at write time.
//
// Synchronous and single-threaded: the game's DocumentWorker runs it on its own thread and
// the services host will run it under its request handlers.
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

    struct OpenResult {
        std::unique_ptr<SqliteDocumentStore> store;  ///< set on success
        std::string error;
    };
    /// Opens (creating when absent) the store file `file`.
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

    /// Milliseconds since 1970-01-01 UTC by the system clock.
    static std::int64_t NowMs();

private:
    explicit SqliteDocumentStore(std::unique_ptr<SqliteDatabase> db);
    bool Prepare(std::string& error);
    /// Runs the body inside one immediate transaction; rolls back when it fails.
    template <class Body>
    DocumentResult InTransaction(Body&& body);
    /// Steps each row of a query statement (already bound) into `result`.
    void ReadRows(SqliteDatabase::Statement& stmt, QueryResult& result);

    std::unique_ptr<SqliteDatabase> db_;
    SqliteDatabase::Statement upsert_, getDoc_, deleteDoc_, deleteFields_, insertFields_;
    SqliteDatabase::Statement byFieldAsc_, byFieldDesc_, byPathAsc_, byPathDesc_;
};

}  // namespace platform
