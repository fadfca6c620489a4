#pragma once
// Everything the services host keeps, behind one interface: the documents, the accounts,
// sessions and one-time sign-in codes, the failed attempts that limit sign-in, analytics
// events and push registrations. SqliteStorage keeps it in one file (the embedded default);
// PostgresStorage keeps it in a database that several hosts share, which is why nothing of
// this lives in a host's memory. Implementations are safe to call from many request threads
// at once. Secrets never reach storage in the clear: sessions and codes are stored as hashes
// of the token, passwords as Argon2id strings.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DocumentDatabase.h"

namespace server {

/// How a storage call ended.
enum class StorageCode {
    Ok,
    NotFound,  ///< no such row (or an expired one)
    Conflict,  ///< a unique name is taken
    Failed,    ///< the database failed; `error` says why (for the log, never for callers)
};

struct StorageStatus {
    StorageCode code = StorageCode::Ok;
    std::string error;
    bool ok() const { return code == StorageCode::Ok; }
};

template <class T>
struct StorageResult {
    StorageStatus status;
    T value{};
    bool ok() const { return status.ok(); }
};

/// One account.
struct AccountRow {
    std::string uid;           ///< names the player's documents
    std::string name;          ///< sign-in name as typed at creation
    std::string nameKey;       ///< the name folded to lower case: unique
    std::string displayName;   ///< shown to other players
    std::string passwordHash;  ///< Argon2id string
    std::int64_t createdMs = 0;
};

/// One signed-in session.
struct SessionRow {
    std::string uid;
    std::int64_t expiresMs = 0;
};

/// Failed attempts of one key inside a window.
struct AttemptWindow {
    int count = 0;
    std::int64_t oldestMs = 0;  ///< time of the oldest one counted (0 when none)
};

/// One stored analytics event.
struct EventRow {
    std::string name;
    nlohmann::json params = nlohmann::json::object();
    std::int64_t atMs = 0;
};

/// One push registration.
struct PushRow {
    std::string token;
    std::string platform;
    std::int64_t updatedMs = 0;
};

class Storage {
public:
    virtual ~Storage();

    /// "sqlite" or "postgresql".
    virtual std::string_view Kind() const = 0;
    /// A cheap round trip to the database (health checks).
    virtual StorageStatus Ping() = 0;

    // Documents: paths are checked here too; the host checks access before. Reads give the
    // stored JSON texts, which the host passes on without parsing them.
    virtual platform::StoredRead GetDocument(std::string_view path) = 0;
    virtual platform::DocumentResult SetDocument(std::string_view path, const nlohmann::json& fields,
                                                 std::int64_t nowMs) = 0;
    virtual platform::DocumentResult DeleteDocument(std::string_view path) = 0;
    virtual platform::StoredQuery QueryDocuments(const platform::DocumentQuery& query) = 0;

    // Accounts.
    /// Conflict when the name key is taken.
    virtual StorageStatus CreateAccount(const AccountRow& account) = 0;
    virtual StorageResult<AccountRow> FindAccountByName(std::string_view nameKey) = 0;
    virtual StorageResult<AccountRow> FindAccount(std::string_view uid) = 0;
    /// Every account, oldest first.
    virtual StorageResult<std::vector<AccountRow>> ListAccounts() = 0;
    virtual StorageStatus SetPasswordHash(std::string_view uid, std::string_view hash) = 0;

    // Sessions and one-time codes, by the hash of their token.
    virtual StorageStatus AddSession(std::string_view tokenHash, std::string_view uid, std::int64_t expiresMs) = 0;
    /// NotFound for an unknown or expired session.
    virtual StorageResult<SessionRow> FindSession(std::string_view tokenHash, std::int64_t nowMs) = 0;
    virtual StorageStatus DeleteSession(std::string_view tokenHash) = 0;
    virtual StorageStatus DeleteSessionsOf(std::string_view uid) = 0;
    virtual StorageStatus AddCode(std::string_view codeHash, std::string_view uid, std::int64_t expiresMs) = 0;
    /// Removes the code and gives its account: a code works once. NotFound for an unknown,
    /// used or expired code (an expired one is removed all the same).
    virtual StorageResult<std::string> TakeCode(std::string_view codeHash, std::int64_t nowMs) = 0;

    // Failed attempts, by key ("account:<name key>", "address:<ip>").
    virtual StorageStatus AddAttempt(std::string_view key, std::int64_t atMs) = 0;
    virtual StorageResult<AttemptWindow> CountAttempts(std::string_view key, std::int64_t sinceMs) = 0;
    virtual StorageStatus ClearAttempts(std::string_view key) = 0;

    /// Removes expired sessions and codes and attempts older than `attemptsBeforeMs`.
    virtual StorageStatus Prune(std::int64_t nowMs, std::int64_t attemptsBeforeMs) = 0;

    // Analytics and push.
    virtual StorageStatus AddEvent(std::string_view uid, std::string_view name, const nlohmann::json& params,
                                   std::int64_t atMs) = 0;
    /// The newest `limit` events of an account, newest first.
    virtual StorageResult<std::vector<EventRow>> ListEvents(std::string_view uid, int limit) = 0;
    /// Registers (or refreshes) one device token of an account.
    virtual StorageStatus SetPushToken(std::string_view uid, std::string_view token, std::string_view platform,
                                       std::int64_t atMs) = 0;
    /// Removes one token of an account, or all of them when `token` is empty.
    virtual StorageStatus DeletePushTokens(std::string_view uid, std::string_view token) = 0;
    virtual StorageResult<std::vector<PushRow>> ListPushTokens(std::string_view uid) = 0;
};

}  // namespace server
