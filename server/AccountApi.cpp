/*
 * Creates accounts and signs players in by two steps: name and password are exchanged for a code,
 * and the code for a session token. Authenticate then turns the token of a request into a Caller,
 * which DescribeSession and CloseSession rely on, so it has to succeed before them. Codes and
 * tokens are handed to storage only as hashes. Attempts are counted in storage too, and Limited
 * checks them before an account is made, a password is verified or a code is taken.
 */
#include "server/AccountApi.h"

#include <algorithm>

#include "server/PasswordHasher.h"
#include "server/Storage.h"
#include "server/Tokens.h"

namespace server {
namespace {

using api::Error;

// A body that is no object, a missing key and a value of another type all give an empty string, so
// callers need only test for emptiness.
std::string Text(const nlohmann::json& body, const char* key) {
    if (!body.is_object()) return {};
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// The token of an "Authorization: Bearer <token>" value, or "".
std::string_view BearerToken(std::string_view authorization) {
    constexpr std::string_view kBearer = "Bearer ";
    // The match is exact, including the capital and the single space: "bearer x" gives an empty
    // token.
    if (!authorization.starts_with(kBearer)) return {};
    return authorization.substr(kBearer.size());
}

// The prefixes keep the three counts apart, so creating accounts does not use up an address's
// allowance of failed sign-ins.
std::string AccountKey(std::string_view nameKey) { return "account:" + std::string(nameKey); }
std::string AddressKey(std::string_view address) { return "address:" + std::string(address); }
std::string CreationKey(std::string_view address) { return "create:" + std::string(address); }

}  // namespace

AccountApi::AccountApi(Storage& storage, PasswordHasher& hasher, Clock clock, AccountPolicy policy)
    : storage_(storage), hasher_(hasher), clock_(std::move(clock)), policy_(policy), sessions_(policy.sessionCacheMs) {}

// Gives the lower-case key by which accounts are found and kept unique: "Hero.One" and "hero.one"
// both become "hero.one". An empty result means that the name breaks the rules. Comparing plain
// character ranges keeps the outcome independent of the locale.
std::string AccountApi::NameKey(std::string_view name) {
    if (name.size() < kMinName || name.size() > kMaxName) return {};
    std::string key;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '.' || c == '-';
        if (!ok) return {};
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::string AccountApi::PasswordProblem(std::string_view password) {
    if (password.size() < kMinPassword) return "a password has at least 8 characters";
    if (password.size() > kMaxPassword) return "a password has at most 256 bytes";
    return {};
}

bool AccountApi::ValidDisplayName(std::string_view name) {
    if (name.empty() || name.size() > kMaxDisplayName) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // Where char is signed, the bytes of non-ASCII UTF-8 text are negative; without the cast
        // they would fall below 0x20 and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

Reply AccountApi::StorageFailure(const StorageStatus& status) { return Reply::Internal(status.error); }

// Status 0 in the reply means "go on". Callers return the reply unchanged when `failed` is set or
// the status is not 0. Nothing is recorded here; that is left to the caller, once it knows how the
// attempt ended.
Reply AccountApi::Limited(const std::string& key, int limit, std::int64_t windowMs, bool& failed) {
    const std::int64_t now = clock_();
    // The window is the `windowMs` before now: an attempt exactly that old has left it.
    const auto window = storage_.CountAttempts(key, now - windowMs + 1);
    failed = !window.ok();
    if (failed) return StorageFailure(window.status);
    if (window.value.count < limit) return Reply{0, nullptr, 0, {}, {}};
    Reply r = Reply::Fail(Error::TooManyAttempts, "too many attempts; try again later");
    // The wait lasts until the oldest attempt leaves the window. With a window of 60000 ms and an
    // oldest attempt 45500 ms ago, 14500 ms remain, which round up to 15 seconds. The lower bound
    // of 1000 ms keeps the answer from being zero.
    const std::int64_t waitMs = std::max<std::int64_t>(window.value.oldestMs + windowMs - now, 1000);
    r.retryAfterSeconds = static_cast<int>((waitMs + 999) / 1000);
    return r;
}

void AccountApi::CountFailure(const std::string& key) {
    // A failure to count is not worth failing the request for: it only loosens the limit.
    storage_.AddAttempt(key, clock_());
}

Reply AccountApi::CreateAccount(const nlohmann::json& body, std::string_view address) {
    const std::string name = Text(body, "name");
    const std::string password = Text(body, "password");
    std::string displayName = Text(body, "displayName");
    const std::string key = NameKey(name);
    if (key.empty()) return Reply::Fail(Error::BadRequest, "a name has 3 to 32 of A-Z a-z 0-9 _ . -");
    if (const std::string problem = PasswordProblem(password); !problem.empty()) {
        return Reply::Fail(Error::BadRequest, problem);
    }
    // Falls back to the name as typed, with its capitals, not to the lower-case key.
    if (displayName.empty()) displayName = name;
    if (!ValidDisplayName(displayName)) return Reply::Fail(Error::BadRequest, "a display name has 1 to 64 bytes");

    bool failed = false;
    Reply limited = Limited(CreationKey(address), policy_.addressCreations, policy_.creationWindowMs, failed);
    if (failed || limited.status != 0) return limited;
    // A taken name is refused before the password costs a hash; the unique key settles races.
    const auto existing = storage_.FindAccountByName(key);
    if (existing.ok()) return Reply::Fail(Error::NameTaken, "an account of that name exists");
    // NotFound is the one status that means the name is free; any other failure stops here, before
    // the hash.
    if (existing.status.code != StorageCode::NotFound) return StorageFailure(existing.status);

    AccountRow row{Tokens::NewUserId(), name, key, displayName, hasher_.Hash(password), clock_()};
    // An empty hash is the hasher's sign of failure and must not reach the store as an account's
    // password.
    if (row.passwordHash.empty()) return Reply::Internal("password hash failed (out of memory)");
    const StorageStatus created = storage_.CreateAccount(row);
    if (created.code == StorageCode::Conflict) return Reply::Fail(Error::NameTaken, "an account of that name exists");
    if (!created.ok()) return StorageFailure(created);
    // Counted only once the account exists, so refused requests do not use up the address's
    // allowance.
    storage_.AddAttempt(CreationKey(address), clock_());
    return Reply::Ok({{"uid", row.uid}, {"name", row.name}, {"displayName", row.displayName}}, 201);
}

Reply AccountApi::RequestCode(const nlohmann::json& body, std::string_view address) {
    const std::string name = Text(body, "name");
    const std::string password = Text(body, "password");
    if (name.empty() || password.empty()) return Reply::Fail(Error::BadRequest, "name and password are needed");
    // A name that breaks the rules cannot exist; it is refused like any unknown one.
    std::string key = NameKey(name);
    // Too short to be a real key, so malformed names share one failure count and leave those of
    // existing accounts alone.
    if (key.empty()) key = "-";

    bool failed = false;
    // Both limits are checked before the password, so once one is reached even the right password
    // is refused until the window has moved on.
    Reply limited = Limited(AddressKey(address), policy_.addressFailures, policy_.failureWindowMs, failed);
    if (failed || limited.status != 0) return limited;
    limited = Limited(AccountKey(key), policy_.accountFailures, policy_.failureWindowMs, failed);
    if (failed || limited.status != 0) return limited;

    const auto account = storage_.FindAccountByName(key);
    if (!account.ok() && account.status.code != StorageCode::NotFound) return StorageFailure(account.status);
    const bool known = account.ok() && password.size() <= kMaxPassword;
    // An unknown name costs a password check as well, so that a quick answer does not reveal that
    // it is unknown. The cut bounds the work for over-long input.
    if (!known) hasher_.VerifyNothing(password.substr(0, kMaxPassword));
    // `!known` is tested first, so Verify only runs with the hash of an account that was found.
    // Both cases give the same reply and count against the name and the address.
    if (!known || !hasher_.Verify(account.value.passwordHash, password)) {
        CountFailure(AccountKey(key));
        CountFailure(AddressKey(address));
        return Reply::Fail(Error::WrongCredentials, "wrong name or password");
    }
    // Only the name's failures are forgotten. Those of the address stay until they age out, so
    // signing in to one account does not renew the allowance for trying others.
    storage_.ClearAttempts(AccountKey(key));

    const std::int64_t now = clock_();
    const std::string code = Tokens::NewSecret();
    const StorageStatus stored = storage_.AddCode(Tokens::Hash(code), account.value.uid, now + policy_.codeLifetimeMs);
    if (!stored.ok()) return StorageFailure(stored);
    // Sign-ins are where old sessions, codes and attempts are swept, so no host needs a timer.
    storage_.Prune(now, now - std::max(policy_.failureWindowMs, policy_.creationWindowMs));
    return Reply::Ok({{"code", code}, {"expiresIn", policy_.codeLifetimeMs / 1000}});
}

Reply AccountApi::OpenSession(const nlohmann::json& body, std::string_view address) {
    const std::string code = Text(body, "code");
    if (code.empty()) return Reply::Fail(Error::BadRequest, "code is needed");
    bool failed = false;
    Reply limited = Limited(AddressKey(address), policy_.addressFailures, policy_.failureWindowMs, failed);
    if (failed || limited.status != 0) return limited;

    const std::int64_t now = clock_();
    StorageResult<std::string> taken;
    // Starting from NotFound sends text that cannot be a code down the same path as an unknown
    // one, without asking storage.
    taken.status.code = StorageCode::NotFound;
    if (Tokens::LooksLikeSecret(code)) taken = storage_.TakeCode(Tokens::Hash(code), now);
    if (taken.status.code == StorageCode::NotFound) {
        CountFailure(AddressKey(address));
        return Reply::Fail(Error::InvalidCode, "the authorisation code is unknown, used or expired");
    }
    if (!taken.ok()) return StorageFailure(taken.status);
    // The code is used up by now, so after a failure from here on the player has to request a new
    // one.
    const auto account = storage_.FindAccount(taken.value);
    if (!account.ok()) return StorageFailure(account.status);

    const std::string token = Tokens::NewSecret();
    const std::int64_t expires = now + policy_.sessionLifetimeMs;
    const StorageStatus stored = storage_.AddSession(Tokens::Hash(token), account.value.uid, expires);
    if (!stored.ok()) return StorageFailure(stored);
    return Reply::Ok({{"session", token},
                      {"uid", account.value.uid},
                      {"displayName", account.value.displayName},
                      {"expiresAt", expires}});
}

// Fills in `uid` and `expiresMs` on success and `failure` otherwise. The token's hash is kept for
// every well-formed token, because CloseSession finds the session by it.
AccountApi::Caller AccountApi::Authenticate(std::string_view authorization) {
    Caller caller;
    const std::string_view token = BearerToken(authorization);
    if (!Tokens::LooksLikeSecret(token)) {
        caller.failure = Reply::Fail(Error::Unauthenticated, "sign in first");
        return caller;
    }
    const std::string hash = Tokens::Hash(token);
    const std::int64_t now = clock_();
    caller.tokenHash = hash;
    if (const auto cached = sessions_.Find(hash, now)) {
        caller.uid = cached->uid;
        caller.expiresMs = cached->expiresMs;
        return caller;
    }
    const auto session = storage_.FindSession(hash, now);
    // Only sessions that were found are cached; an unknown token goes to storage each time.
    if (session.ok()) sessions_.Put(hash, session.value, now);
    // A storage fault is kept apart from an unknown session, so that an outage does not tell
    // players to sign in again.
    if (session.status.code == StorageCode::NotFound) {
        caller.failure = Reply::Fail(Error::Unauthenticated, "the session is unknown or expired");
    } else if (!session.ok()) {
        caller.failure = StorageFailure(session.status);
    } else {
        caller.uid = session.value.uid;
        caller.expiresMs = session.value.expiresMs;
    }
    return caller;
}

Reply AccountApi::DescribeSession(const Caller& caller) {
    // The display name is read anew from the account, while the expiry is the one Authenticate
    // found.
    const auto account = storage_.FindAccount(caller.uid);
    if (!account.ok()) return StorageFailure(account.status);
    return Reply::Ok({{"uid", caller.uid}, {"displayName", account.value.displayName}, {"expiresAt", caller.expiresMs}});
}

Reply AccountApi::CloseSession(const Caller& caller) {
    // Without this, Authenticate could go on accepting the token from the cache after its stored
    // session is gone. It comes first, so it takes effect even when the deletion fails.
    sessions_.Erase(caller.tokenHash);
    const StorageStatus deleted = storage_.DeleteSession(caller.tokenHash);
    if (!deleted.ok()) return StorageFailure(deleted);
    return Reply::NoContent();
}

}  // namespace server
