#pragma once
// The two secrets of one device's store, kept in a 0600 key file beside it: the key that
// seals values (XChaCha20-Poly1305) and the key that hashes key names (keyed BLAKE2b).
// The file ends with a BLAKE2b digest of everything before it, so a changed or cut file is
// known as damaged before any value is read with it; files of the first format, without
// the digest, still load (as `legacy`) and the store rewrites them once it has proved them.
// Knows nothing of SQLite; the store decides what to seal and what to bind to it. One
// instance belongs to one thread, and must not be used on both sides of a fork().
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DeviceKeys {
public:
    /// Length of a hashed key name, in bytes.
    static constexpr std::size_t kNameHashBytes = 32;
    using NameHash = std::array<unsigned char, kNameHashBytes>;

    /// What reading the key file found.
    enum class FileState {
        Ok,          ///< a whole key file of the current format
        Legacy,      ///< a key file of the first format (no digest): loaded, not yet proved
        Missing,     ///< no file at the path
        Damaged,     ///< a file that is not a whole key file (wrong size, tag or digest)
        Unreadable,  ///< the file exists but cannot be read (see `errorNumber`)
    };

    /// Outcome of reading or creating the key file.
    struct LoadResult {
        std::unique_ptr<DeviceKeys> keys;  ///< set on success
        FileState state = FileState::Ok;
        bool created = false;  ///< true when a new file was written
        int errorNumber = 0;   ///< the system's error number when reading or creating failed
        std::string error;     ///< plain-words reason otherwise
    };

    /// Reads the key file at `path`; when it is absent and `mayCreate`, makes new random keys
    /// and writes them atomically with mode 0600 (a file made at the same moment by another
    /// process wins, and its keys are used).
    static LoadResult Load(const std::filesystem::path& path, bool mayCreate);

    /// Writes these keys to `path` in the current format, replacing what is there
    /// atomically (temporary file, synced, renamed, folder synced); mode 0600. Returns the
    /// reason on failure, with `path` left as it was.
    std::optional<std::string> WriteFile(const std::filesystem::path& path) const;
    /// True when `other` holds the same two keys (compared in constant time).
    bool SameKeys(const DeviceKeys& other) const;
    /// An independent copy with its own nonce prefix (for reading a second file).
    std::unique_ptr<DeviceKeys> Clone() const;

    ~DeviceKeys();
    DeviceKeys(const DeviceKeys&) = delete;
    DeviceKeys& operator=(const DeviceKeys&) = delete;

    /// Keyed BLAKE2b of a key name: the row id that stands for the name in the file.
    NameHash HashName(std::string_view name) const;
    /// Seals `plain` under a nonce never used before, bound to `associated`; returns
    /// nonce || ciphertext. The nonce is a random 16-byte prefix drawn when the keys are loaded
    /// followed by a 64-bit counter: unique without a system call per seal.
    std::vector<unsigned char> Seal(std::span<const unsigned char> plain, std::span<const unsigned char> associated);
    /// Opens what Seal made; empty when the bytes were changed, cut, or bound to other data.
    std::optional<std::vector<unsigned char>> Unseal(std::span<const unsigned char> sealed,
                                                     std::span<const unsigned char> associated) const;

private:
    DeviceKeys() = default;
    static void ReadFile(const std::filesystem::path& path, DeviceKeys& keys, LoadResult& result);
    static std::optional<std::string> CreateFile(const std::filesystem::path& path, const DeviceKeys& keys,
                                                 bool& lostRace, int& errorNumber);
    /// The key file's bytes in the current format (kept secret: the caller wipes them).
    void Serialise(unsigned char* out) const;

    std::array<unsigned char, 32> sealKey_{};
    std::array<unsigned char, 32> hashKey_{};
    std::array<unsigned char, 16> noncePrefix_{};
    std::uint64_t nonceCounter_ = 0;
};

}  // namespace platform
