#include "online/AccountIdFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <system_error>

namespace online {
namespace {

constexpr std::string_view kPrefix = "local-";
constexpr std::size_t kHexDigits = 32;

std::string ReadId(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string id;
    if (in) std::getline(in, id);
    return id;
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
    std::string id = ReadId(file);
    if (Valid(id)) return id;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // Damaged or edited: set it aside rather than play under a malformed id.
        std::filesystem::rename(file, dataDir / "account.id.damaged", ec);
    } else {
        std::filesystem::create_directories(dataDir, ec);
    }
    const std::string fresh = MakeId();
    if (CreateOnce(file, fresh, why)) return fresh;
    // Another start may have won the race; its id is the one to use.
    id = ReadId(file);
    if (Valid(id)) return id;
    if (problem) *problem = why.empty() ? "cannot read the account id" : why;
    return {};
}

}  // namespace online
