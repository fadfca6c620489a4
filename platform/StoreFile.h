#pragma once
// The sealed rows of one open store file: the frame thread's connection, the device keys and
// the prepared statements. Reads one key, lists every key, and writes a batch of changes as
// one transaction. Each row holds the keyed hash of its key name (the only thing looked up),
// the sealed name and the sealed value; both seals are bound to the row's hash, so a value
// or name moved to another row no longer opens.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DeviceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/SqliteDatabase.h"
#include "platform/StoreFault.h"

namespace platform {

class StoreFile {
public:
    using LogSink = std::function<void(std::string_view)>;
    /// Changes waiting for a commit: a new value, or empty for a deleted key.
    using Changes = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

    /// Makes the tables of a new, empty file (and its key checks); checks an existing one was
    /// made by this game, in a format it knows, with this device's key. Unless `readOnly`, it
    /// then writes one small row (so a file, folder or disk that cannot take a write is found
    /// now, not after an hour of play) and adds the proof of both keys to a file that lacks it.
    /// Returns why the file cannot be used.
    static std::optional<StoreError> PrepareFile(SqliteDatabase& db, DeviceKeys& keys, bool readOnly,
                                                 const std::string& fileName, const std::string& keyFileName);
    /// True when `keys` are this file's keys. A file holds two sealed checks: one that opens
    /// only with the sealing key, and a proof that holds the hashing key's hash of a fixed
    /// text, so a change to either key is caught. A file of an older game has only the first
    /// (or none); then the names of a few rows are hashed again and must give their row ids.
    static bool KeyOpens(SqliteDatabase& db, const DeviceKeys& keys);

    /// Takes over a connection that passed PrepareFile. `log` must stay callable.
    StoreFile(std::unique_ptr<SqliteDatabase> db, std::unique_ptr<DeviceKeys> keys, LogSink log);
    /// False when the statements could not be prepared (see db().ErrorMessage()).
    bool valid() const;

    /// What a read found.
    enum class ReadOutcome { Found, Missing, DoesNotOpen, Failed };
    /// The value of `key`, or empty when it is missing or its row does not open (logged once);
    /// `outcome`, when given, tells which.
    std::optional<PreferenceValue> Read(std::string_view key, ReadOutcome* outcome = nullptr);
    /// Every row that opens, by key name.
    std::map<std::string, PreferenceValue> ReadAll();
    /// Writes `changes` (after deleting every row first when `clearAll`) in one transaction.
    /// On failure nothing is written, the reason is logged and kept (lastError), and false
    /// is returned.
    bool Commit(const Changes& changes, bool clearAll);
    /// Why the last failed commit failed.
    const StoreError& lastError() const { return lastError_; }

    SqliteDatabase& db() { return *db_; }
    const DeviceKeys& keys() const { return *keys_; }

private:
    void ReportRow(const DeviceKeys::NameHash& id, std::string_view key);
    bool WriteRow(std::string_view key, const PreferenceValue& value, bool mayExist);
    bool DeleteRow(std::string_view key);
    void NoteFailure(std::string_view what);

    std::unique_ptr<SqliteDatabase> db_;
    std::unique_ptr<DeviceKeys> keys_;
    LogSink log_;
    SqliteDatabase::Statement select_;
    SqliteDatabase::Statement update_;
    SqliteDatabase::Statement insert_;
    SqliteDatabase::Statement erase_;
    SqliteDatabase::Statement eraseAll_;
    SqliteDatabase::Statement selectAll_;
    // Rows already reported as not opening, so a value read every frame is logged once.
    std::set<DeviceKeys::NameHash> reported_;
    StoreError lastError_;
};

}  // namespace platform
