#pragma once
// The host's storage in one SQLite file (WAL), the embedded default: the documents through
// platform::SqliteDocumentStore, and the host's own tables (accounts, sessions, codes,
// attempts, events, push tokens) beside them in the same file, created and brought up to
// date by the host (table host_schema). A small pool of connections serves the request
// threads: readers never wait for each other, and writers take turns inside SQLite's busy
// time-out. One host process per file.
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

class SqliteStorage final : public Storage {
public:
    /// Version of the host's own tables.
    static constexpr int kSchemaVersion = 1;

    struct OpenResult {
        std::unique_ptr<SqliteStorage> storage;  ///< set on success
        std::string error;
    };
    /// Opens (creating when absent) `file` with `connections` pooled connections.
    static OpenResult Open(const std::filesystem::path& file, int connections = 4);

    ~SqliteStorage() override;

    std::string_view Kind() const override { return "sqlite"; }
    StorageStatus Ping() override;

    platform::StoredRead GetDocument(std::string_view path) override;
    platform::DocumentResult SetDocument(std::string_view path, const nlohmann::json& fields, std::int64_t nowMs) override;
    platform::DocumentResult DeleteDocument(std::string_view path) override;
    platform::StoredQuery QueryDocuments(const platform::DocumentQuery& query) override;

    StorageStatus CreateAccount(const AccountRow& account) override;
    StorageResult<AccountRow> FindAccountByName(std::string_view nameKey) override;
    StorageResult<AccountRow> FindAccount(std::string_view uid) override;
    StorageResult<std::vector<AccountRow>> ListAccounts() override;
    StorageStatus SetPasswordHash(std::string_view uid, std::string_view hash) override;

    StorageStatus AddSession(std::string_view tokenHash, std::string_view uid, std::int64_t expiresMs) override;
    StorageResult<SessionRow> FindSession(std::string_view tokenHash, std::int64_t nowMs) override;
    StorageStatus DeleteSession(std::string_view tokenHash) override;
    StorageStatus DeleteSessionsOf(std::string_view uid) override;
    StorageStatus AddCode(std::string_view codeHash, std::string_view uid, std::int64_t expiresMs) override;
    StorageResult<std::string> TakeCode(std::string_view codeHash, std::int64_t nowMs) override;

    StorageStatus AddAttempt(std::string_view key, std::int64_t atMs) override;
    StorageResult<AttemptWindow> CountAttempts(std::string_view key, std::int64_t sinceMs) override;
    StorageStatus ClearAttempts(std::string_view key) override;
    StorageStatus Prune(std::int64_t nowMs, std::int64_t attemptsBeforeMs) override;

    StorageStatus AddEvent(std::string_view uid, std::string_view name, const nlohmann::json& params,
                           std::int64_t atMs) override;
    StorageResult<std::vector<EventRow>> ListEvents(std::string_view uid, int limit) override;
    StorageStatus SetPushToken(std::string_view uid, std::string_view token, std::string_view platform,
                               std::int64_t atMs) override;
    StorageStatus DeletePushTokens(std::string_view uid, std::string_view token) override;
    StorageResult<std::vector<PushRow>> ListPushTokens(std::string_view uid) override;

private:
    struct Connection;
    class Lease;
    SqliteStorage();

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> all_;
    std::vector<Connection*> idle_;
};

}  // namespace server
