/*
 * Draws secrets and user ids from libsodium's random generator and hashes secrets to hex. Methods
 * that call libsodium go through SodiumReady first, whose static runs sodium_init once. The hash
 * has no key or salt, so equal secrets give equal hashes, as a look-up by hash needs.
 */
#include "server/Tokens.h"

#include <sodium.h>

#include <array>

namespace server {
namespace {

constexpr std::size_t kSecretBytes = 32;
constexpr std::size_t kSecretChars = 43;  // base64 of 32 bytes, no padding

bool SodiumReady() {
    // sodium_init is safe to call from any thread, any number of times.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::string Tokens::NewSecret() {
    SodiumReady();
    std::array<unsigned char, kSecretBytes> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    // The encoded length counts the terminating zero: 44 becomes 43.
    text.resize(kSecretChars);
    // Unlike a plain memset, this wipe is not optimized away.
    sodium_memzero(bytes.data(), bytes.size());
    return text;
}

std::string Tokens::NewUserId() {
    SodiumReady();
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz234567";
    std::array<unsigned char, 16> bytes;
    randombytes_buf(bytes.data(), bytes.size());
    // 128 bits as 26 groups of five (the last group holds the remaining three bits).
    std::string id;
    unsigned buffer = 0;
    int bits = 0;
    for (const unsigned char b : bytes) {
        // Old bits may shift out of the top: at most 12 low bits are still unread, and the mask
        // picks five.
        buffer = (buffer << 8) | b;
        bits += 8;
        while (bits >= 5) {
            id += kAlphabet[(buffer >> (bits - 5)) & 31];
            bits -= 5;
        }
    }
    // 128 bits leave three after 25 characters; 101 becomes 10100, which is 20, or 'u'.
    if (bits > 0) id += kAlphabet[(buffer << (5 - bits)) & 31];
    return id;
}

std::string Tokens::NewPassword() { return NewSecret(); }

std::string Tokens::Hash(std::string_view secret) {
    SodiumReady();
    std::array<unsigned char, 32> digest;
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    // Drops the terminating zero that sodium_bin2hex writes, leaving 64 digits.
    hex.pop_back();
    return hex;
}

// Checks the shape only, not whether the secret was ever issued.
bool Tokens::LooksLikeSecret(std::string_view text) {
    if (text.size() != kSecretChars) return false;
    for (const char c : text) {
        const bool ok =
            (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace server
