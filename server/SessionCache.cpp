/*
 * Serves sessions from a mutex-guarded map, with the caller passing in the clock. Find removes a
 * stale entry only when that entry is asked for; the others stay until Erase or the clear in Put.
 */
#include "server/SessionCache.h"

namespace server {

std::optional<SessionRow> SessionCache::Find(const std::string& tokenHash, std::int64_t nowMs) {
    if (ttlMs_ <= 0) return std::nullopt;
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(tokenHash);
    if (it == entries_.end()) return std::nullopt;
    // The last test drops an entry stamped after `nowMs`, as when the clock was set back: its
    // negative age would pass the first test. With a ttl of 1000, an entry cached at 5000 serves
    // up to 5999.
    if (nowMs - it->second.cachedMs >= ttlMs_ || nowMs >= it->second.session.expiresMs || nowMs < it->second.cachedMs) {
        entries_.erase(it);
        return std::nullopt;
    }
    return it->second.session;
}

void SessionCache::Put(const std::string& tokenHash, const SessionRow& session, std::int64_t nowMs) {
    if (ttlMs_ <= 0) return;
    std::lock_guard lock(mutex_);
    // Stale entries go all at once when the cache is full; the next look-ups refill it.
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_[tokenHash] = Entry{session, nowMs};
}

void SessionCache::Erase(const std::string& tokenHash) {
    std::lock_guard lock(mutex_);
    entries_.erase(tokenHash);
}

}  // namespace server
