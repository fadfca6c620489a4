#pragma once
// The two secrets of one device's store, kept in a 0600 key file beside it: the key that
// seals values (XChaCha20-Poly1305) and the key that hashes key names (keyed BLAKE2b).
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

    /// Outcome of reading or creating the key file.
    struct LoadResult {
        std::unique_ptr<DeviceKeys> keys;  ///< set on success
        bool created = false;              ///< true when a new file was written
        std::string error;                 ///< plain-words reason otherwise
    };

    /// Reads the key file at `path`; when it is absent and `mayCreate`, makes new random keys
    /// and writes them atomically with mode 0600 (a file made at the same moment by another
    /// process wins, and its keys are used).
    static LoadResult Load(const std::filesystem::path& path, bool mayCreate);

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
    static std::optional<std::string> ReadFile(const std::filesystem::path& path, DeviceKeys& keys);
    static std::optional<std::string> CreateFile(const std::filesystem::path& path, const DeviceKeys& keys,
                                                 bool& lostRace);

    std::array<unsigned char, 32> sealKey_{};
    std::array<unsigned char, 32> hashKey_{};
    std::array<unsigned char, 16> noncePrefix_{};
    std::uint64_t nonceCounter_ = 0;
};

}  // namespace platform
