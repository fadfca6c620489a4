#pragma once
// How long sign-in secrets live and how many failures the host takes before it refuses to
// look at a password: per account (a name being guessed) and per address (one machine
// guessing many names), each counted over a sliding window in storage, so every host over
// one database counts the same failures.
#include <cstdint>

namespace server {

struct AccountPolicy {
    std::int64_t codeLifetimeMs = 2 * 60 * 1000;                  ///< one-time authorisation code
    std::int64_t sessionLifetimeMs = 30LL * 24 * 60 * 60 * 1000;  ///< session token
    int accountFailures = 5;                                      ///< failed sign-ins of one name inside the window
    int addressFailures = 20;  ///< failed sign-ins and code exchanges from one address
    std::int64_t failureWindowMs = 15 * 60 * 1000;
    int addressCreations = 10;  ///< accounts created from one address inside the window
    std::int64_t creationWindowMs = 60 * 60 * 1000;
    /// How long a host trusts a session it looked up (0: look up every request).
    std::int64_t sessionCacheMs = 5000;
};

}  // namespace server
