#pragma once
// Sessions this host looked up lately, so that a burst of requests of one player costs one
// storage round trip instead of one each. An entry is trusted for `ttlMs` after its look-up
// and never past the session's own expiry; a sign-out on this host forgets it at once, and
// a session ended elsewhere (another host, the admin command line) is refused here within
// `ttlMs`. A ttl of 0 turns the cache off.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/Storage.h"

namespace server {

class SessionCache {
public:
    static constexpr std::size_t kMaxEntries = 100000;

    explicit SessionCache(std::int64_t ttlMs) : ttlMs_(ttlMs) {}

    /// The cached session of `tokenHash` when it is fresh and not expired at `nowMs`.
    std::optional<SessionRow> Find(const std::string& tokenHash, std::int64_t nowMs);
    void Put(const std::string& tokenHash, const SessionRow& session, std::int64_t nowMs);
    void Erase(const std::string& tokenHash);

private:
    struct Entry {
        SessionRow session;
        std::int64_t cachedMs = 0;
    };
    const std::int64_t ttlMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace server
