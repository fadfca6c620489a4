#pragma once
// Why the save cannot be opened or written, in terms a player can act on: the store, its
// backups, the folder lock and the game's screens all speak this one vocabulary. The game
// turns a fault into words in both languages; this layer only names it.
#include <string>
#include <string_view>

namespace platform {

enum class StoreFault {
    None,
    SaveMissing,   ///< prefs.db is missing or empty although the key file or backups are there
    SaveDamaged,   ///< prefs.db fails its integrity check
    NotASave,      ///< prefs.db is another kind of file, or not one this game made
    NewerFormat,   ///< prefs.db was made by a newer version of the game
    KeyMissing,    ///< the save exists but its key file does not
    KeyDamaged,    ///< the key file fails its own check (cut, changed or unreadable as a key)
    WrongKey,      ///< the key file is whole but is not this save's key
    ReadOnly,      ///< the file, folder or disk cannot be written
    DiskFull,      ///< no room left (disk full, quota or file size limit)
    NoPermission,  ///< this user may not read the folder or a file in it
    NotAFolder,    ///< something other than a folder has the save folder's name
    Busy,          ///< another program holds the save file
    IoError,       ///< the disk reported an input/output error
};

/// A fault with the plain-words English sentence that explains it (for logs and the tool).
struct StoreError {
    StoreFault fault = StoreFault::IoError;
    std::string message;
};

/// Stable lower-camel name of a fault ("diskFull"), for logs, the tool and the state dump.
std::string_view StoreFaultName(StoreFault fault);

/// The fault an operating-system error number stands for; IoError for ones without a
/// better name.
StoreFault StoreFaultFromErrno(int error);

/// The fault behind a failed SQLite call: its result code and, for I/O errors, the
/// operating-system error number SQLite saw (sqlite3_system_errno).
StoreFault StoreFaultFromSqlite(int code, int systemErrno);

/// A write that failed with no better name than IoError (SQLite does not always keep the
/// system's error number) looked at again through the folder that holds the file: a disk
/// with no room left, a file-size limit in force, or a folder that cannot be written.
StoreFault RefineWriteFault(StoreFault fault, const std::string& folder);

/// Short English words for a fault ("the disk is full"), for logs and the support tool.
std::string_view StoreFaultWords(StoreFault fault);

}  // namespace platform
