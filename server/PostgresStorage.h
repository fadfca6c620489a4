#pragma once
// The host's storage in a PostgreSQL database, for deployments of several hosts: every
// request reads and writes the database, so any host serves any player. A pool of
// connections, each with its statements prepared, serves the request threads; a
// connection found broken is reconnected before its next use. Documents are kept as JSON
// text with an index table of their numbers (collection, dotted field, value) that the
// ordered queries walk.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

class PostgresStorage final : public Storage {
public:
    struct OpenResult {
        std::unique_ptr<PostgresStorage> storage;  ///< set on success
        std::string error;
    };
    /// Connects `connections` times with the libpq connection string or URI `conninfo`,
    /// creating or updating the tables first.
    static OpenResult Open(const std::string& conninfo, int connections = 8);

    ~PostgresStorage() override;

    std::string_view Kind() const override { return "postgresql"; }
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
    struct Pooled;
    class Lease;
    PostgresStorage();

    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Pooled>> all_;
    std::vector<Pooled*> idle_;
};

}  // namespace server
