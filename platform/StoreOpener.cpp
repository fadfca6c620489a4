/*
 * Walks a data folder from the outside in: the folder, the save file, the key file, the health of
 * the database, and last whether the key opens what the file holds. The first step that fails
 * fills `failure` and hands back an `Opened` with a null `db`, so later steps can rely on the
 * earlier ones. A failure can also carry a way out: good backups when the save file is at fault,
 * the key copy when the key file is. PutBack carries out such a choice, and tests it again through
 * KeysFor before it moves any file. The methods are static and share no state but the files on
 * disk, so each call loads the keys afresh.
 */
#include "platform/StoreOpener.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/StoreBackups.h"
#include "platform/StoreFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// How long a commit waits for another connection that is writing, in milliseconds. Only a
// second program on the same save can make it wait at all.
constexpr int kBusyTimeoutMs = 1000;

// The system's error number of making `dir` (and its parents), 0 on success.
int MakePrivateDirectory(const fs::path& dir) {
    std::error_code ec;
    // An error here is dropped on purpose: if a parent is still missing, mkdir below fails and its
    // errno is the one returned. The parents get default permissions; the private mode is for the
    // last folder alone.
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    // EEXIST is no failure, since another process may have made the folder after the caller
    // looked. The chmod that follows sets the mode in that case too, and restores owner bits that
    // the umask may have taken from mkdir's 0700.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    ::chmod(dir.c_str(), 0700);
    return 0;
}

// What stat() finds at a path.
struct FileProbe {
    bool exists = false;
    bool regular = false;
    std::uintmax_t size = 0;
    int error = 0;  // an error other than "not there"
};

// stat() follows symbolic links, so a link to nothing counts as not there. ENOENT leaves `error`
// at 0 with `exists` false; another errno means that nothing is known about the path, and callers
// must not take that for a missing file.
FileProbe Probe(const fs::path& path) {
    FileProbe probe;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) probe.error = errno;
        return probe;
    }
    probe.exists = true;
    probe.regular = S_ISREG(st.st_mode);
    probe.size = static_cast<std::uintmax_t>(st.st_size);
    return probe;
}

std::string Words(StoreFault fault) { return std::string(StoreFaultWords(fault)); }

}  // namespace

// A key counts when it opens this very database, not when its file merely loads. The key file is
// tried first, so the copy is used just when the key file is missing, unusable or belongs to
// another save.
std::unique_ptr<DeviceKeys> StoreOpener::KeysFor(const fs::path& dataDir, SqliteDatabase& db, bool* fromCopy) {
    // Cleared before any test, so the flag is also false when null is returned.
    if (fromCopy) *fromCopy = false;
    auto own = DeviceKeys::Load(dataDir / PreferenceStore::kKeyFileName, false);
    if (own.keys && StoreFile::KeyOpens(db, *own.keys)) return std::move(own.keys);
    auto copy = DeviceKeys::Load(StoreBackups::KeyCopyPath(dataDir), false);
    if (copy.keys && StoreFile::KeyOpens(db, *copy.keys)) {
        if (fromCopy) *fromCopy = true;
        return std::move(copy.keys);
    }
    return nullptr;
}

std::vector<fs::path> StoreOpener::GoodBackups(const fs::path& dataDir) {
    // Both keys are loaded once, ahead of the search, and the test below borrows them for each
    // backup. A backup may open with either one, so backups made under different keys can stand in
    // the same list.
    auto own = DeviceKeys::Load(dataDir / PreferenceStore::kKeyFileName, false);
    auto copy = DeviceKeys::Load(StoreBackups::KeyCopyPath(dataDir), false);
    // Without a key no backup can be proved to open, so none is offered.
    if (!own.keys && !copy.keys) return {};
    return StoreBackups::ListGood(dataDir, [&own, &copy](SqliteDatabase& db) {
        return (own.keys && StoreFile::KeyOpens(db, *own.keys)) || (copy.keys && StoreFile::KeyOpens(db, *copy.keys));
    });
}

StoreOpener::Opened StoreOpener::Open(const Request& request, PreferenceStore::OpenResult& failure) {
    const fs::path& dir = request.dataDir;
    const fs::path dbPath = dir / PreferenceStore::kStoreFileName;
    const fs::path keyPath = dir / PreferenceStore::kKeyFileName;
    // Leaves `backups`, `keyCopy` and `mayStartNew` alone, so the callers may set those before or
    // after it. Resetting `store` makes sure that a failure never carries an open store.
    const auto fail = [&failure](StoreOpenStatus status, StoreFault fault, const fs::path& file, std::string message) {
        failure.status = status;
        failure.fault = fault;
        failure.file = file;
        failure.message = std::move(message);
        failure.store.reset();
        return Opened{};
    };
    // The save file itself is unusable: good copies may take its place.
    const auto replaceable = [&](StoreFault fault, std::string message) {
        // Searching the backups opens and tests files, so it is done on this failure path and not
        // on each start.
        failure.backups = GoodBackups(dir);
        fail(StoreOpenStatus::Corrupt, fault, dbPath, std::move(message));
        return Opened{};
    };
    // The key file is at fault: a key copy that opens the save may take its place.
    const auto keyFault = [&](StoreFault fault, std::string message) {
        // A writable connection cleans up the log files it makes when it closes; a read-only
        // one (the support tool) has to leave them.
        auto opened = SqliteDatabase::Open(
            dbPath, (request.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX);
        // The copy is offered only if it opened the save just now and the key file did not. The
        // status is Unopenable either way; `keyCopy` tells the caller whether there is something
        // to put back.
        bool fromCopy = false;
        if (opened.db && KeysFor(dir, *opened.db, &fromCopy) && fromCopy)
            failure.keyCopy = StoreBackups::KeyCopyPath(dir);
        return fail(StoreOpenStatus::Unopenable, fault, keyPath, std::move(message));
    };

    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) {
        // Kept at once, because building the message below may change errno.
        const int error = errno;
        if (error != ENOENT)
            return fail(StoreOpenStatus::Unopenable, StoreFaultFromErrno(error), dir,
                        "The save folder " + dir.string() + " cannot be reached (" + std::strerror(error) + ").");
        if (!request.mayCreate)
            return fail(StoreOpenStatus::Unopenable, StoreFault::SaveMissing, dir,
                        "There is no save in " + dir.string() + ".");
        // EACCES from mkdir means the parent may not be written, so the fault is chosen as for a
        // read-only place. The message still gives the real error.
        if (const int made = MakePrivateDirectory(dir))
            return fail(StoreOpenStatus::Unopenable, StoreFaultFromErrno(made == EACCES ? EROFS : made), dir,
                        "The save folder " + dir.string() + " cannot be created (" + std::strerror(made) + ").");
    } else if (!S_ISDIR(st.st_mode)) {
        return fail(StoreOpenStatus::Unopenable, StoreFault::NotAFolder, dir,
                    dir.string() + " is not a folder, so the save cannot be kept there.");
    }
    // Reading is needed to list the folder, and the execute bit to reach the files in it.
    if (::access(dir.c_str(), R_OK | X_OK) != 0)
        return fail(StoreOpenStatus::Unopenable, StoreFault::NoPermission, dir,
                    "The save folder " + dir.string() + " cannot be read (" + std::strerror(errno) + ").");
    // The folder itself must be writable, not just the save file: SQLite makes its log files
    // beside the database, and set-aside files and new keys need new names here too.
    if (!request.readOnly && ::access(dir.c_str(), W_OK) != 0)
        return fail(StoreOpenStatus::Unopenable,
                    errno == EROFS || errno == EACCES ? StoreFault::ReadOnly : StoreFaultFromErrno(errno), dir,
                    "The save folder " + dir.string() + " cannot be written (" + std::strerror(errno) +
                        "), so nothing could be saved. Make it writable, then start again.");

    // Both sizes matter below. A save file of 0 bytes with a log of 4000 bytes holds data and goes
    // on to be opened; with both at 0 it is treated like a missing save, although the file exists.
    const FileProbe db = Probe(dbPath);
    const FileProbe wal = Probe(fs::path(dbPath.string() + "-wal"));
    if (db.error)
        return fail(StoreOpenStatus::Unopenable, StoreFaultFromErrno(db.error), dbPath,
                    "The save file " + dbPath.string() + " cannot be reached (" + std::strerror(db.error) + ").");
    // Until its first checkpoint a new save lives wholly in its log, so both files count.
    const bool dbHasData = db.exists && (!db.regular || db.size > 0 || wal.size > 0);
    if (db.exists && db.regular && ::access(dbPath.c_str(), R_OK) != 0)
        return fail(StoreOpenStatus::Unopenable, StoreFaultFromErrno(errno), dbPath,
                    "The save file " + dbPath.string() + " cannot be read (" + std::strerror(errno) + ").");
    if (db.exists && !db.regular)
        return replaceable(StoreFault::NotASave, "The save file " + dbPath.string() +
                                                     " is not a file (something else has its name), so it cannot be"
                                                     " opened. It was left as it is.");
    // A save that exists without its key is never given a new key: that would make every
    // value in it unreadable for good.
    auto key = DeviceKeys::Load(keyPath, false);
    // A key file or backup shows that a save once was here, so an empty place is taken for a new
    // save only when neither is found or the player asked for one. In a brand-new folder the state
    // is Missing and there are no backups, so a key is made below.
    if (!dbHasData) {
        const bool partOfASave = key.state != DeviceKeys::FileState::Missing || StoreBackups::AnyExist(dir);
        if (partOfASave && !request.startNew) {
            // The value returned is dropped: the call is made to fill `failure`, whose message is
            // then extended by what the backup search found.
            replaceable(StoreFault::SaveMissing,
                        "The save file " + dbPath.string() + " is " + (db.exists ? "empty" : "missing") +
                            ", but its key file or backups are still there, so no new save was made over them.");
            // Starting anew is offered only when no good backup is left, so a save that could be
            // recovered is not passed over.
            failure.mayStartNew = failure.backups.empty();
            failure.message += failure.backups.empty()
                                   ? " No good backup exists: put the save file back, or start a new save."
                                   : " A backup can take its place: " + failure.backups.front().string() + ".";
            return Opened{};
        }
        if (!request.mayCreate)
            return fail(StoreOpenStatus::Unopenable, StoreFault::SaveMissing, dir,
                        "There is no save in " + dir.string() + ".");
        // With `startNew` a key that loads is kept and used for the new save. A damaged one is
        // moved away first, and if that fails the call stops before a new key could take its
        // place.
        if (key.state == DeviceKeys::FileState::Damaged && request.startNew) {
            if (auto error = StoreBackups::SetAside(keyPath))
                return fail(StoreOpenStatus::Unopenable, StoreFault::ReadOnly, keyPath,
                            "A new save cannot be made: " + *error + ".");
            key = DeviceKeys::Load(keyPath, true);
        } else if (key.state == DeviceKeys::FileState::Missing) {
            key = DeviceKeys::Load(keyPath, true);
        }
    }
    // Reached with a save that has data but no usable key, or when a new key could not be made.
    // Missing and damaged key files go through keyFault, which looks for a copy; the other states
    // report the system's error and offer none.
    if (!key.keys) {
        switch (key.state) {
            case DeviceKeys::FileState::Missing:
                return keyFault(StoreFault::KeyMissing,
                                "The save's key file " + keyPath.string() + " is missing, so the save " + dbPath.string() +
                                    " cannot be read. Put the key file back, or move the save away to start a new one.");
            case DeviceKeys::FileState::Damaged:
                return keyFault(StoreFault::KeyDamaged,
                                "The save cannot be opened: " + key.error + ". Put a good copy of the key file back.");
            default:
                return fail(StoreOpenStatus::Unopenable,
                            key.errorNumber ? StoreFaultFromErrno(key.errorNumber) : StoreFault::IoError, keyPath,
                            "The save cannot be opened: " + key.error + ".");
        }
    }

    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not
    // use it at the same time. A read-only open also leaves out CREATE and so cannot make a file.
    const int flags =
        (request.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) | SQLITE_OPEN_NOMUTEX;
    auto opened = SqliteDatabase::Open(dbPath, flags);
    if (!opened.db)
        return fail(StoreOpenStatus::Unopenable, StoreFaultFromSqlite(opened.code, 0), dbPath,
                    "The save file " + dbPath.string() + " cannot be opened (" + opened.error + ").");
    // From here `result` owns the connection, so an early return closes it. `handle` is borrowed
    // from it and must not be used after a `result.db.reset()`.
    Opened result;
    result.db = std::move(opened.db);
    sqlite3* handle = result.db->handle();
    // `db` was probed before the open, so this is true just for a file made now. It is closed to
    // other users before anything is written to it; a file that was already there keeps its mode.
    if (!db.exists) ::chmod(dbPath.c_str(), 0600);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write for reading only.
    if (!request.readOnly && sqlite3_db_readonly(handle, "main") == 1)
        return fail(StoreOpenStatus::Unopenable, StoreFault::ReadOnly, dbPath,
                    "The save file " + dbPath.string() +
                        " can be read but not written (it is read-only), so nothing could be saved. Make it "
                        "writable, then start again.");

    // Checked before anything is written to the file, so a damaged save stays as it was.
    const auto check = StoreBackups::Check(*result.db);
    // Unreadable means the check could not be carried out, which says nothing about the content,
    // so no backup is offered. The two cases after it blame the file itself; they close it before
    // the backups are opened and tested.
    switch (check.health) {
        case StoreBackups::Health::Ok: break;
        case StoreBackups::Health::Unreadable: {
            const StoreFault fault = StoreFaultFromSqlite(check.code, check.systemErrno);
            return fail(
                StoreOpenStatus::Unopenable, fault, dbPath,
                "The save file " + dbPath.string() + " cannot be used: " + Words(fault) + " (" + check.detail + ").");
        }
        case StoreBackups::Health::NotADatabase:
            result.db.reset();
            return replaceable(StoreFault::NotASave, "The save file " + dbPath.string() +
                                                         " is not a save file this game can read (it may be damaged"
                                                         " or replaced by another file). It was left as it is.");
        case StoreBackups::Health::Damaged:
            result.db.reset();
            replaceable(StoreFault::SaveDamaged,
                        "The save file " + dbPath.string() + " is damaged, so it was not used; it is left as it is.");
            failure.message += failure.backups.empty()
                                   ? " No good backup of it exists; move it away to start a new save."
                                   : " A backup from an earlier start can take its place (the damaged file is then "
                                     "kept aside): " +
                                         failure.backups.front().string() + ".";
            return Opened{};
    }

    // The WAL mode is stored in the file, so setting it is a write and has to wait for the check
    // above. With NORMAL a commit is not synced to disk on its own: a power cut may lose the last
    // commits but does not damage the database.
    if (!request.readOnly) {
        result.db->Exec("PRAGMA journal_mode=WAL");
        result.db->Exec("PRAGMA synchronous=NORMAL");
    }
    // Last step, the key against the content. The connection is closed first on an error, since
    // keyFault opens the same file again. The fault picks the remedy: backups for a file that is
    // not a save, the key copy for a wrong key, neither for the rest.
    if (auto error = StoreFile::PrepareFile(*result.db, *key.keys, request.readOnly, dbPath.string(), keyPath.string())) {
        result.db.reset();
        if (error->fault == StoreFault::NotASave) return replaceable(error->fault, error->message);
        if (error->fault == StoreFault::WrongKey) return keyFault(error->fault, error->message);
        return fail(StoreOpenStatus::Unopenable, error->fault, dbPath, error->message);
    }
    // Reported only now that PrepareFile has accepted the key, because the caller may rewrite the
    // key file on the strength of it.
    result.legacyKeyFile = key.state == DeviceKeys::FileState::Legacy;
    result.keys = std::move(key.keys);
    return result;
}

// Proves first, moves afterwards: until a key is shown to open the target, no file is touched. An
// empty `backup` means that just the key is to be put back, and the present save is then the
// target.
std::optional<PreferenceStore::OpenResult> StoreOpener::PutBack(const fs::path& dataDir, const fs::path& backup) {
    PreferenceStore::OpenResult result;
    const fs::path storePath = dataDir / PreferenceStore::kStoreFileName;
    const fs::path keyPath = dataDir / PreferenceStore::kKeyFileName;
    // The key that opens what will be the store: the key file's, or the key copy's.
    bool keyFromCopy = false;
    std::unique_ptr<DeviceKeys> keys;
    {
        // Opened in a scope of its own, so the connection is closed before the file is tested
        // again or swapped. `keys` outlives it. A target that does not open leaves `keys` null,
        // which both branches below treat as a refusal.
        auto target =
            SqliteDatabase::Open(backup.empty() ? storePath : backup, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (target.db) keys = KeysFor(dataDir, *target.db, &keyFromCopy);
    }
    if (!backup.empty()) {
        // Opening with the key is not enough for a backup that is to replace the save: IsGood has
        // to accept the whole file as well.
        const bool good =
            keys && StoreBackups::IsGood(backup, [&keys](SqliteDatabase& db) { return StoreFile::KeyOpens(db, *keys); });
        if (!good) {
            result.status = StoreOpenStatus::Corrupt;
            result.fault = StoreFault::SaveDamaged;
            result.file = backup;
            result.message = "The backup " + backup.string() +
                             " is damaged too, or does not open with this save's key, so nothing was changed.";
            // The refused backup is left out, so the player is not offered the same one again.
            for (auto& path : GoodBackups(dataDir))
                if (path != backup) result.backups.push_back(path);
            return result;
        }
    } else if (!keys) {
        result.status = StoreOpenStatus::Unopenable;
        result.fault = StoreFault::WrongKey;
        result.file = keyPath;
        result.message =
            "Neither the key file " + keyPath.string() + " nor its copy opens the save, so nothing was changed.";
        return result;
    }
    if (keyFromCopy) {
        // The bad key file is kept for study; the copy, proved just now, takes its place.
        std::error_code ec;
        std::optional<std::string> error;
        // symlink_status looks at the name itself, so a link to nothing is set aside too. With no
        // file there that step is skipped. If setting aside fails, `error` is set and WriteFile is
        // not run over the old key.
        if (fs::exists(fs::symlink_status(keyPath, ec))) error = StoreBackups::SetAside(keyPath);
        if (!error) error = keys->WriteFile(keyPath);
        if (error) {
            result.status = StoreOpenStatus::Unopenable;
            result.fault = StoreFault::ReadOnly;
            result.file = keyPath;
            result.message = "The key file could not be put back (" + *error + "); nothing else was changed.";
            return result;
        }
    }
    // The key goes first and the save second. If this step fails after a key was put back, that
    // key stays in place.
    if (!backup.empty()) {
        if (auto error = StoreBackups::ReplaceStore(storePath, backup)) {
            result.status = StoreOpenStatus::Unopenable;
            result.fault = StoreFault::ReadOnly;
            result.file = storePath;
            result.message = "The backup could not be put in place (" + *error + "); nothing was changed.";
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace platform
