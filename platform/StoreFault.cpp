/*
 * Translates failure numbers from the system and from SQLite into StoreFault values, and those
 * values into fixed names and words. A SQLite result enters StoreFaultFromSqlite, which turns to
 * StoreFaultFromErrno where the system's number says more than SQLite's own code. A write failure
 * that is still only IoError can then go through RefineWriteFault, which examines the folder
 * itself. The functions share no state, and the strings are literals, so the returned views stay
 * valid for the whole run.
 */
#include "platform/StoreFault.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

// The switch has no default, so a compiler with switch warnings on can point out a fault added
// without a name. A number outside the enum falls through to "unknown".
std::string_view StoreFaultName(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return "none";
        case StoreFault::SaveMissing: return "saveMissing";
        case StoreFault::SaveDamaged: return "saveDamaged";
        case StoreFault::NotASave: return "notASave";
        case StoreFault::NewerFormat: return "newerFormat";
        case StoreFault::KeyMissing: return "keyMissing";
        case StoreFault::KeyDamaged: return "keyDamaged";
        case StoreFault::WrongKey: return "wrongKey";
        case StoreFault::ReadOnly: return "readOnly";
        case StoreFault::DiskFull: return "diskFull";
        case StoreFault::NoPermission: return "noPermission";
        case StoreFault::NotAFolder: return "notAFolder";
        case StoreFault::Busy: return "busy";
        case StoreFault::IoError: return "ioError";
    }
    return "unknown";
}

StoreFault StoreFaultFromErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return StoreFault::DiskFull;
        case EROFS: return StoreFault::ReadOnly;
        case EACCES:
        case EPERM: return StoreFault::NoPermission;
        case ENOTDIR: return StoreFault::NotAFolder;
        case EBUSY:
        case EAGAIN: return StoreFault::Busy;
        // Zero, meaning no system error was recorded, also lands here.
        default: return StoreFault::IoError;
    }
}

StoreFault StoreFaultFromSqlite(int code, int systemErrno) {
    // Extended result codes keep the primary code in their low byte. SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xff is 10, which is SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_FULL: return StoreFault::DiskFull;
        case SQLITE_READONLY:
            // A file SQLite could only open for reading, or a folder where its log cannot be made.
            return systemErrno == EROFS || systemErrno == 0 ? StoreFault::ReadOnly : StoreFaultFromErrno(systemErrno);
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreFault::Busy;
        case SQLITE_CORRUPT: return StoreFault::SaveDamaged;
        case SQLITE_NOTADB: return StoreFault::NotASave;
        case SQLITE_PERM:
        case SQLITE_AUTH: return StoreFault::NoPermission;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR: {
            // The same EACCES gives two answers: NoPermission when the file could not be opened,
            // ReadOnly when an I/O call on it failed.
            const StoreFault fault = StoreFaultFromErrno(systemErrno);
            // A write refused by permissions is a save that cannot be written.
            if (fault == StoreFault::NoPermission && (code & 0xff) == SQLITE_IOERR) return StoreFault::ReadOnly;
            return systemErrno == 0 ? StoreFault::IoError : fault;
        }
        default: return StoreFault::IoError;
    }
}

StoreFault RefineWriteFault(StoreFault fault, const std::string& folder) {
    // A fault that already has a precise name passes through; the checks below run from the most
    // specific cause to the least.
    if (fault != StoreFault::IoError) return fault;
    struct statvfs disk {};
    if (::statvfs(folder.c_str(), &disk) == 0) {
        if (disk.f_flag & ST_RDONLY) return StoreFault::ReadOnly;
        // f_bavail counts the blocks open to ordinary users, so a disk with only its reserved
        // blocks left counts as full.
        if (disk.f_bavail == 0) return StoreFault::DiskFull;
    }
    if (::access(folder.c_str(), W_OK) != 0) return StoreFault::ReadOnly;
    // A limit on the size of files this process may write stops writes as a full disk does.
    rlimit limit{};
    // Any finite soft limit is enough; the file's size is not compared with it, because a write
    // has already failed and nothing above explained it.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) return StoreFault::DiskFull;
    return fault;
}

std::string_view StoreFaultWords(StoreFault fault) {
    switch (fault) {
        case StoreFault::None: return "no problem";
        case StoreFault::SaveMissing: return "the save file is missing or empty";
        case StoreFault::SaveDamaged: return "the save file is damaged";
        case StoreFault::NotASave: return "the save file is not a save of this game";
        case StoreFault::NewerFormat: return "the save was made by a newer version of the game";
        case StoreFault::KeyMissing: return "the save's key file is missing";
        case StoreFault::KeyDamaged: return "the save's key file is damaged";
        case StoreFault::WrongKey: return "the key file is not this save's key";
        case StoreFault::ReadOnly: return "the save cannot be written (read-only)";
        case StoreFault::DiskFull: return "the disk is full";
        case StoreFault::NoPermission: return "no permission to use the save folder";
        case StoreFault::NotAFolder: return "the save folder is not a folder";
        case StoreFault::Busy: return "another program is using the save file";
        case StoreFault::IoError: return "the disk reported an input/output error";
    }
    return "unknown problem";
}

}  // namespace platform
