#pragma once
// The store file's safety net: the integrity check at start-up, the rolling backup copies
// taken with SQLite's online backup (backups/prefs.1.db newest, three kept), the one copy
// kept apart from them (backups/prefs.keep.db: the newest copy that held progress when it
// would otherwise have rolled out), and putting a chosen copy in place of a damaged file
// while keeping the damaged one aside.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class SqliteDatabase;

class StoreBackups {
public:
    /// Generations kept in backups/, newest first as prefs.1.db, prefs.2.db, prefs.3.db.
    static constexpr int kGenerations = 3;

    enum class Health { Ok, NotADatabase, Damaged, Unreadable };
    struct CheckResult {
        Health health = Health::Ok;
        std::string detail;   ///< SQLite's first complaint when not Ok
        int code = 0;         ///< SQLite's result code when Unreadable
        int systemErrno = 0;  ///< the system's error number behind it, if any
    };
    /// Runs `PRAGMA integrity_check` on `db` (reads every page; about a millisecond for a
    /// player's store, see bench_store).
    static CheckResult Check(SqliteDatabase& db);

    /// Path of generation `generation` (1 = newest) of the store in `dataDir`.
    static std::filesystem::path BackupPath(const std::filesystem::path& dataDir, int generation);
    /// Path of the copy kept apart from the rolling generations.
    static std::filesystem::path KeepPath(const std::filesystem::path& dataDir);
    /// Path of the copy taken just before a cloud copy was applied to the store (kept until
    /// the player restores it or the next cloud load replaces it).
    static std::filesystem::path BeforeCloudLoadPath(const std::filesystem::path& dataDir);
    /// Path of the copy of the key file kept with the backups.
    static std::filesystem::path KeyCopyPath(const std::filesystem::path& dataDir);
    /// True when anything of a backup (a generation, the kept copy, the key copy) exists.
    static bool AnyExist(const std::filesystem::path& dataDir);

    /// Tells whether the copy at a path holds progress worth keeping (the game's test).
    using ProgressTest = std::function<bool(const std::filesystem::path&)>;

    /// Copies `source` into a new newest generation, shifting the older ones down and dropping
    /// the oldest; the old generations are untouched if the copy fails. When the oldest holds
    /// progress (`holdsProgress`, may be empty) and no newer generation does, it becomes the
    /// kept copy instead of being dropped. Returns the error.
    static std::optional<std::string> Take(SqliteDatabase& source, const std::filesystem::path& dataDir,
                                           const ProgressTest& holdsProgress = {});

    /// Copies `source` whole to `target` (created 0600 in a folder made 0700 when missing): the
    /// copy is finished and synced under a temporary name, then renamed over `target`, so
    /// `target` is either the old file or the complete new copy. Returns the error.
    static std::optional<std::string> Copy(SqliteDatabase& source, const std::filesystem::path& target);

    /// Generations that pass the integrity check and `belongs` (the store's own test that the
    /// copy opens with this device's key), newest first, then the kept copy.
    static std::vector<std::filesystem::path> ListGood(const std::filesystem::path& dataDir,
                                                       const std::function<bool(SqliteDatabase&)>& belongs);
    /// True when `path` is a database file that passes the check and `belongs`.
    static bool IsGood(const std::filesystem::path& path, const std::function<bool(SqliteDatabase&)>& belongs);

    /// Puts a copy of `backup` in place of `storePath`. The old file (with its log) is renamed
    /// to prefs.damaged-<time>.db beside it, never deleted; the copy is complete and synced
    /// before anything is moved. Returns the error, with nothing changed, on failure.
    static std::optional<std::string> ReplaceStore(const std::filesystem::path& storePath,
                                                   const std::filesystem::path& backup);
    /// Renames `path` to `<stem>.damaged-<UTC time><extension>` beside it (a free name) and
    /// returns the new path, or the error.
    static std::optional<std::string> SetAside(const std::filesystem::path& path,
                                               std::filesystem::path* setAside = nullptr);
};

}  // namespace platform
