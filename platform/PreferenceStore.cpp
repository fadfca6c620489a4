#include "platform/PreferenceStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/DeviceKeys.h"
#include "platform/SqliteDatabase.h"
#include "platform/StoreBackups.h"
#include "platform/StoreFile.h"
#include "platform/WalCheckpointer.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// How long a commit waits for another connection that is writing, in milliseconds. Only a
// second program on the same save can make it wait at all.
constexpr int kBusyTimeoutMs = 1000;

void StderrLog(std::string_view line) {
    std::fprintf(stderr, "quorvale store: %.*s\n", static_cast<int>(line.size()), line.data());
}

bool MakePrivateDirectory(const fs::path& dir, std::string& error) {
    std::error_code ec;
    if (dir.has_parent_path()) fs::create_directories(dir.parent_path(), ec);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::strerror(errno);
        return false;
    }
    ::chmod(dir.c_str(), 0700);
    return true;
}

}  // namespace

// The open store. Writes wait in `pending` (reads look there first) until Save() seals them
// and writes each changed key once, in one transaction; so a key rewritten many times before
// a save costs one row write, and no write lock is held between saves.
struct PreferenceStore::Impl {
    fs::path path;
    LogSink log;
    // The checkpoint thread logs too: the sink is swapped and called under this lock. Declared
    // before the file and the thread so it outlives both.
    mutable std::mutex logMutex;
    bool readOnly = false;
    std::unique_ptr<StoreFile> file;
    std::unique_ptr<WalCheckpointer> checkpointer;

    StoreFile::Changes pending;
    bool pendingClearAll = false;

    int groupDepth = 0;
    bool groupFailed = false;    // a group inside was left by an exception
    bool saveRequested = false;  // a Save() arrived inside the group
    StoreFile::Changes groupStartPending;
    bool groupStartClearAll = false;
    bool reportedReadOnly = false;

    ~Impl();
    void Log(std::string_view line) const {
        std::lock_guard lock(logMutex);
        log ? log(line) : StderrLog(line);
    }
    std::optional<PreferenceValue> Read(std::string_view key);
    bool MayWrite();
    void Change(std::string_view key, std::optional<PreferenceValue> value);
    void Commit();
    void BeginGroup();
    void EndGroup(bool exceptional);
};

PreferenceStore::Impl::~Impl() {
    // Nothing is saved implicitly: whatever is still pending is dropped here.
    if (!file) return;
    sqlite3* db = file->db().handle();
    if (checkpointer) {
        WalCheckpointer::Detach(db);
        checkpointer.reset();
    }
    if (!readOnly) {
        // The last word at shutdown: copy the whole log into the file, synced, and empty it.
        file->db().Exec("PRAGMA synchronous=NORMAL");
        sqlite3_busy_timeout(db, 100);
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

std::optional<PreferenceValue> PreferenceStore::Impl::Read(std::string_view key) {
    if (const auto it = pending.find(key); it != pending.end()) return it->second;
    if (pendingClearAll) return std::nullopt;
    return file->Read(key);
}

bool PreferenceStore::Impl::MayWrite() {
    if (!readOnly) return true;
    if (!reportedReadOnly) Log("the store is open read-only; writes are ignored");
    reportedReadOnly = true;
    return false;
}

void PreferenceStore::Impl::Change(std::string_view key, std::optional<PreferenceValue> value) {
    if (!MayWrite()) return;
    if (const auto it = pending.find(key); it != pending.end())
        it->second = std::move(value);
    else
        pending.emplace(std::string(key), std::move(value));
}

void PreferenceStore::Impl::Commit() {
    if (readOnly) return;
    if (!file->Commit(pending, pendingClearAll)) return;  // logged; stays pending
    pending.clear();
    pendingClearAll = false;
}

void PreferenceStore::Impl::BeginGroup() {
    if (groupDepth++ > 0) return;
    // What to go back to if the group does not finish.
    groupStartPending = pending;
    groupStartClearAll = pendingClearAll;
    groupFailed = false;
    saveRequested = false;
}

void PreferenceStore::Impl::EndGroup(bool exceptional) {
    if (exceptional) groupFailed = true;
    if (--groupDepth > 0) return;
    if (groupFailed) {
        pending = std::move(groupStartPending);
        pendingClearAll = groupStartClearAll;
        Log("a group of changes did not finish; none of it was saved");
    } else if (saveRequested) {
        Commit();
    }
    groupStartPending.clear();
    groupFailed = false;
    saveRequested = false;
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& dataDir) { return Open(dataDir, OpenOptions{}); }

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& dataDir, const OpenOptions& options) {
    return OpenStore(dataDir, options, true);
}

PreferenceStore::OpenResult PreferenceStore::RestoreBackup(const fs::path& dataDir, const fs::path& backup) {
    return RestoreBackup(dataDir, backup, OpenOptions{});
}

PreferenceStore::OpenResult PreferenceStore::RestoreBackup(const fs::path& dataDir, const fs::path& backup,
                                                           const OpenOptions& options) {
    OpenResult result;
    auto keys = DeviceKeys::Load(dataDir / kKeyFileName, false);
    if (!keys.keys) {
        result.status = StoreOpenStatus::Unopenable;
        result.message = "The backup cannot be used: " + keys.error + ".";
        return result;
    }
    const auto belongs = [&keys](SqliteDatabase& db) { return StoreFile::KeyOpens(db, *keys.keys); };
    if (!StoreBackups::IsGood(backup, belongs)) {
        result.status = StoreOpenStatus::Corrupt;
        result.message = "The backup " + backup.string() + " is damaged too, so nothing was changed.";
        for (auto& path : StoreBackups::ListGood(dataDir, belongs))
            if (path != backup) result.backups.push_back(path);
        return result;
    }
    if (auto error = StoreBackups::ReplaceStore(dataDir / kStoreFileName, backup)) {
        result.status = StoreOpenStatus::Unopenable;
        result.message = "The backup could not be put in place (" + *error + "); nothing was changed.";
        return result;
    }
    // The store is a backup now: another generation of it would only push the oldest good
    // copy out.
    return OpenStore(dataDir, options, false);
}

fs::path PreferenceStore::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "quorvale";
    std::string home;
    if (const char* env = std::getenv("HOME"); env && *env) home = env;
    if (home.empty()) {
        passwd entry{};
        passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found && found->pw_dir)
            home = found->pw_dir;
    }
    if (home.empty()) return fs::path("quorvale-data");
    return fs::path(home) / ".local" / "share" / "quorvale";
}

PreferenceStore::OpenResult PreferenceStore::OpenStore(const fs::path& dataDir, const OpenOptions& options,
                                                       bool takeBackup) {
    OpenResult result;
    const auto fail = [&result](StoreOpenStatus status, std::string message) {
        result.status = status;
        result.message = std::move(message);
        result.store.reset();
        return std::move(result);
    };
    const bool mayCreate = options.createIfMissing && !options.readOnly;
    std::error_code ec;

    const auto dirStatus = fs::status(dataDir, ec);
    if (!fs::exists(dirStatus)) {
        if (!mayCreate) return fail(StoreOpenStatus::Unopenable, "There is no save in " + dataDir.string() + ".");
        std::string error;
        if (!MakePrivateDirectory(dataDir, error))
            return fail(StoreOpenStatus::Unopenable,
                        "The save folder " + dataDir.string() + " cannot be created (" + error + ").");
    } else if (!fs::is_directory(dirStatus)) {
        return fail(StoreOpenStatus::Unopenable,
                    dataDir.string() + " is not a folder, so the save cannot be kept there.");
    }

    const fs::path dbPath = dataDir / kStoreFileName;
    const fs::path keyPath = dataDir / kKeyFileName;
    const auto dbStatus = fs::status(dbPath, ec);
    const bool dbExists = fs::exists(dbStatus);
    if (dbExists && !fs::is_regular_file(dbStatus))
        return fail(StoreOpenStatus::Unopenable, "The save file " + dbPath.string() +
                                                     " is not a file (something else has its name), so it cannot"
                                                     " be opened. Move it away to start a new save.");
    if (!dbExists && !mayCreate)
        return fail(StoreOpenStatus::Unopenable, "There is no save in " + dataDir.string() + ".");
    // Until its first checkpoint a new save lives wholly in its log, so both files count.
    const auto sizeOf = [&ec](const fs::path& p) { return fs::exists(p, ec) ? fs::file_size(p, ec) : 0; };
    const bool dbHasData = dbExists && (sizeOf(dbPath) > 0 || sizeOf(fs::path(dbPath.string() + "-wal")) > 0);

    // A save that exists without its key is never given a new key: that would make every
    // value in it unreadable for good.
    auto loaded = DeviceKeys::Load(keyPath, mayCreate && !dbHasData);
    if (!loaded.keys) {
        if (dbHasData && !fs::exists(fs::symlink_status(keyPath, ec)))
            return fail(StoreOpenStatus::Unopenable,
                        "The save's key file " + keyPath.string() + " is missing, so the save " + dbPath.string() +
                            " cannot be read. Put the key file back, or move the save away to start a new one.");
        return fail(StoreOpenStatus::Unopenable, "The save cannot be opened: " + loaded.error + ".");
    }
    std::unique_ptr<DeviceKeys> keys = std::move(loaded.keys);
    const auto belongs = [&keys](SqliteDatabase& db) { return StoreFile::KeyOpens(db, *keys); };

    const int flags = (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX;
    auto opened = SqliteDatabase::Open(dbPath, flags);
    if (!opened.db)
        return fail(StoreOpenStatus::Unopenable,
                    "The save file " + dbPath.string() + " cannot be opened (" + opened.error + ").");
    std::unique_ptr<SqliteDatabase> db = std::move(opened.db);
    if (!dbExists) ::chmod(dbPath.c_str(), 0600);
    sqlite3_busy_timeout(db->handle(), kBusyTimeoutMs);

    // Checked before anything is written to the file, so a damaged save stays as it was.
    const auto check = StoreBackups::Check(*db);
    if (check.health != StoreBackups::Health::Ok) {
        db.reset();
        if (check.health == StoreBackups::Health::Unreadable)
            return fail(StoreOpenStatus::Unopenable,
                        "The save file " + dbPath.string() + " cannot be read (" + check.detail + ").");
        result.backups = StoreBackups::ListGood(dataDir, belongs);
        if (check.health == StoreBackups::Health::NotADatabase)
            return fail(StoreOpenStatus::Unopenable, "The save file " + dbPath.string() +
                                                         " is not a save file this game can read (it may be damaged"
                                                         " or replaced by another file). It was left as it is.");
        return fail(StoreOpenStatus::Corrupt,
                    "The save file " + dbPath.string() + " is damaged, so it was not used; it is left as it is. " +
                        (result.backups.empty()
                             ? std::string("No good backup of it exists; move it away to start a new save.")
                             : std::string("A backup from an earlier start can take its place (the damaged file "
                                           "is then kept aside).")));
    }

    if (!options.readOnly) {
        db->Exec("PRAGMA journal_mode=WAL");
        db->Exec("PRAGMA synchronous=NORMAL");
    }
    if (auto error = StoreFile::PrepareFile(*db, *keys, options.readOnly, dbPath.string(), keyPath.string()))
        return fail(StoreOpenStatus::Unopenable, *error);

    auto impl = std::make_unique<Impl>();
    impl->path = dbPath;
    impl->log = options.log;
    impl->readOnly = options.readOnly;
    if (takeBackup && !options.readOnly) {
        if (auto error = StoreBackups::Take(*db, dataDir)) impl->Log("no backup was taken at start-up: " + *error);
    }
    Impl* raw = impl.get();
    impl->file = std::make_unique<StoreFile>(std::move(db), std::move(keys),
                                             [raw](std::string_view line) { raw->Log(line); });
    if (!impl->file->valid())
        return fail(StoreOpenStatus::Unopenable,
                    "The save file " + dbPath.string() + " cannot be used (" + impl->file->db().ErrorMessage() + ").");
    if (!options.readOnly) {
        // Checkpoints run on their own thread; the frame connection never checkpoints itself.
        impl->checkpointer = WalCheckpointer::Start(dbPath, [raw](std::string_view line) { raw->Log(line); });
        if (impl->checkpointer) {
            impl->checkpointer->Attach(impl->file->db().handle());
            // Commits need no sync of their own: a commit is in the log once written, which a
            // crash of the game or a kill cannot take back. What makes it survive a power cut
            // is the checkpoint thread, which syncs the log before copying it and the file
            // after, and only then lets the log start over. NORMAL here would add one sync on
            // the frame thread each time the log starts over (a stall of up to milliseconds).
            impl->file->db().Exec("PRAGMA synchronous=OFF");
        } else {
            impl->file->db().Exec("PRAGMA wal_autocheckpoint=1000");
        }
    }
    result.store.reset(new PreferenceStore(std::move(impl)));
    return result;
}

void PreferenceStore::SetLogSink(LogSink sink) {
    std::lock_guard lock(impl_->logMutex);
    impl_->log = std::move(sink);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) {
    const auto value = impl_->Read(key);
    return value && std::holds_alternative<std::int32_t>(*value) ? std::get<std::int32_t>(*value) : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) {
    const auto value = impl_->Read(key);
    return value && std::holds_alternative<float>(*value) ? std::get<float>(*value) : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string fallback) {
    auto value = impl_->Read(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(std::move(*value))
                                                                 : std::move(fallback);
}

bool PreferenceStore::HasKey(std::string_view key) { return impl_->Read(key).has_value(); }

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { impl_->Change(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { impl_->Change(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl_->Change(key, std::string(value));
}
void PreferenceStore::DeleteKey(std::string_view key) { impl_->Change(key, std::nullopt); }

void PreferenceStore::DeleteAll() {
    if (!impl_->MayWrite()) return;
    impl_->pending.clear();
    impl_->pendingClearAll = true;
}

void PreferenceStore::Save() {
    if (impl_->groupDepth > 0) {
        impl_->saveRequested = true;
        return;
    }
    impl_->Commit();
}

PreferenceStore::AtomicGroup::AtomicGroup(PreferenceStore& store) : store_(store) { store_.impl_->BeginGroup(); }

PreferenceStore::AtomicGroup::~AtomicGroup() {
    store_.impl_->EndGroup(std::uncaught_exceptions() > uncaughtAtStart_);
}

std::vector<std::pair<std::string, PreferenceValue>> PreferenceStore::Dump() {
    std::map<std::string, PreferenceValue> entries;
    if (!impl_->pendingClearAll) entries = impl_->file->ReadAll();
    for (const auto& [key, value] : impl_->pending) {
        if (value)
            entries.insert_or_assign(key, *value);
        else
            entries.erase(key);
    }
    return {std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())};
}

const fs::path& PreferenceStore::path() const { return impl_->path; }

}  // namespace platform
