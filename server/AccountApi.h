#pragma once
// Accounts and sign-in on the host. The platform step (RequestCode) checks a name and
// password and hands out a one-time authorisation code that lives two minutes; the
// authentication step (OpenSession) exchanges the code, once, for a session token, the
// display name and the user id. Every other request names its session in an
// "Authorization: Bearer <token>" header, which Authenticate turns into a user id.
// Failures are counted per account and per address; past the limits the host refuses with
// 429 before it looks at the password. Passwords, codes and tokens are never logged or
// stored in the clear.
#include <string>
#include <string_view>

#include "server/AccountPolicy.h"
#include "server/Clock.h"
#include "server/Reply.h"
#include "server/SessionCache.h"

namespace server {

class PasswordHasher;
class Storage;
struct StorageStatus;

class AccountApi {
public:
    /// Name rules: 3 to 32 of A-Z a-z 0-9 _ . -, unique regardless of case.
    static constexpr std::size_t kMinName = 3, kMaxName = 32;
    /// Passwords: 8 to 256 bytes.
    static constexpr std::size_t kMinPassword = 8, kMaxPassword = 256;
    /// Display names: 1 to 64 bytes of text without control characters.
    static constexpr std::size_t kMaxDisplayName = 64;

    AccountApi(Storage& storage, PasswordHasher& hasher, Clock clock, AccountPolicy policy);

    /// POST /v1/accounts {name, password, displayName?} -> 201 {uid, name, displayName}.
    Reply CreateAccount(const nlohmann::json& body, std::string_view address);
    /// POST /v1/auth/code {name, password} -> 200 {code, expiresIn}.
    Reply RequestCode(const nlohmann::json& body, std::string_view address);
    /// POST /v1/auth/session {code} -> 200 {session, uid, displayName, expiresAt}.
    Reply OpenSession(const nlohmann::json& body, std::string_view address);
    /// The caller of a request: the user id, or empty with the refusal in `failure`.
    struct Caller {
        std::string uid;
        std::int64_t expiresMs = 0;
        std::string tokenHash;
        Reply failure;
    };
    /// GET /v1/auth/session -> 200 {uid, displayName, expiresAt}.
    Reply DescribeSession(const Caller& caller);
    /// DELETE /v1/auth/session -> 204.
    Reply CloseSession(const Caller& caller);
    /// Reads "Bearer <token>" and finds its live session.
    Caller Authenticate(std::string_view authorization);

    /// The name's case-folded key, or "" when `name` breaks the name rules.
    static std::string NameKey(std::string_view name);
    /// What is wrong with a new password, or "".
    static std::string PasswordProblem(std::string_view password);
    static bool ValidDisplayName(std::string_view name);

private:
    /// 429 when `key` has `limit` failures inside the window ending now, otherwise status 0.
    Reply Limited(const std::string& key, int limit, std::int64_t windowMs, bool& failed);
    void CountFailure(const std::string& key);
    Reply StorageFailure(const StorageStatus& status);

    Storage& storage_;
    PasswordHasher& hasher_;
    Clock clock_;
    AccountPolicy policy_;
    SessionCache sessions_;
};

}  // namespace server
