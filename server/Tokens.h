#pragma once
// Random secrets and ids, from libsodium's generator: session tokens and one-time codes
// (32 random bytes, URL-safe base64) and user ids (16 random bytes, lower-case base32).
// Storage only ever sees a token's BLAKE2b hash, so a copy of the database holds
// no working session or code.
#include <string>
#include <string_view>

namespace server {

class Tokens {
public:
    /// A fresh secret: 43 URL-safe characters carrying 256 random bits.
    static std::string NewSecret();
    /// A fresh user id: 26 characters of [a-z2-7] carrying 128 random bits.
    static std::string NewUserId();
    /// A generated password for accounts nobody types in (43 characters, 256 random bits).
    static std::string NewPassword();
    /// The stored form of a secret: BLAKE2b-256 of it, in hex.
    static std::string Hash(std::string_view secret);
    /// True for text shaped like NewSecret's (the length and alphabet), checked before any
    /// look-up so that junk never reaches storage.
    static bool LooksLikeSecret(std::string_view text);
};

}  // namespace server
