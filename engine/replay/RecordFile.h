#pragma once
// The record file of the play in progress: entries are gathered in a fixed buffer and
// written out when it fills, at each checkpoint and at the end, so recording costs a
// system call every few seconds instead of every frame. The buffer's committed length only
// ever covers whole entries, and FlushFromSignal writes it with nothing but write(2): a
// fatal signal loses nothing the game had already taken in.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RecordFile {
public:
    /// Bytes gathered before they are written.
    static constexpr std::size_t kBufferBytes = 64 * 1024;

    /// Creates `path` (a new file, 0600: it holds the starting save in clear); null with
    /// `error` when that fails.
    static std::unique_ptr<RecordFile> Create(const std::filesystem::path& path, std::string& error);
    /// Writes what is gathered and closes the file.
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    /// Adds one whole entry. False once writing has failed (a full disk): the file then
    /// keeps what was written before and takes nothing more.
    bool Append(std::string_view entry);
    /// Writes what is gathered now.
    bool Flush();
    /// From a signal handler: writes what is gathered, unless a flush is under way on
    /// another thread (then that flush writes it). Async-signal-safe.
    void FlushFromSignal() noexcept;
    /// Writes `bytes` straight after what the file holds, from a signal handler.
    void WriteFromSignal(const char* bytes, std::size_t length) noexcept;

    /// Bytes of the record so far, gathered ones included.
    std::uint64_t size() const { return written_ + committed_.load(); }
    bool failed() const { return failed_; }
    const std::filesystem::path& path() const { return path_; }

private:
    RecordFile(std::filesystem::path path, int fd);
    bool WriteAll(const char* bytes, std::size_t length);

    std::filesystem::path path_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    std::atomic<std::size_t> committed_{0};
    std::atomic<bool> flushing_{false};
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace engine
