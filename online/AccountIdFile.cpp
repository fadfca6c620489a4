#include "online/AccountIdFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>
#include <system_error>

#include "platform/StoreBackups.h"

namespace online {
namespace {

constexpr std::string_view kPrefix = "local-";
constexpr std::size_t kHexDigits = 32;

// The file's text (at most a few kilobytes; an id is one short line), or empty with `error`
// set when it cannot be read.
std::string ReadText(const std::filesystem::path& file, int& error) {
    error = 0;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = errno;
        return {};
    }
    std::string text(4096, '\0');
    const ssize_t n = ::read(fd, text.data(), text.size());
    if (n < 0) error = errno;
    ::close(fd);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// The one id of the valid form inside `text`, if exactly one is there (a file cut, padded
// or with stray bytes around the id keeps it).
std::string LegibleId(const std::string& text) {
    std::string found;
    for (std::size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at + 1)) {
        const std::string candidate = text.substr(at, kPrefix.size() + kHexDigits);
        if (!AccountIdFile::Valid(candidate)) continue;
        if (!found.empty() && found != candidate) return {};
        found = candidate;
    }
    return found;
}

/// Writes `id` into a new private file beside `file` and links it into place; false when
/// `file` already exists or the write fails.
bool CreateOnce(const std::filesystem::path& file, const std::string& id, std::string& problem) {
    std::string tmp = file.string();
    tmp.append(".XXXXXX");
    const int fd = ::mkstemp(tmp.data());  // 0600, O_EXCL
    if (fd < 0) {
        problem = std::string("cannot create the account id file: ") + std::strerror(errno);
        return false;
    }
    std::string line = id;
    line.push_back('\n');
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    bool linked = false;
    if (written) {
        linked = ::link(tmp.c_str(), file.c_str()) == 0;
        if (!linked && errno != EEXIST) problem = std::string("cannot store the account id: ") + std::strerror(errno);
    } else {
        problem = "cannot write the account id file";
    }
    ::unlink(tmp.c_str());
    return linked;
}

}  // namespace

bool AccountIdFile::Valid(std::string_view id) {
    if (id.size() != kPrefix.size() + kHexDigits || id.substr(0, kPrefix.size()) != kPrefix) return false;
    for (const char c : id.substr(kPrefix.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string AccountIdFile::MakeId() {
    // Not a game draw: the id must differ between devices, so it comes from the system's
    // entropy, not from the seeded generator.
    std::random_device entropy;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id(kPrefix);
    for (std::size_t i = 0; i < kHexDigits / 8; ++i) {
        const std::uint32_t word = entropy();
        for (int n = 0; n < 8; ++n) id += kHex[(word >> (4 * n)) & 0xF];
    }
    return id;
}

std::string AccountIdFile::LoadOrCreate(const std::filesystem::path& dataDir, std::string* problem) {
    std::string why;
    const std::filesystem::path file = dataDir / kFileName;
    int error = 0;
    const std::string text = ReadText(file, error);
    if (const std::string id = text.substr(0, text.find('\n')); Valid(id)) return id;
    std::error_code ec;
    if (error == ENOENT) {
        std::filesystem::create_directories(dataDir, ec);
    } else if (error != 0) {
        // A file that cannot be read is not damaged: it stays, and so does its id.
        if (problem) *problem = "the account id file " + file.string() + " cannot be read (" + std::strerror(error) + ")";
        return {};
    } else {
        // Damaged or edited: keep the old file for whoever looks into it, never overwrite it.
        std::filesystem::path aside;
        if (auto error = platform::StoreBackups::SetAside(file, &aside)) {
            if (problem) *problem = "the account id file " + file.string() + " is damaged and " + *error;
            return {};
        }
        const std::string legible = LegibleId(text);
        const std::string id = legible.empty() ? MakeId() : legible;
        if (CreateOnce(file, id, why)) {
            if (problem)
                *problem = "the account id file " + file.string() + " was damaged; it was kept as " + aside.string() +
                           (legible.empty() ? " and a new id was made" : " and its id was written again");
            return id;
        }
    }
    const std::string fresh = MakeId();
    if (CreateOnce(file, fresh, why)) return fresh;
    // Another start may have won the race; its id is the one to use.
    const std::string raced = ReadText(file, error);
    if (const std::string id = raced.substr(0, raced.find('\n')); Valid(id)) return id;
    if (problem) *problem = why.empty() ? "cannot read the account id" : why;
    return {};
}

}  // namespace online
