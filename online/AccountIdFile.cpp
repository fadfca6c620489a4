/*
 * Recovers a local account id from a file of at most a few kilobytes by looking for the prefix at
 * each position and testing what follows with Valid. A missing, malformed or ambiguous id gives an
 * empty string.
 */
#include "online/AccountIdFile.h"

#include "platform/PrivateFile.h"

namespace online {
namespace {

constexpr std::string_view kPrefix = "local-";
constexpr std::size_t kHexDigits = 32;
constexpr std::size_t kMaxFileBytes = 4096;

}  // namespace

bool AccountIdFile::Valid(std::string_view id) {
    if (id.size() != kPrefix.size() + kHexDigits || id.substr(0, kPrefix.size()) != kPrefix) return false;
    for (const char c : id.substr(kPrefix.size())) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string AccountIdFile::Read(const std::filesystem::path& dataDir) {
    const platform::PrivateFile::ReadResult read = platform::PrivateFile::Read(dataDir / kFileName, kMaxFileBytes);
    const std::string text(read.bytes.begin(), read.bytes.end());
    // The one id of the valid form inside the text, if exactly one is there.
    std::string found;
    for (std::size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at + 1)) {
        // Near the end of the text substr returns fewer characters, and the length test in Valid
        // then turns the candidate down.
        const std::string candidate = text.substr(at, kPrefix.size() + kHexDigits);
        if (!Valid(candidate)) continue;
        // Two different ids leave no way to choose, so neither is used; the same id written twice
        // is accepted.
        if (!found.empty() && found != candidate) return {};
        found = candidate;
    }
    return found;
}

}  // namespace online
