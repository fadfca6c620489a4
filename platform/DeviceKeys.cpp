#include "platform/DeviceKeys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// File layout: an 8-byte tag naming the format, then the sealing key, then the hashing key.
constexpr char kMagic[8] = {'Q', 'V', 'D', 'K', 'E', 'Y', '0', '1'};
constexpr std::size_t kFileBytes = sizeof(kMagic) + 32 + 32;

static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
static_assert(crypto_generichash_KEYBYTES == 32);
static_assert(DeviceKeys::kNameHashBytes >= crypto_generichash_BYTES_MIN);

std::string ErrnoText() { return std::strerror(errno); }

// Closes a descriptor on every path out of a function.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool WriteAll(int fd, const unsigned char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void SyncDirectory(const std::filesystem::path& dir) {
    FileDescriptor d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

}  // namespace

DeviceKeys::~DeviceKeys() {
    sodium_memzero(sealKey_.data(), sealKey_.size());
    sodium_memzero(hashKey_.data(), hashKey_.size());
}

DeviceKeys::LoadResult DeviceKeys::Load(const std::filesystem::path& path, bool mayCreate) {
    LoadResult result;
    if (sodium_init() < 0) {
        result.error = "the cryptography library could not start";
        return result;
    }
    std::unique_ptr<DeviceKeys> keys(new DeviceKeys());
    randombytes_buf(keys->noncePrefix_.data(), keys->noncePrefix_.size());
    std::error_code ec;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    if (!exists && mayCreate) {
        crypto_aead_xchacha20poly1305_ietf_keygen(keys->sealKey_.data());
        crypto_generichash_keygen(keys->hashKey_.data());
        bool lostRace = false;
        if (auto error = CreateFile(path, *keys, lostRace)) {
            result.error = *error;
            return result;
        }
        if (!lostRace) {
            result.keys = std::move(keys);
            result.created = true;
            return result;
        }
        // Another process wrote its key file first: fall through and use that one.
    } else if (!exists) {
        result.error = "the key file " + path.string() + " is missing";
        return result;
    }
    if (auto error = ReadFile(path, *keys)) {
        result.error = *error;
        return result;
    }
    result.keys = std::move(keys);
    return result;
}

std::optional<std::string> DeviceKeys::ReadFile(const std::filesystem::path& path, DeviceKeys& keys) {
    FileDescriptor f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (f.fd < 0) return "the key file " + path.string() + " cannot be read (" + ErrnoText() + ")";
    struct stat st{};
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return "the key file " + path.string() + " is not a file";
    if (static_cast<std::size_t>(st.st_size) != kFileBytes)
        return "the key file " + path.string() + " has the wrong size (it is damaged)";
    // The key must stay private to this user even if something loosened its mode.
    if ((st.st_mode & 077) != 0) ::fchmod(f.fd, 0600);
    unsigned char buffer[kFileBytes];
    std::size_t got = 0;
    while (got < kFileBytes) {
        const ssize_t n = ::read(f.fd, buffer + got, kFileBytes - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != kFileBytes || std::memcmp(buffer, kMagic, sizeof(kMagic)) != 0) {
        sodium_memzero(buffer, sizeof(buffer));
        return "the key file " + path.string() + " is not a key file of this game (it is damaged)";
    }
    std::memcpy(keys.sealKey_.data(), buffer + sizeof(kMagic), 32);
    std::memcpy(keys.hashKey_.data(), buffer + sizeof(kMagic) + 32, 32);
    sodium_memzero(buffer, sizeof(buffer));
    return std::nullopt;
}

std::optional<std::string> DeviceKeys::CreateFile(const std::filesystem::path& path, const DeviceKeys& keys,
                                                  bool& lostRace) {
    // Written whole under a private temporary name, then linked into place: a reader never
    // sees half a key file, and link() refuses to replace one that appeared meanwhile.
    unsigned char nonce[8];
    randombytes_buf(nonce, sizeof(nonce));
    char suffix[2 * sizeof(nonce) + 1];
    sodium_bin2hex(suffix, sizeof(suffix), nonce, sizeof(nonce));
    const std::filesystem::path temp = path.string() + ".tmp-" + suffix;

    unsigned char buffer[kFileBytes];
    std::memcpy(buffer, kMagic, sizeof(kMagic));
    std::memcpy(buffer + sizeof(kMagic), keys.sealKey_.data(), 32);
    std::memcpy(buffer + sizeof(kMagic) + 32, keys.hashKey_.data(), 32);
    bool written = false;
    {
        FileDescriptor f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
        if (f.fd < 0) {
            sodium_memzero(buffer, sizeof(buffer));
            return "the key file " + path.string() + " cannot be created (" + ErrnoText() + ")";
        }
        written = WriteAll(f.fd, buffer, sizeof(buffer)) && ::fsync(f.fd) == 0;
    }
    sodium_memzero(buffer, sizeof(buffer));
    if (!written) {
        const std::string error = ErrnoText();
        ::unlink(temp.c_str());
        return "the key file " + path.string() + " cannot be written (" + error + ")";
    }
    const int linked = ::link(temp.c_str(), path.c_str());
    const int linkErrno = errno;
    ::unlink(temp.c_str());
    if (linked != 0) {
        if (linkErrno == EEXIST) {
            lostRace = true;
            return std::nullopt;
        }
        return "the key file " + path.string() + " cannot be created (" + std::strerror(linkErrno) + ")";
    }
    SyncDirectory(path.parent_path());
    return std::nullopt;
}

DeviceKeys::NameHash DeviceKeys::HashName(std::string_view name) const {
    NameHash hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       hashKey_.data(), hashKey_.size());
    return hash;
}

std::vector<unsigned char> DeviceKeys::Seal(std::span<const unsigned char> plain,
                                            std::span<const unsigned char> associated) {
    constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    static_assert(kNonce == 16 + sizeof(std::uint64_t));
    std::vector<unsigned char> sealed(kNonce + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    std::memcpy(sealed.data(), noncePrefix_.data(), noncePrefix_.size());
    std::uint64_t counter = ++nonceCounter_;
    for (std::size_t i = 0; i < sizeof(counter); ++i, counter >>= 8)
        sealed[noncePrefix_.size() + i] = static_cast<unsigned char>(counter);
    unsigned long long length = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(sealed.data() + kNonce, &length, plain.data(), plain.size(),
                                               associated.data(), associated.size(), nullptr, sealed.data(),
                                               sealKey_.data());
    sealed.resize(kNonce + static_cast<std::size_t>(length));
    return sealed;
}

std::optional<std::vector<unsigned char>> DeviceKeys::Unseal(std::span<const unsigned char> sealed,
                                                             std::span<const unsigned char> associated) const {
    constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    constexpr std::size_t kTag = crypto_aead_xchacha20poly1305_ietf_ABYTES;
    if (sealed.size() < kNonce + kTag) return std::nullopt;
    std::vector<unsigned char> plain(sealed.size() - kNonce - kTag);
    unsigned long long length = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + kNonce,
                                                   sealed.size() - kNonce, associated.data(), associated.size(),
                                                   sealed.data(), sealKey_.data()) != 0)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(length));
    return plain;
}

}  // namespace platform
