#include "server/PasswordHasher.h"

#include <sodium.h>

#include <algorithm>

#include "server/Tokens.h"

namespace server {

/// Holds one of the `parallel` places for the time of one hash.
class PasswordHasher::Turn {
public:
    explicit Turn(PasswordHasher& owner) : owner_(owner) {
        std::unique_lock lock(owner_.mutex_);
        owner_.free_.wait(lock, [&] { return owner_.running_ < owner_.parallel_; });
        ++owner_.running_;
    }
    ~Turn() {
        {
            std::lock_guard lock(owner_.mutex_);
            --owner_.running_;
        }
        owner_.free_.notify_one();
    }
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

private:
    PasswordHasher& owner_;
};

std::size_t PasswordHasher::MemoryBytes() { return crypto_pwhash_MEMLIMIT_INTERACTIVE; }

unsigned long long PasswordHasher::Passes() { return crypto_pwhash_OPSLIMIT_INTERACTIVE; }

PasswordHasher::PasswordHasher(int parallel) : parallel_(std::max(1, parallel)) {
    // Safe to call from any thread, any number of times. It only fails without a random
    // source, and then every hash fails too and says so.
    if (sodium_init() < 0) return;
}

std::string PasswordHasher::Hash(std::string_view password) {
    Turn turn(*this);
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return {};
    }
    return out;
}

bool PasswordHasher::Verify(std::string_view hash, std::string_view password) {
    // crypto_pwhash_str_verify reads a terminated string of at most STRBYTES.
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string terminated(hash);
    Turn turn(*this);
    return crypto_pwhash_str_verify(terminated.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) {
    std::call_once(decoyMade_, [this] { decoy_ = Hash(Tokens::NewSecret()); });
    Verify(decoy_, password);
}

}  // namespace server
