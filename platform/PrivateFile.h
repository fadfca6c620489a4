#pragma once
// A small file only this user may read (0600), replaced whole or not at all: the new bytes go
// to a private temporary file beside it, synced, renamed over it, and the folder synced, so
// a crash leaves the old file or the new one, never a torn one. For secrets kept beside the
// save (sealed before they get here) and other small records that must not be half-written.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

class PrivateFile {
public:
    struct ReadResult {
        bool exists = false;               ///< a file is there (false: none, or unreadable)
        std::vector<unsigned char> bytes;  ///< its bytes, when read
        std::string error;                 ///< why it could not be read ("" when read or absent)
    };

    /// Replaces `path` with `bytes` (mode 0600). The reason on failure, `path` untouched.
    static std::optional<std::string> Write(const std::filesystem::path& path, std::span<const unsigned char> bytes);
    /// Reads `path` whole; a file over `maxBytes` is refused (error set, nothing read).
    static ReadResult Read(const std::filesystem::path& path, std::size_t maxBytes);
    /// Removes `path` (and syncs its folder); true when it is gone, also when it was never there.
    static bool Remove(const std::filesystem::path& path);
};

}  // namespace platform
