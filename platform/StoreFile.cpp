/*
 * Creates or verifies an encrypted key-value file in SQLite, then reads and changes its rows.
 * PrepareFile has to accept the connection and keys before they are handed to the constructor,
 * which prepares the statements that later calls reuse. A key name is hashed to find its row, and
 * the sealed value found there is unsealed and then decoded; writing runs the other way. Commit is
 * the entry for changes: it wraps WriteRow and DeleteRow in one transaction and records the cause
 * of a failure. Reads and writes share the set of rows already reported, so a successful change
 * lets a row be reported again.
 */
#include "platform/StoreFile.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "platform/ValueCodec.h"

namespace platform {

namespace {

// Version of the tables below; a file with a higher one was made by a newer game.
constexpr std::int64_t kFormat = 1;

// The value column of meta has no declared type, so it can hold the integer format number as well
// as the sealed blobs.
constexpr const char* kStoreSchema =
    "CREATE TABLE IF NOT EXISTS prefs (id BLOB PRIMARY KEY NOT NULL, name BLOB NOT NULL,"
    " value BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;";

// What the key check row holds once sealed: proof that the sealing key is the key of this file.
constexpr std::string_view kKeyCheckText = "quorvale device key";
// The key proof row holds this text's hash under the hashing key, sealed: proof of both keys.
constexpr std::string_view kKeyProofText = "quorvale device key proof";

// Associated data of each seal: what the sealed bytes are, and for rows, which row they are.
std::vector<unsigned char> Bound(std::string_view domain, std::span<const unsigned char> id = {}) {
    // The domain comes first and the id follows with no separator. The domains are fixed texts and
    // the row ids have one fixed size, so two different uses cannot produce the same bytes.
    std::vector<unsigned char> out(domain.begin(), domain.end());
    out.insert(out.end(), id.begin(), id.end());
    return out;
}
// These texts are part of the file format: the same associated data is needed to unseal as to
// seal, so changing one makes everything sealed under it stop opening.
std::vector<unsigned char> NameAd(const DeviceKeys::NameHash& id) { return Bound("quorvale.prefs.v1/name:", id); }
std::vector<unsigned char> ValueAd(const DeviceKeys::NameHash& id) { return Bound("quorvale.prefs.v1/value:", id); }
std::vector<unsigned char> KeyCheckAd() { return Bound("quorvale.prefs.v1/keycheck"); }
std::vector<unsigned char> KeyProofAd() { return Bound("quorvale.prefs.v1/keyproof"); }

// This is a view, not a copy, so the text must outlive the use of the span.
std::span<const unsigned char> Bytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Empty covers a missing row as well as a query that failed.
std::optional<std::vector<unsigned char>> MetaBlob(SqliteDatabase& db, std::string_view name) {
    auto stmt = db.Prepare("SELECT value FROM meta WHERE name = ?1");
    if (!stmt.valid()) return std::nullopt;
    stmt.BindText(1, name);
    std::optional<std::vector<unsigned char>> value;
    if (stmt.Step() == SQLITE_ROW) value = stmt.ColumnBlob(0);
    stmt.Reset();
    return value;
}

// A missing row reads as 0, which PrepareFile's format test accepts as not newer.
std::int64_t MetaInt(SqliteDatabase& db, std::string_view name) {
    auto stmt = db.Prepare("SELECT value FROM meta WHERE name = ?1");
    std::int64_t value = 0;
    if (!stmt.valid()) return value;
    stmt.BindText(1, name);
    if (stmt.Step() == SQLITE_ROW) value = stmt.ColumnInt(0);
    stmt.Reset();
    return value;
}

// An empty blob selects the number instead: "format" is stored as the integer 1, while for
// "keycheck" the 0 passed along is ignored. Since this is a plain INSERT, a name that is already
// there makes it fail.
bool InsertMeta(SqliteDatabase& db, std::string_view name, std::span<const unsigned char> blob, std::int64_t number) {
    auto stmt = db.Prepare("INSERT INTO meta(name, value) VALUES(?1, ?2)");
    if (!stmt.valid()) return false;
    stmt.BindText(1, name);
    if (blob.empty()) stmt.BindInt(2, number);
    else stmt.BindBlob(2, blob);
    const bool ok = stmt.Step() == SQLITE_DONE;
    stmt.Reset();
    return ok;
}

// A failed query gives -1, which keeps it apart from a true count of 0; PrepareFile relies on this
// to tell an unreadable file from an empty one.
int CountTables(SqliteDatabase& db, bool oursOnly) {
    auto stmt = db.Prepare(oursOnly ? "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?1, ?2)"
                                    : "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (!stmt.valid()) return -1;
    if (oursOnly) {
        stmt.BindText(1, "prefs");
        stmt.BindText(2, "meta");
    }
    const int count = stmt.Step() == SQLITE_ROW ? static_cast<int>(stmt.ColumnInt(0)) : -1;
    stmt.Reset();
    return count;
}

}  // namespace

// The order of the tests matters: readable, then ours, then format, then keys, then writable. The
// format is tested before the keys so that a newer file is reported as newer even if its key
// checks would not open here. Nothing is written to a file that already has tables until all the
// earlier tests have passed.
std::optional<StoreError> StoreFile::PrepareFile(SqliteDatabase& db, DeviceKeys& keys, bool readOnly,
                                                 const std::string& fileName, const std::string& keyFileName) {
    const auto writeError = [&db, &fileName](const char* what) {
        // The code and message are taken before ROLLBACK, because that call replaces the
        // connection's last error.
        const int code = sqlite3_extended_errcode(db.handle());
        const std::string error = db.ErrorMessage();
        const StoreFault fault = RefineWriteFault(StoreFaultFromSqlite(code, sqlite3_system_errno(db.handle())),
                                                  std::filesystem::path(fileName).parent_path().string());
        // BEGIN may have failed, or SQLite may have rolled back by itself after a serious error,
        // so there is not always a transaction to end.
        if (db.InTransaction()) db.Exec("ROLLBACK");
        return StoreError{fault, "The save file " + fileName + " " + what + " (" + std::string(StoreFaultWords(fault)) +
                                     ": " + error + ")."};
    };
    const int ours = CountTables(db, true);
    if (ours < 0) {
        const StoreFault fault =
            StoreFaultFromSqlite(sqlite3_extended_errcode(db.handle()), sqlite3_system_errno(db.handle()));
        return StoreError{fault, "The save file " + fileName + " cannot be read (" + db.ErrorMessage() + ")."};
    }
    // With 0 of our tables and 0 in total, the file is new and gets its tables. With only one of
    // the two, the total is at least 1 and the file is refused, so a half-matching file is never
    // completed.
    if (ours != 2) {
        // Only an empty file is made into a store; anything else belongs to someone else.
        if (readOnly || CountTables(db, false) != 0)
            return StoreError{StoreFault::NotASave,
                              "The file " + fileName + " is not a save file of this game. It was left as it is."};
        const std::vector<unsigned char> check = keys.Seal(Bytes(kKeyCheckText), KeyCheckAd());
        const auto proofText = keys.HashName(kKeyProofText);
        const std::vector<unsigned char> proof = keys.Seal(proofText, KeyProofAd());
        // The chain stops at the first failure and commits last, so the tables and their three
        // meta rows appear together or not at all. A failure part way leaves the transaction open
        // for writeError to roll back.
        const bool made = db.Exec("BEGIN IMMEDIATE") == SQLITE_OK && db.Exec(kStoreSchema) == SQLITE_OK &&
                          InsertMeta(db, "format", {}, kFormat) && InsertMeta(db, "keycheck", check, 0) &&
                          InsertMeta(db, "keyproof", proof, 0) && db.Exec("COMMIT") == SQLITE_OK;
        if (!made) return writeError("cannot be written");
    }
    if (MetaInt(db, "format") > kFormat)
        return StoreError{StoreFault::NewerFormat,
                          "The save file " + fileName + " was made by a newer version of the game."};
    if (!KeyOpens(db, keys))
        return StoreError{StoreFault::WrongKey,
                          "The key file " + keyFileName + " does not belong to the save " + fileName +
                              " (it is damaged or another save's key), so its values cannot be read. Put the right"
                              " key file back, or move both away to start a new save."};
    if (readOnly) return std::nullopt;
    // One real write before play: a read-only file, folder or disk, or a full disk, shows
    // itself here. The same commit adds the proof of both keys to a file of an older game.
    const bool proved = MetaBlob(db, "keyproof").has_value();
    // IMMEDIATE takes the write lock at once, so another program holding it is noticed here rather
    // than at a later statement.
    bool ok = db.Exec("BEGIN IMMEDIATE") == SQLITE_OK;
    if (ok) {
        auto stmt = db.Prepare("INSERT OR REPLACE INTO meta(name, value) VALUES('opened', strftime('%s','now'))");
        ok = stmt.valid() && stmt.Step() == SQLITE_DONE;
        stmt.Reset();
    }
    // KeyOpens has already accepted these keys. Once the proof is stored, later starts compare it
    // instead of hashing row names again.
    if (ok && !proved) {
        const auto proofText = keys.HashName(kKeyProofText);
        ok = InsertMeta(db, "keyproof", keys.Seal(proofText, KeyProofAd()), 0);
    }
    if (!ok || db.Exec("COMMIT") != SQLITE_OK) return writeError("cannot be written");
    return std::nullopt;
}

// A check row that is absent is passed over rather than counted as a mismatch, so files from
// before the checks existed can still open. When the proof is present, its result is final and the
// rows are not looked at.
bool StoreFile::KeyOpens(SqliteDatabase& db, const DeviceKeys& keys) {
    if (const auto sealed = MetaBlob(db, "keycheck")) {
        const auto plain = keys.Unseal(*sealed, KeyCheckAd());
        if (!plain || std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()) != kKeyCheckText)
            return false;
    }
    if (const auto sealed = MetaBlob(db, "keyproof")) {
        const auto plain = keys.Unseal(*sealed, KeyProofAd());
        const auto expected = keys.HashName(kKeyProofText);
        // The sizes are compared first because sodium_memcmp reads expected.size() bytes from both
        // sides.
        return plain && plain->size() == expected.size() &&
               sodium_memcmp(plain->data(), expected.data(), expected.size()) == 0;
    }
    // A file without the proof: every row's id is the keyed hash of its sealed name, so a
    // hashing key that is not this file's gives other ids for the names it opens.
    auto stmt = db.Prepare("SELECT id, name FROM prefs LIMIT 16");
    if (!stmt.valid()) return true;
    bool matches = true;
    while (matches && stmt.Step() == SQLITE_ROW) {
        const auto idBytes = stmt.ColumnBlob(0);
        DeviceKeys::NameHash id{};
        // An id of another length would not fit the fixed-size hash it is copied into, so the row
        // is left out of the comparison.
        if (idBytes.size() != id.size()) continue;
        std::copy(idBytes.begin(), idBytes.end(), id.begin());
        const auto name = keys.Unseal(stmt.ColumnBlob(1), NameAd(id));
        if (!name) continue;  // one damaged row proves nothing either way
        // The name was sealed under the stored id, so it opens with the right sealing key even
        // when the hashing key is wrong; only hashing it again exposes the second key. The first
        // mismatch ends the loop, and a table with no usable rows counts as a match.
        matches = keys.HashName(std::string_view(reinterpret_cast<const char*>(name->data()), name->size())) == id;
    }
    stmt.Reset();
    return matches;
}

// The statements belong to the connection. The header declares db_ before them, and members are
// destroyed in reverse order, so they are gone before the connection closes; keep that order.
StoreFile::StoreFile(std::unique_ptr<SqliteDatabase> db, std::unique_ptr<DeviceKeys> keys, LogSink log)
    : db_(std::move(db)), keys_(std::move(keys)), log_(std::move(log)) {
    select_ = db_->Prepare("SELECT value FROM prefs WHERE id = ?1");
    update_ = db_->Prepare("UPDATE prefs SET value = ?2 WHERE id = ?1");
    insert_ = db_->Prepare("INSERT INTO prefs(id, name, value) VALUES(?1, ?2, ?3)");
    erase_ = db_->Prepare("DELETE FROM prefs WHERE id = ?1");
    eraseAll_ = db_->Prepare("DELETE FROM prefs");
    selectAll_ = db_->Prepare("SELECT id, name, value FROM prefs");
}

bool StoreFile::valid() const {
    return select_.valid() && update_.valid() && insert_.valid() && erase_.valid() && eraseAll_.valid() &&
           selectAll_.valid();
}

// The insert both tests and marks: it reports false for an id already in the set, and the call
// ends without logging. An empty key stands for a row whose name could not be opened.
void StoreFile::ReportRow(const DeviceKeys::NameHash& id, std::string_view key) {
    if (!reported_.insert(id).second) return;
    if (key.empty()) log_("a stored row does not open (edited, damaged or sealed with another key) and is skipped");
    else
        log_("the stored value of \"" + std::string(key) +
             "\" does not open (edited, damaged or sealed with another key); its default is used");
}

std::optional<PreferenceValue> StoreFile::Read(std::string_view key, ReadOutcome* outcome) {
    ReadOutcome found = ReadOutcome::Found;
    const auto id = keys_->HashName(key);
    select_.BindBlob(1, id);
    const int rc = select_.Step();
    std::vector<unsigned char> sealed;
    if (rc == SQLITE_ROW) sealed = select_.ColumnBlob(0);
    // The blob is taken before the reset because the reset ends the current row. Leaving it out
    // would keep the read open and make the next bind on this shared statement fail.
    select_.Reset();
    std::optional<PreferenceValue> value;
    if (rc == SQLITE_DONE) {
        found = ReadOutcome::Missing;
    } else if (rc != SQLITE_ROW) {
        found = ReadOutcome::Failed;
        log_("reading \"" + std::string(key) + "\" failed: " + db_->ErrorMessage());
    } else {
        const auto plain = keys_->Unseal(sealed, ValueAd(id));
        // Bytes that unseal but do not decode are treated like a failed seal: both end as
        // DoesNotOpen.
        if (plain) value = ValueCodec::Decode(*plain);
        if (!value) {
            found = ReadOutcome::DoesNotOpen;
            ReportRow(id, key);
        }
    }
    if (outcome) *outcome = found;
    return value;
}

std::map<std::string, PreferenceValue> StoreFile::ReadAll() {
    std::map<std::string, PreferenceValue> entries;
    int rc;
    while ((rc = selectAll_.Step()) == SQLITE_ROW) {
        const auto idBytes = selectAll_.ColumnBlob(0);
        DeviceKeys::NameHash id{};
        if (idBytes.size() == id.size()) std::copy(idBytes.begin(), idBytes.end(), id.begin());
        const auto name = keys_->Unseal(selectAll_.ColumnBlob(1), NameAd(id));
        // The value is unsealed only when the name opened, since a value without its name could
        // not be listed.
        const auto plain = name ? keys_->Unseal(selectAll_.ColumnBlob(2), ValueAd(id)) : std::nullopt;
        auto value = plain ? ValueCodec::Decode(*plain) : std::nullopt;
        std::string key = name ? std::string(name->begin(), name->end()) : std::string();
        // Hashing the name again catches a row whose seals open under its id although the id is
        // not that name's hash. Read looks rows up by hash and would not find it under that name,
        // so it is not listed either.
        if (!value || idBytes.size() != id.size() || keys_->HashName(key) != id) {
            ReportRow(id, key);
            continue;
        }
        entries.emplace(std::move(key), std::move(*value));
    }
    selectAll_.Reset();
    // The loop ends on an error as well as at the last row. Rows gathered before an error are
    // still returned.
    if (rc != SQLITE_DONE) log_("listing the store failed: " + db_->ErrorMessage());
    return entries;
}

// Must run inside Commit's transaction, which undoes the earlier rows if this one fails. Pass
// mayExist as false only when the table has just been emptied, because the INSERT fails on an id
// that is already there.
bool StoreFile::WriteRow(std::string_view key, const PreferenceValue& value, bool mayExist) {
    const auto id = keys_->HashName(key);
    const auto sealed = keys_->Seal(ValueCodec::Encode(value), ValueAd(id));
    int rc = SQLITE_DONE;
    bool written = false;
    // Most writes change a key that exists, whose sealed name stays as it is; only a new key
    // pays for sealing its name.
    if (mayExist) {
        update_.BindBlob(1, id);
        update_.BindBlob(2, sealed);
        rc = update_.Step();
        update_.Reset();
        // An UPDATE that matches no row still ends with SQLITE_DONE, so the change count decides.
        // For an existing key it is 1 and the insert is skipped; for a new key it is 0 and the
        // insert follows.
        written = rc == SQLITE_DONE && db_->Changes() > 0;
    }
    // rc starts as SQLITE_DONE so that the insert also runs when the update was not tried.
    if (rc == SQLITE_DONE && !written) {
        insert_.BindBlob(1, id);
        insert_.BindBlob(2, keys_->Seal(Bytes(key), NameAd(id)));
        insert_.BindBlob(3, sealed);
        rc = insert_.Step();
        insert_.Reset();
    }
    if (rc != SQLITE_DONE) {
        log_("writing \"" + std::string(key) + "\" failed: " + db_->ErrorMessage());
        return false;
    }
    // The row now holds a fresh seal, so a later failure to open it is news. If the transaction is
    // rolled back after this, the old row can at most be logged once more.
    reported_.erase(id);
    return true;
}

// Deleting a key that is not stored also succeeds, since the DELETE simply matches nothing.
bool StoreFile::DeleteRow(std::string_view key) {
    const auto id = keys_->HashName(key);
    erase_.BindBlob(1, id);
    const int rc = erase_.Step();
    erase_.Reset();
    if (rc != SQLITE_DONE) {
        log_("deleting \"" + std::string(key) + "\" failed: " + db_->ErrorMessage());
        return false;
    }
    reported_.erase(id);
    return true;
}

// Call this straight after the failed step and before any ROLLBACK, because it reads the
// connection's last error.
void StoreFile::NoteFailure(std::string_view what) {
    const int code = sqlite3_extended_errcode(db_->handle());
    const StoreFault fault = StoreFaultFromSqlite(code, sqlite3_system_errno(db_->handle()));
    const char* file = sqlite3_db_filename(db_->handle(), "main");
    // SQLite gives no file name for a temporary or in-memory database, so the current folder is
    // examined instead.
    const std::string folder = file && *file ? std::filesystem::path(file).parent_path().string() : std::string(".");
    lastError_.fault = RefineWriteFault(fault, folder);
    lastError_.message = std::string(what) + " (" + db_->ErrorMessage() + ")";
}

bool StoreFile::Commit(const Changes& changes, bool clearAll) {
    // With nothing to do, no transaction is opened and no write lock is taken, so this succeeds
    // even while another program is writing.
    if (changes.empty() && !clearAll) return true;
    if (db_->Exec("BEGIN IMMEDIATE") != SQLITE_OK) {
        NoteFailure("saving failed");
        log_("saving failed (" + db_->ErrorMessage() + "); the changes stay pending until the next save");
        return false;
    }
    bool ok = true;
    // The deletion is part of the same transaction, so if a later write fails the rollback brings
    // the old rows back.
    if (clearAll) {
        ok = eraseAll_.Step() == SQLITE_DONE;
        eraseAll_.Reset();
        if (!ok) {
            NoteFailure("deleting every key failed");
            log_("deleting every key failed: " + db_->ErrorMessage());
        }
        reported_.clear();
    }
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        // Take changes that set "a" and delete "b". Normally "a" is updated or inserted and "b" is
        // deleted. After clearAll the table is empty, so "a" goes straight to the insert and "b"
        // needs no statement.
        if (it->second) ok = WriteRow(it->first, *it->second, !clearAll);
        else if (!clearAll) ok = DeleteRow(it->first);
        if (!ok) NoteFailure("writing \"" + it->first + "\" failed");
    }
    if (ok && db_->Exec("COMMIT") == SQLITE_OK) return true;
    // Only a failed COMMIT gets here with ok still true; the earlier failures were noted where
    // they happened, and noting them again would replace their more precise message.
    if (ok) {
        NoteFailure("saving failed");
        log_("saving failed (" + db_->ErrorMessage() + "); the changes stay pending until the next save");
    }
    // A COMMIT refused because the file is busy leaves the transaction open, and the next BEGIN
    // would then fail. After some errors SQLite has already rolled back, hence the test.
    if (db_->InTransaction()) db_->Exec("ROLLBACK");
    return false;
}

}  // namespace platform
