#include "platform/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace platform {

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dataDir, bool createFolder) {
    Result result;
    if (createFolder) {
        std::error_code ec;
        if (dataDir.has_parent_path()) std::filesystem::create_directories(dataDir.parent_path(), ec);
        if (::mkdir(dataDir.c_str(), 0700) == 0) ::chmod(dataDir.c_str(), 0700);
    }
    const std::filesystem::path path = dataDir / kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A folder that cannot be written may still hold a lock file from an earlier run.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        result.error = "the lock file " + path.string() + " cannot be made (" + std::strerror(errno) + ")";
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            result.outcome = Outcome::HeldByOther;
            char text[32] = {};
            const ssize_t n = ::pread(fd, text, sizeof(text) - 1, 0);
            if (n > 0) result.holder = std::strtol(text, nullptr, 10);
        } else {
            result.error = "the lock file " + path.string() + " cannot be locked (" + std::strerror(error) + ")";
        }
        ::close(fd);
        return result;
    }
    // Who holds the save, for the message of a second copy; not needed for the lock itself.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    result.outcome = Outcome::Locked;
    result.lock.reset(new DataDirLock(fd));
    return result;
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace platform
