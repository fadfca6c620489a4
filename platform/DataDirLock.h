#pragma once
// One game per save: an exclusive lock on a small file in the data folder ("quorvale.lock"),
// taken with flock(), so the operating system releases it when the holder ends in any way,
// a crash included. The holder writes its process id into the file so a second copy can
// say which process holds the save. Readers (the support tool's read-only commands) take
// no lock.
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class DataDirLock {
public:
    static constexpr const char* kFileName = "quorvale.lock";

    enum class Outcome {
        Locked,       ///< this process holds the folder now
        HeldByOther,  ///< another process holds it (see `holder`)
        Unavailable,  ///< no lock file could be made (a folder that cannot be written, ...)
    };
    struct Result {
        Outcome outcome = Outcome::Unavailable;
        std::unique_ptr<DataDirLock> lock;  ///< set when Locked
        long holder = 0;                    ///< the other process's id when known, else 0
        std::string error;                  ///< why it is Unavailable
    };

    /// Tries once, without waiting, to take the lock of `dataDir`; with `createFolder` a
    /// missing folder is made first (0700).
    static Result Acquire(const std::filesystem::path& dataDir, bool createFolder);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace platform
