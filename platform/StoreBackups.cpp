#include "platform/StoreBackups.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/SqliteDatabase.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool SyncPath(const fs::path& path, bool directory) {
    const int fd = ::open(path.c_str(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

fs::path WithSuffix(const fs::path& path, const char* suffix) { return fs::path(path.string() + suffix); }

// UTC date and time in a form that sorts and is safe in a file name.
std::string FileTimeStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &parts);
    return text;
}

}  // namespace

StoreBackups::CheckResult StoreBackups::Check(SqliteDatabase& db) {
    int rc = SQLITE_OK;
    std::string first = db.QueryText("PRAGMA integrity_check", &rc);
    if (rc == SQLITE_NOTADB) return {Health::NotADatabase, db.ErrorMessage()};
    if (rc == SQLITE_CORRUPT) return {Health::Damaged, db.ErrorMessage()};
    if (rc != SQLITE_OK)
        return {Health::Unreadable, db.ErrorMessage(), sqlite3_extended_errcode(db.handle()),
                sqlite3_system_errno(db.handle())};
    if (first != "ok") return {Health::Damaged, first};
    return {};
}

fs::path StoreBackups::BackupPath(const fs::path& dataDir, int generation) {
    return dataDir / "backups" / ("prefs." + std::to_string(generation) + ".db");
}

fs::path StoreBackups::KeepPath(const fs::path& dataDir) { return dataDir / "backups" / "prefs.keep.db"; }

fs::path StoreBackups::BeforeCloudLoadPath(const fs::path& dataDir) {
    return dataDir / "backups" / "prefs.before-cloud.db";
}

fs::path StoreBackups::KeyCopyPath(const fs::path& dataDir) { return dataDir / "backups" / "device.key"; }

bool StoreBackups::AnyExist(const fs::path& dataDir) {
    std::error_code ec;
    const auto there = [&ec](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
    for (int generation = 1; generation <= kGenerations; ++generation)
        if (there(BackupPath(dataDir, generation))) return true;
    return there(KeepPath(dataDir)) || there(KeyCopyPath(dataDir));
}

std::optional<std::string> StoreBackups::Copy(SqliteDatabase& source, const fs::path& target) {
    const fs::path dir = target.parent_path();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        if (::mkdir(dir.c_str(), 0700) != 0 && !fs::is_directory(dir, ec))
            return "the backup folder " + dir.string() + " cannot be created";
    }
    // The new copy is finished under a temporary name first, so a failure here leaves what
    // `target` held as it was.
    const fs::path temp = dir / (target.stem().string() + ".new" + target.extension().string());
    fs::remove(temp, ec);
    fs::remove(WithSuffix(temp, "-journal"), ec);
    {
        auto opened = SqliteDatabase::Open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
        if (!opened.db) return "the backup copy cannot be created: " + opened.error;
        // A half-made copy is thrown away, never used, so it needs no journal and no syncs
        // of its own: it is synced once, whole, below.
        opened.db->Exec("PRAGMA journal_mode=OFF");
        opened.db->Exec("PRAGMA synchronous=OFF");
        sqlite3_backup* backup = sqlite3_backup_init(opened.db->handle(), "main", source.handle(), "main");
        if (!backup) return "the backup copy cannot be started: " + opened.db->ErrorMessage();
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const std::string error = sqlite3_errstr(rc);
            opened.db.reset();
            fs::remove(temp, ec);
            return "the backup copy failed: " + error;
        }
        // The copy carries the source's log mode; one plain file is what a backup should be.
        opened.db->Exec("PRAGMA journal_mode=DELETE");
    }
    ::chmod(temp.c_str(), 0600);
    if (!SyncPath(temp, false)) {
        fs::remove(temp, ec);
        return "the backup copy cannot be written to disk";
    }
    fs::rename(temp, target, ec);
    if (ec) return "the backup copy cannot be put in place: " + ec.message();
    SyncPath(dir, true);
    return std::nullopt;
}

std::optional<std::string> StoreBackups::Take(SqliteDatabase& source, const fs::path& dataDir,
                                              const ProgressTest& holdsProgress) {
    // The new copy waits under its own name until the generations have moved down.
    const fs::path temp = dataDir / "backups" / "prefs.new.db";
    if (auto error = Copy(source, temp)) return error;
    std::error_code ec;
    // The oldest generation rolls out now. If it is the newest copy that holds progress, it
    // stays as the kept copy: a run of starts that saved nothing worth having (or a save
    // that lost its progress) never pushes the last good one out.
    const fs::path oldest = BackupPath(dataDir, kGenerations);
    if (holdsProgress && fs::exists(oldest, ec) && holdsProgress(oldest)) {
        bool newerHolds = holdsProgress(temp);
        for (int generation = 1; !newerHolds && generation < kGenerations; ++generation) {
            const fs::path newer = BackupPath(dataDir, generation);
            newerHolds = fs::exists(newer, ec) && holdsProgress(newer);
        }
        if (!newerHolds) fs::rename(oldest, KeepPath(dataDir), ec);
    }
    for (int generation = kGenerations - 1; generation >= 1; --generation) {
        const fs::path from = BackupPath(dataDir, generation);
        if (fs::exists(from, ec)) fs::rename(from, BackupPath(dataDir, generation + 1), ec);
    }
    fs::rename(temp, BackupPath(dataDir, 1), ec);
    if (ec) return "the backup copy cannot be put in place: " + ec.message();
    SyncPath(dataDir / "backups", true);
    return std::nullopt;
}

bool StoreBackups::IsGood(const fs::path& path, const std::function<bool(SqliteDatabase&)>& belongs) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto opened = SqliteDatabase::Open(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    if (!opened.db) return false;
    if (Check(*opened.db).health != Health::Ok) return false;
    return !belongs || belongs(*opened.db);
}

std::vector<fs::path> StoreBackups::ListGood(const fs::path& dataDir,
                                             const std::function<bool(SqliteDatabase&)>& belongs) {
    std::vector<fs::path> good;
    for (int generation = 1; generation <= kGenerations; ++generation) {
        const fs::path path = BackupPath(dataDir, generation);
        if (IsGood(path, belongs)) good.push_back(path);
    }
    if (IsGood(KeepPath(dataDir), belongs)) good.push_back(KeepPath(dataDir));
    return good;
}

std::optional<std::string> StoreBackups::SetAside(const fs::path& path, fs::path* setAside) {
    std::error_code ec;
    const std::string base = path.stem().string() + ".damaged-" + FileTimeStamp();
    const std::string extension = path.extension().string();
    fs::path target = path.parent_path() / (base + extension);
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = path.parent_path() / (base + "-" + std::to_string(n) + extension);
    fs::rename(path, target, ec);
    if (ec) return "the file " + path.string() + " cannot be moved aside: " + ec.message();
    if (setAside) *setAside = target;
    return std::nullopt;
}

std::optional<std::string> StoreBackups::ReplaceStore(const fs::path& storePath, const fs::path& backup) {
    std::error_code ec;
    const fs::path temp = WithSuffix(storePath, ".restore-tmp");
    fs::remove(temp, ec);
    fs::copy_file(backup, temp, fs::copy_options::overwrite_existing, ec);
    if (ec) return "the backup cannot be copied: " + ec.message();
    ::chmod(temp.c_str(), 0600);
    if (!SyncPath(temp, false)) {
        fs::remove(temp, ec);
        return "the backup copy cannot be written to disk";
    }
    const fs::path wal = WithSuffix(storePath, "-wal");
    const bool hadStore = fs::exists(fs::symlink_status(storePath, ec));
    const bool hadWal = fs::exists(fs::symlink_status(wal, ec));
    if (hadStore || hadWal) {
        // Keep the damaged file and its log together under one new name for later study.
        const std::string base = storePath.stem().string() + ".damaged-" + FileTimeStamp();
        fs::path damaged = storePath.parent_path() / (base + ".db");
        for (int n = 2; fs::exists(fs::symlink_status(damaged, ec)); ++n)
            damaged = storePath.parent_path() / (base + "-" + std::to_string(n) + ".db");
        // The log goes first: a stale log left beside the restored copy would be replayed
        // into it, so unless it is moved nothing else is.
        if (hadWal) {
            fs::rename(wal, WithSuffix(damaged, "-wal"), ec);
            if (ec) {
                fs::remove(temp, ec);
                return "the damaged file's log cannot be moved aside: " + ec.message();
            }
        }
        if (hadStore) {
            fs::rename(storePath, damaged, ec);
            if (ec) {
                const std::string error = ec.message();
                if (hadWal) fs::rename(WithSuffix(damaged, "-wal"), wal, ec);
                fs::remove(temp, ec);
                return "the damaged file cannot be moved aside: " + error;
            }
        }
        fs::remove(WithSuffix(storePath, "-shm"), ec);
    }
    fs::rename(temp, storePath, ec);
    if (ec) return "the backup cannot be put in place: " + ec.message();
    SyncPath(storePath.parent_path(), true);
    return std::nullopt;
}

}  // namespace platform
