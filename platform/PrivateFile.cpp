/*
 * Writes, reads and removes small files through raw POSIX calls, handing failures back as text or
 * a flag instead of throwing. Write fills a randomly named sibling first and renames it last, so a
 * failure before the rename only has to unlink that sibling. Read judges the size on the
 * descriptor it already holds and allocates only once the caller's limit is met. Write and Remove
 * both end by syncing the parent folder, because the changed name lives there.
 */
#include "platform/PrivateFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Closes its descriptor on leaving scope, which covers the early returns; a failed open leaves a
// negative value that is skipped.
struct PrivateFd {
    int fd = -1;
    ~PrivateFd() {
        if (fd >= 0) ::close(fd);
    }
};

// Best effort: a folder that cannot be opened or synced is passed over, and the callers still
// report success. An empty path, which parent_path() gives for a bare file name, means the current
// folder.
void SyncPrivateFolder(const std::filesystem::path& dir) {
    PrivateFd d{::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

// The name stays in the target's folder because rename() cannot cross file systems. Eight random
// bytes become 16 hex digits, so the buffer is 17 with the terminator.
std::filesystem::path PrivateTempBeside(const std::filesystem::path& path) {
    unsigned char nonce[8];
    randombytes_buf(nonce, sizeof nonce);
    char suffix[2 * sizeof nonce + 1];
    sodium_bin2hex(suffix, sizeof suffix, nonce, sizeof nonce);
    return path.string() + ".tmp-" + suffix;
}

}  // namespace

std::optional<std::string> PrivateFile::Write(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
    const std::filesystem::path temp = PrivateTempBeside(path);
    {
        // O_EXCL makes the open fail if the name is already taken, even by a symlink, and mode
        // 0600 applies from creation on.
        PrivateFd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (f.fd < 0) return path.string() + " cannot be written (" + std::strerror(errno) + ")";
        const unsigned char* data = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(f.fd, data, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                // Saved before unlink() can overwrite errno; a write that returns 0 sets no errno,
                // so EIO stands in.
                const int error = n < 0 ? errno : EIO;
                ::unlink(temp.c_str());
                return path.string() + " cannot be written (" + std::strerror(error) + ")";
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        if (::fsync(f.fd) != 0) {
            const int error = errno;
            ::unlink(temp.c_str());
            return path.string() + " cannot be written (" + std::strerror(error) + ")";
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return path.string() + " cannot be put in place (" + std::strerror(error) + ")";
    }
    SyncPrivateFolder(path.parent_path());
    return std::nullopt;
}

PrivateFile::ReadResult PrivateFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    ReadResult result;
    PrivateFd f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (f.fd < 0) {
        // Absence is no error: exists stays false and error empty. A symlink at the path fails
        // through O_NOFOLLOW and is reported here.
        if (errno != ENOENT) result.error = path.string() + " cannot be read (" + std::strerror(errno) + ")";
        return result;
    }
    result.exists = true;
    struct stat st {};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = path.string() + " is not a file";
        return result;
    }
    if (static_cast<std::size_t>(st.st_size) > maxBytes) {
        result.error = path.string() + " is larger than such a file can be";
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(f.fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.error = path.string() + " cannot be read (" + std::strerror(errno) + ")";
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // If the file shrank after fstat(), the loop stopped at end of file; trimming drops the zero
    // filler left by the first resize.
    result.bytes.resize(got);
    return result;
}

bool PrivateFile::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    SyncPrivateFolder(path.parent_path());
    return true;
}

}  // namespace platform
