/*
 * Loads, creates and replaces the small file holding a device's two secret keys, and uses one key
 * to seal and open values and the other to hash names. Load either makes new keys and passes them
 * to CreateFile, or has ReadFile check the stored bytes and copy the keys in. CreateFile and
 * WriteFile build the same bytes in a synced temporary file and differ in the last step: a link
 * cannot replace an existing file, a rename does. Seal advances a counter in the instance, and
 * that counter with the random prefix must never repeat under one key.
 */
#include "platform/DeviceKeys.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// File layout: an 8-byte tag naming the format, the sealing key, the hashing key, and (from
// the second format on) a BLAKE2b-256 digest of the bytes before it.
constexpr char kMagic[8] = {'Q', 'V', 'D', 'K', 'E', 'Y', '0', '2'};
constexpr char kLegacyMagic[8] = {'Q', 'V', 'D', 'K', 'E', 'Y', '0', '1'};
constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kDigestBytes = 32;
// Comes to 8 + 2 * 32 = 72 bytes, which is also where the digest starts in the current format of
// 72 + 32 = 104 bytes.
constexpr std::size_t kLegacyFileBytes = sizeof(kMagic) + 2 * kKeyBytes;
constexpr std::size_t kFileBytes = kLegacyFileBytes + kDigestBytes;

// The key arrays reach libsodium's key generators and cipher as bare pointers, so a differing
// length there would overrun them; these checks stop the build instead.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == kKeyBytes);
static_assert(crypto_generichash_KEYBYTES == kKeyBytes);
static_assert(DeviceKeys::kNameHashBytes >= crypto_generichash_BYTES_MIN);

std::string ErrnoText(int error) { return std::strerror(error); }

// Closes a descriptor on every path out of a function.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Wipes a buffer of key material on every path out of a function.
struct SecretBuffer {
    unsigned char bytes[kFileBytes];
    ~SecretBuffer() { sodium_memzero(bytes, sizeof(bytes)); }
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

// Syncing a file covers its contents but not its name, so the folder needs its own sync for a new
// entry to survive a crash.
void SyncDirectory(const std::filesystem::path& dir) {
    FileDescriptor d{::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (d.fd >= 0) ::fsync(d.fd);
}

void Digest(const unsigned char* bytes, std::size_t size, unsigned char* out) {
    crypto_generichash(out, kDigestBytes, bytes, size, nullptr, 0);
}

// A private temporary name beside `path`.
std::filesystem::path TempBeside(const std::filesystem::path& path) {
    // The same folder means the same file system, which both link and rename require. Eight random
    // bytes give 16 hex digits, plus one place for the closing zero.
    unsigned char nonce[8];
    randombytes_buf(nonce, sizeof(nonce));
    char suffix[2 * sizeof(nonce) + 1];
    sodium_bin2hex(suffix, sizeof(suffix), nonce, sizeof(nonce));
    return path.string() + ".tmp-" + suffix;
}

// Writes `bytes` whole and synced into a new private file at `temp`; the errno on failure.
int WriteTemp(const std::filesystem::path& temp, const unsigned char* bytes, std::size_t size) {
    // With O_EXCL a name already in use fails here, and the early return leaves that file alone
    // because this call did not make it.
    FileDescriptor f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600)};
    if (f.fd < 0) return errno;
    if (!WriteAll(f.fd, bytes, size) || ::fsync(f.fd) != 0) {
        // Saved before unlink, which can change errno. EIO stands in for zero, since a write that
        // takes no bytes sets no errno and a returned 0 would mean success.
        const int error = errno ? errno : EIO;
        ::unlink(temp.c_str());
        return error;
    }
    return 0;
}

}  // namespace

DeviceKeys::~DeviceKeys() {
    sodium_memzero(sealKey_.data(), sealKey_.size());
    sodium_memzero(hashKey_.data(), hashKey_.size());
}

DeviceKeys::LoadResult DeviceKeys::Load(const std::filesystem::path& path, bool mayCreate) {
    LoadResult result;
    if (sodium_init() < 0) {
        result.state = FileState::Unreadable;
        result.error = "the cryptography library could not start";
        return result;
    }
    std::unique_ptr<DeviceKeys> keys(new DeviceKeys());
    // Drawn before the paths split, so new keys and stored keys both get a fresh prefix. The
    // counter restarts at 0 on each load, so the prefix is what keeps nonces apart when the same
    // stored key is loaded again.
    randombytes_buf(keys->noncePrefix_.data(), keys->noncePrefix_.size());
    struct stat st {};
    // lstat does not follow links, so a dangling link counts as existing and goes to ReadFile,
    // which refuses it, instead of to the creating branch.
    const bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        result.state = FileState::Unreadable;
        result.errorNumber = errno;
        result.error = "the key file " + path.string() + " cannot be reached (" + ErrnoText(errno) + ")";
        return result;
    }
    if (!exists && mayCreate) {
        crypto_aead_xchacha20poly1305_ietf_keygen(keys->sealKey_.data());
        crypto_generichash_keygen(keys->hashKey_.data());
        bool lostRace = false;
        if (auto error = CreateFile(path, *keys, lostRace, result.errorNumber)) {
            result.state = FileState::Unreadable;
            result.error = *error;
            return result;
        }
        // The state keeps its default, Ok. After a lost race `created` stays false, and ReadFile
        // replaces the keys made above once it accepts the other file.
        if (!lostRace) {
            result.keys = std::move(keys);
            result.created = true;
            return result;
        }
        // Another process wrote its key file first: fall through and use that one.
    } else if (!exists) {
        result.state = FileState::Missing;
        result.error = "the key file " + path.string() + " is missing";
        return result;
    }
    ReadFile(path, *keys, result);
    if (result.state == FileState::Ok || result.state == FileState::Legacy) result.keys = std::move(keys);
    return result;
}

void DeviceKeys::ReadFile(const std::filesystem::path& path, DeviceKeys& keys, LoadResult& result) {
    const auto fail = [&](FileState state, std::string error, int errorNumber = 0) {
        result.state = state;
        result.errorNumber = errorNumber;
        result.error = std::move(error);
    };
    FileDescriptor f{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (f.fd < 0) {
        const int error = errno;
        // O_NOFOLLOW refuses a link with ELOOP: a key file is never a link.
        if (error == ELOOP) return fail(FileState::Damaged, "the key file " + path.string() + " is not a file");
        return fail(FileState::Unreadable,
                    "the key file " + path.string() + " cannot be read (" + ErrnoText(error) + ")", error);
    }
    struct stat st {};
    // Asked of the open descriptor, so the answer is about the very file read below, even if
    // `path` is replaced meanwhile.
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return fail(FileState::Damaged, "the key file " + path.string() + " is not a file");
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size != kFileBytes && size != kLegacyFileBytes)
        return fail(FileState::Damaged, "the key file " + path.string() + " has the wrong size (it is damaged)");
    // The key must stay private to this user even if something loosened its mode.
    if ((st.st_mode & 077) != 0) ::fchmod(f.fd, 0600);
    SecretBuffer buffer;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(f.fd, buffer.bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return fail(FileState::Unreadable,
                        "the key file " + path.string() + " cannot be read (" + ErrnoText(errno) + ")", errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // The size picks the format and the tag must then agree: a 104-byte file with the first
    // format's tag is damaged. A file that shrank while being read fails on `got` before its
    // unfilled bytes are compared.
    const bool legacy = size == kLegacyFileBytes;
    if (got != size || std::memcmp(buffer.bytes, legacy ? kLegacyMagic : kMagic, sizeof(kMagic)) != 0)
        return fail(FileState::Damaged,
                    "the key file " + path.string() + " is not a key file of this game (it is damaged)");
    if (!legacy) {
        unsigned char digest[kDigestBytes];
        Digest(buffer.bytes, kLegacyFileBytes, digest);
        const bool whole = sodium_memcmp(digest, buffer.bytes + kLegacyFileBytes, kDigestBytes) == 0;
        if (!whole)
            return fail(FileState::Damaged, "the key file " + path.string() + " fails its own check (it is damaged)");
    }
    // Reached after the checks above have passed, so a refused file leaves `keys` untouched.
    std::memcpy(keys.sealKey_.data(), buffer.bytes + sizeof(kMagic), kKeyBytes);
    std::memcpy(keys.hashKey_.data(), buffer.bytes + sizeof(kMagic) + kKeyBytes, kKeyBytes);
    result.state = legacy ? FileState::Legacy : FileState::Ok;
}

// `out` needs room for 104 bytes. The digest is made last because it covers the 72 bytes written
// before it.
void DeviceKeys::Serialise(unsigned char* out) const {
    std::memcpy(out, kMagic, sizeof(kMagic));
    std::memcpy(out + sizeof(kMagic), sealKey_.data(), kKeyBytes);
    std::memcpy(out + sizeof(kMagic) + kKeyBytes, hashKey_.data(), kKeyBytes);
    Digest(out, kLegacyFileBytes, out + kLegacyFileBytes);
}

std::optional<std::string> DeviceKeys::CreateFile(const std::filesystem::path& path, const DeviceKeys& keys,
                                                  bool& lostRace, int& errorNumber) {
    // Written whole under a private temporary name, then linked into place: a reader never
    // sees half a key file, and link() refuses to replace one that appeared meanwhile.
    const std::filesystem::path temp = TempBeside(path);
    SecretBuffer buffer;
    keys.Serialise(buffer.bytes);
    if (const int error = WriteTemp(temp, buffer.bytes, kFileBytes)) {
        errorNumber = error;
        return "the key file " + path.string() + " cannot be created (" + ErrnoText(error) + ")";
    }
    const int linked = ::link(temp.c_str(), path.c_str());
    // Saved before unlink can change it. The temporary name goes whether or not the link worked;
    // after a success the file lives on under `path`.
    const int linkErrno = errno;
    ::unlink(temp.c_str());
    if (linked != 0) {
        if (linkErrno == EEXIST) {
            lostRace = true;
            return std::nullopt;
        }
        errorNumber = linkErrno;
        return "the key file " + path.string() + " cannot be created (" + ErrnoText(linkErrno) + ")";
    }
    SyncDirectory(path.parent_path());
    return std::nullopt;
}

std::optional<std::string> DeviceKeys::WriteFile(const std::filesystem::path& path) const {
    const std::filesystem::path temp = TempBeside(path);
    SecretBuffer buffer;
    Serialise(buffer.bytes);
    if (const int error = WriteTemp(temp, buffer.bytes, kFileBytes))
        return "the key file " + path.string() + " cannot be written (" + ErrnoText(error) + ")";
    // The rename swaps files in one step, so a reader opens the old file or the new one whole. The
    // contents were synced first, so the name never leads to unwritten data.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return "the key file " + path.string() + " cannot be put in place (" + ErrnoText(error) + ")";
    }
    SyncDirectory(path.parent_path());
    return std::nullopt;
}

bool DeviceKeys::SameKeys(const DeviceKeys& other) const {
    return sodium_memcmp(sealKey_.data(), other.sealKey_.data(), kKeyBytes) == 0 &&
           sodium_memcmp(hashKey_.data(), other.hashKey_.data(), kKeyBytes) == 0;
}

std::unique_ptr<DeviceKeys> DeviceKeys::Clone() const {
    std::unique_ptr<DeviceKeys> copy(new DeviceKeys());
    copy->sealKey_ = sealKey_;
    copy->hashKey_ = hashKey_;
    // The copy has the same sealing key and a counter back at 0, so sharing the prefix would
    // repeat nonces already used, which breaks the cipher's secrecy.
    randombytes_buf(copy->noncePrefix_.data(), copy->noncePrefix_.size());
    return copy;
}

DeviceKeys::NameHash DeviceKeys::HashName(std::string_view name) const {
    NameHash hash{};
    // The same name and key give the same hash, which lets it serve for lookups. BLAKE2b mixes the
    // output length into its result, so changing kNameHashBytes changes the whole hash and does
    // not just cut it.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(name.data()), name.size(),
                       hashKey_.data(), hashKey_.size());
    return hash;
}

std::vector<unsigned char> DeviceKeys::Seal(std::span<const unsigned char> plain,
                                            std::span<const unsigned char> associated) {
    constexpr std::size_t kNonce = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    static_assert(kNonce == 16 + sizeof(std::uint64_t));
    // Nonce, ciphertext and tag: 100 plain bytes become 24 + 100 + 16 = 140.
    std::vector<unsigned char> sealed(kNonce + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    std::memcpy(sealed.data(), noncePrefix_.data(), noncePrefix_.size());
    std::uint64_t counter = ++nonceCounter_;
    // The counter is raised before use, so the first nonce carries 1. It is stored lowest byte
    // first: 258 becomes 02 01 and six zero bytes. The shifts use up the local copy, not
    // nonceCounter_.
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
    // Below 24 + 16 = 40 bytes the subtraction that follows would wrap to a huge size. Exactly 40
    // can open to an empty vector, which is not the same as nullopt.
    if (sealed.size() < kNonce + kTag) return std::nullopt;
    std::vector<unsigned char> plain(sealed.size() - kNonce - kTag);
    unsigned long long length = 0;
    // The tag also covers `associated`, which is not stored in `sealed`, so the caller must supply
    // the same bytes again.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &length, nullptr, sealed.data() + kNonce,
                                                   sealed.size() - kNonce, associated.data(), associated.size(),
                                                   sealed.data(), sealKey_.data()) != 0)
        return std::nullopt;
    plain.resize(static_cast<std::size_t>(length));
    return plain;
}

}  // namespace platform
