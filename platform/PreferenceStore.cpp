#include "platform/PreferenceStore.h"

#include <pwd.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/DeviceKeys.h"
#include "platform/SqliteDatabase.h"
#include "platform/StoreBackups.h"
#include "platform/StoreFile.h"
#include "platform/StoreOpener.h"
#include "platform/WalCheckpointer.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void StderrLog(std::string_view line) {
    std::fprintf(stderr, "quorvale store: %.*s\n", static_cast<int>(line.size()), line.data());
}

}  // namespace

// The open store. Writes wait in `pending` (reads look there first) until Save() seals them
// and writes each changed key once, in one transaction; so a key rewritten many times before
// a save costs one row write, and no write lock is held between saves.
struct PreferenceStore::Impl {
    fs::path path;
    fs::path dataDir;
    LogSink log;
    // The checkpoint thread logs too: the sink is swapped and called under this lock. Declared
    // before the file and the thread so it outlives both.
    mutable std::mutex logMutex;
    bool readOnly = false;
    std::unique_ptr<StoreFile> file;
    std::unique_ptr<WalCheckpointer> checkpointer;
    // A copy of the keys with a nonce prefix of its own, for what is sealed beside the store.
    std::unique_ptr<DeviceKeys> asideKeys;
    PreferenceStore* owner = nullptr;
    std::function<bool(PreferenceStore&)> holdsProgress;
    // False until a backup holds the progress the game asked to protect; a commit since the
    // last look makes the next BackUpNewProgress() look.
    bool progressBackedUp = true;
    bool progressCheckDue = false;

    StoreFile::Changes pending;
    bool pendingClearAll = false;

    int groupDepth = 0;
    bool groupFailed = false;    // a group inside was left by an exception
    bool saveRequested = false;  // a Save() arrived inside the group
    StoreFile::Changes groupStartPending;
    bool groupStartClearAll = false;
    bool reportedReadOnly = false;

    // Set while commits fail: what failed, since when, and that a save waits for Retry().
    std::optional<StoreError> failure;
    std::chrono::system_clock::time_point failingSince;
    bool saveWaiting = false;

    ~Impl();
    void Log(std::string_view line) const {
        std::lock_guard lock(logMutex);
        log ? log(line) : StderrLog(line);
    }
    std::optional<PreferenceValue> Read(std::string_view key);
    bool MayWrite();
    void Change(std::string_view key, std::optional<PreferenceValue> value);
    void RequestCommit();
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
    if (const auto it = pending.find(key); it != pending.end()) it->second = std::move(value);
    else pending.emplace(std::string(key), std::move(value));
}

void PreferenceStore::Impl::RequestCommit() {
    // While commits fail, a save only joins what waits; the retries are spaced by the caller.
    if (failure) {
        saveWaiting = true;
        return;
    }
    Commit();
}

void PreferenceStore::Impl::Commit() {
    if (readOnly) return;
    if (!file->Commit(pending, pendingClearAll)) {
        // Logged by the file; the changes stay pending for the next attempt.
        if (!failure) failingSince = std::chrono::system_clock::now();
        failure = file->lastError();
        saveWaiting = true;
        return;
    }
    if (failure) Log("saving works again; everything that waited is saved");
    pending.clear();
    pendingClearAll = false;
    failure.reset();
    saveWaiting = false;
    // Whether this commit made the store worth keeping is asked at BackUpNewProgress(),
    // once the caller's group of commits is complete.
    if (!progressBackedUp && holdsProgress) progressCheckDue = true;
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
        RequestCommit();
    }
    groupStartPending.clear();
    groupFailed = false;
    saveRequested = false;
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }
PreferenceStore::~PreferenceStore() = default;

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& dataDir) { return Open(dataDir, OpenOptions{}); }

PreferenceStore::OpenResult PreferenceStore::Open(const fs::path& dataDir, const OpenOptions& options) {
    return OpenStore(dataDir, options, true, false);
}

PreferenceStore::OpenResult PreferenceStore::StartNew(const fs::path& dataDir) {
    return StartNew(dataDir, OpenOptions{});
}

PreferenceStore::OpenResult PreferenceStore::StartNew(const fs::path& dataDir, const OpenOptions& options) {
    return OpenStore(dataDir, options, true, true);
}

PreferenceStore::OpenResult PreferenceStore::RestoreBackup(const fs::path& dataDir, const fs::path& backup) {
    return RestoreBackup(dataDir, backup, OpenOptions{});
}

PreferenceStore::OpenResult PreferenceStore::RestoreBackup(const fs::path& dataDir, const fs::path& backup,
                                                           const OpenOptions& options) {
    if (auto refused = StoreOpener::PutBack(dataDir, backup)) return std::move(*refused);
    // The store is a backup now: another generation of it would only push the oldest good
    // copy out.
    return OpenStore(dataDir, options, false, false);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenCopy(const fs::path& dataDir, const fs::path& copy) {
    std::unique_ptr<DeviceKeys> keys;
    {
        auto db = SqliteDatabase::Open(copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
        if (!db.db) return nullptr;
        keys = StoreOpener::KeysFor(dataDir, *db.db);
    }
    return keys ? OpenFileReadOnly(copy, std::move(keys)) : nullptr;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFileReadOnly(const fs::path& file,
                                                                   std::unique_ptr<DeviceKeys> keys) {
    auto opened = SqliteDatabase::Open(file, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    if (!opened.db || !StoreFile::KeyOpens(*opened.db, *keys)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->path = file;
    impl->readOnly = true;
    impl->log = [](std::string_view) {};
    impl->file = std::make_unique<StoreFile>(std::move(opened.db), std::move(keys), [](std::string_view) {});
    if (!impl->file->valid()) return nullptr;
    return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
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
                                                       bool takeBackup, bool startNew) {
    OpenResult result;
    StoreOpener::Request request;
    request.dataDir = dataDir;
    request.mayCreate = options.createIfMissing && !options.readOnly;
    request.readOnly = options.readOnly;
    request.startNew = startNew;
    StoreOpener::Opened opened = StoreOpener::Open(request, result);
    if (!opened.db) return result;

    auto impl = std::make_unique<Impl>();
    impl->path = dataDir / kStoreFileName;
    impl->dataDir = dataDir;
    impl->log = options.log;
    impl->readOnly = options.readOnly;
    impl->holdsProgress = options.holdsProgress;
    Impl* raw = impl.get();
    const auto log = [raw](std::string_view line) { raw->Log(line); };
    if (!options.readOnly) {
        const fs::path keyPath = dataDir / kKeyFileName;
        // The save has just proved the key file: a file of the first format is rewritten with
        // its own check, and a copy kept with the backups lets a damaged key file be put back.
        if (opened.legacyKeyFile) {
            if (auto error = opened.keys->WriteFile(keyPath)) log("the key file was not brought up to date: " + *error);
        }
        const fs::path copy = StoreBackups::KeyCopyPath(dataDir);
        auto copied = DeviceKeys::Load(copy, false);
        if (!copied.keys || copied.state != DeviceKeys::FileState::Ok || !copied.keys->SameKeys(*opened.keys)) {
            std::error_code ec;
            fs::create_directory(copy.parent_path(), ec);
            ::chmod(copy.parent_path().c_str(), 0700);
            if (auto error = opened.keys->WriteFile(copy)) log("the key file was not copied: " + *error);
        }
    }
    impl->file = std::make_unique<StoreFile>(std::move(opened.db), std::move(opened.keys), log);
    if (!impl->file->valid()) {
        result.status = StoreOpenStatus::Unopenable;
        result.fault = StoreFault::IoError;
        result.file = impl->path;
        result.message =
            "The save file " + impl->path.string() + " cannot be used (" + impl->file->db().ErrorMessage() + ").";
        return result;
    }
    if (!options.readOnly) {
        // Checkpoints run on their own thread; the frame connection never checkpoints itself.
        impl->checkpointer = WalCheckpointer::Start(impl->path, log);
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
    PreferenceStore& store = *result.store;
    if (takeBackup && !options.readOnly) store.TakeBackup();
    // A store that already holds progress has it in the copy just taken (or in the one it
    // was restored from); one that does not is watched until it does.
    if (options.holdsProgress && !options.readOnly) store.impl_->progressBackedUp = options.holdsProgress(store);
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

StoredState PreferenceStore::Find(std::string_view key, PreferenceValue* value) {
    std::optional<PreferenceValue> found;
    StoreFile::ReadOutcome outcome = StoreFile::ReadOutcome::Missing;
    if (const auto it = impl_->pending.find(key); it != impl_->pending.end()) {
        found = it->second;
        outcome = found ? StoreFile::ReadOutcome::Found : StoreFile::ReadOutcome::Missing;
    } else if (!impl_->pendingClearAll) {
        found = impl_->file->Read(key, &outcome);
    }
    if (found && value) *value = std::move(*found);
    if (outcome == StoreFile::ReadOutcome::Found) return StoredState::Stored;
    return outcome == StoreFile::ReadOutcome::Missing ? StoredState::Missing : StoredState::DoesNotOpen;
}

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
    impl_->RequestCommit();
}

const std::optional<StoreError>& PreferenceStore::saveFailure() const { return impl_->failure; }

std::chrono::system_clock::time_point PreferenceStore::failingSince() const { return impl_->failingSince; }

bool PreferenceStore::HasUnsavedChanges() const { return impl_->failure && impl_->saveWaiting; }

bool PreferenceStore::Retry() {
    if (impl_->groupDepth > 0 || !impl_->saveWaiting) return !impl_->saveWaiting;
    impl_->Commit();
    return !impl_->saveWaiting;
}

bool PreferenceStore::TakeBackup() {
    if (impl_->readOnly) return false;
    StoreFile& file = *impl_->file;
    const fs::path& dataDir = impl_->dataDir;
    // A start or exit that changed nothing adds no generation: it would only push an older,
    // different copy out.
    const fs::path newest = StoreBackups::BackupPath(dataDir, 1);
    std::error_code ec;
    if (fs::exists(newest, ec)) {
        auto copy = OpenFileReadOnly(newest, file.keys().Clone());
        if (copy && copy->impl_->file->ReadAll() == file.ReadAll()) return true;
    }
    StoreBackups::ProgressTest holds;
    if (impl_->holdsProgress) {
        holds = [this, &file](const fs::path& path) {
            auto copy = OpenFileReadOnly(path, file.keys().Clone());
            return copy && impl_->holdsProgress(*copy);
        };
    }
    if (auto error = StoreBackups::Take(file.db(), dataDir, holds)) {
        impl_->Log("no backup was taken: " + *error);
        return false;
    }
    return true;
}

std::optional<std::string> PreferenceStore::CopyTo(const fs::path& target) {
    return StoreBackups::Copy(impl_->file->db(), target);
}

const fs::path& PreferenceStore::dataDir() const { return impl_->dataDir; }

void PreferenceStore::BackUpNewProgress() {
    if (!impl_->progressCheckDue) return;
    impl_->progressCheckDue = false;
    if (!impl_->holdsProgress || !impl_->holdsProgress(*this)) return;
    impl_->progressBackedUp = true;
    TakeBackup();
}

PreferenceStore::AtomicGroup::AtomicGroup(PreferenceStore& store) : store_(store) { store_.impl_->BeginGroup(); }

PreferenceStore::AtomicGroup::~AtomicGroup() { store_.impl_->EndGroup(std::uncaught_exceptions() > uncaughtAtStart_); }

std::vector<std::pair<std::string, PreferenceValue>> PreferenceStore::Dump() {
    std::map<std::string, PreferenceValue> entries;
    if (!impl_->pendingClearAll) entries = impl_->file->ReadAll();
    for (const auto& [key, value] : impl_->pending) {
        if (value) entries.insert_or_assign(key, *value);
        else entries.erase(key);
    }
    return {std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end())};
}

namespace {
// What a sealed file beside the store is bound to: a prefix no value of the store uses,
// then the purpose.
std::string AsideBinding(std::string_view purpose) { return std::string("quorvale-aside/") + std::string(purpose); }
std::span<const unsigned char> Bytes(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}
}  // namespace

std::vector<unsigned char> PreferenceStore::SealAside(std::string_view plain, std::string_view purpose) {
    if (!impl_->asideKeys) impl_->asideKeys = impl_->file->keys().Clone();
    return impl_->asideKeys->Seal(Bytes(plain), Bytes(AsideBinding(purpose)));
}

std::optional<std::string> PreferenceStore::OpenAside(std::span<const unsigned char> sealed,
                                                      std::string_view purpose) const {
    auto opened = impl_->file->keys().Unseal(sealed, Bytes(AsideBinding(purpose)));
    if (!opened) return std::nullopt;
    std::string plain(opened->begin(), opened->end());
    sodium_memzero(opened->data(), opened->size());
    return plain;
}

const fs::path& PreferenceStore::path() const { return impl_->path; }

}  // namespace platform
