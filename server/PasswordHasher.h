#pragma once
// Passwords as Argon2id strings (libsodium's crypto_pwhash_str with its interactive limits:
// 2 passes over 64 MiB). Each hash or check takes that memory for tens of milliseconds, so
// at most `parallel` of them run at once and the others wait their turn: a burst of
// sign-ins slows down instead of exhausting the machine's memory.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string>
#include <string_view>

namespace server {

class PasswordHasher {
public:
    /// Memory of one hash, bytes, and its passes.
    static std::size_t MemoryBytes();
    static unsigned long long Passes();

    explicit PasswordHasher(int parallel);

    /// The Argon2id string of `password`; empty when out of memory.
    std::string Hash(std::string_view password);
    /// True when `password` matches `hash`.
    bool Verify(std::string_view hash, std::string_view password);
    /// Spends the time of one check against a hash nobody has, so that an unknown name takes
    /// as long to refuse as a wrong password.
    void VerifyNothing(std::string_view password);

private:
    class Turn;
    std::mutex mutex_;
    std::condition_variable free_;
    int running_ = 0;
    const int parallel_;
    std::once_flag decoyMade_;
    std::string decoy_;  ///< hash of a random secret, made at first use
};

}  // namespace server
