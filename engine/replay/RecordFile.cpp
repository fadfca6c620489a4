/*
 * Gathers entries in memory and writes them out in batches to a newly created file. Append fills
 * the buffer and Flush empties it, while the two signal calls write what is left during a crash.
 * The atomic committed length and flushing flag keep both sides from writing the same bytes, and a
 * failure seen by WriteAll stops later output.
 */
#include "engine/replay/RecordFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// write(2) until everything is out or it fails; only async-signal-safe calls.
bool WriteFully(int fd, const char* bytes, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t n = ::write(fd, bytes, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<RecordFile> RecordFile::Create(const std::filesystem::path& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot create " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<RecordFile>(new RecordFile(path, fd));
}

RecordFile::RecordFile(std::filesystem::path path, int fd)
    : path_(std::move(path)), fd_(fd), buffer_(std::make_unique<char[]>(kBufferBytes)) {}

RecordFile::~RecordFile() {
    Flush();
    ::close(fd_);
}

bool RecordFile::WriteAll(const char* bytes, std::size_t length) {
    if (failed_) return false;
    if (!WriteFully(fd_, bytes, length)) {
        failed_ = true;
        return false;
    }
    written_ += length;
    return true;
}

bool RecordFile::Append(std::string_view entry) {
    if (failed_) return false;
    std::size_t used = committed_.load(std::memory_order_relaxed);
    // With 65000 of 65536 bytes used, a 600-byte entry does not fit in the last 536 and forces a
    // flush first.
    if (entry.size() > kBufferBytes - used) {
        if (!Flush()) return false;
        used = 0;
    }
    // An entry larger than the whole buffer goes straight out; the flush above has kept the order.
    if (entry.size() > kBufferBytes) return WriteAll(entry.data(), entry.size());
    std::memcpy(buffer_.get() + used, entry.data(), entry.size());
    // Published only once the whole entry is in: a signal never writes half of one.
    committed_.store(used + entry.size(), std::memory_order_release);
    return true;
}

bool RecordFile::Flush() {
    const std::size_t used = committed_.load(std::memory_order_acquire);
    if (used == 0) return !failed_;
    // Raised before the write: a signal in between would still see the old length and write these
    // bytes a second time.
    flushing_.store(true, std::memory_order_release);
    const bool ok = WriteAll(buffer_.get(), used);
    committed_.store(0, std::memory_order_release);
    flushing_.store(false, std::memory_order_release);
    return ok;
}

void RecordFile::FlushFromSignal() noexcept {
    if (failed_ || flushing_.load(std::memory_order_acquire)) return;
    // Taking the length to 0 keeps a later Flush from writing the same bytes again.
    const std::size_t used = committed_.exchange(0, std::memory_order_acq_rel);
    if (used > 0) WriteFully(fd_, buffer_.get(), used);
}

void RecordFile::WriteFromSignal(const char* bytes, std::size_t length) noexcept {
    if (!failed_) WriteFully(fd_, bytes, length);
}

}  // namespace engine
