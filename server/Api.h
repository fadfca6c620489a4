#pragma once
// The services host's HTTP API as both sides see it: the paths, the error codes with their
// HTTP statuses, and the replies that the host sends and ServicesClient reads. docs/services.md
// describes every endpoint with its request and reply.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace server::api {

// Paths. Document and query paths follow their prefix ("/v1/documents/cloud/<uid>").
inline constexpr const char* kAccounts = "/v1/accounts";
inline constexpr const char* kAuthCode = "/v1/auth/code";        ///< platform step: name, password -> code
inline constexpr const char* kAuthSession = "/v1/auth/session";  ///< authentication step: code -> session
inline constexpr const char* kDocuments = "/v1/documents/";
inline constexpr const char* kQuery = "/v1/query/";
inline constexpr const char* kEvents = "/v1/events";
inline constexpr const char* kPush = "/v1/push";
inline constexpr const char* kAdsRewarded = "/v1/ads/rewarded";  ///< GET ?app=&unit= a card; POST: watched to the end
inline constexpr const char* kHealth = "/v1/health";
inline constexpr const char* kMetrics = "/metrics";

/// Every error the host answers with; the body is {"error": {"code": ..., "message": ...}}.
enum class Error {
    BadRequest,        ///< 400 bad_request: the body or a parameter is malformed
    BadPath,           ///< 400 bad_path: not a valid document or collection path
    BadDocument,       ///< 400 bad_document: a value or field name a document may not hold
    BadQuery,          ///< 400 bad_query: order field or limit out of range
    Unauthenticated,   ///< 401 unauthenticated: no session, or an unknown or expired one
    WrongCredentials,  ///< 401 wrong_credentials: unknown name or wrong password (never which)
    InvalidCode,       ///< 401 invalid_code: unknown, used or expired authorisation code
    Forbidden,         ///< 403 forbidden: the access rules do not allow it
    NotFound,          ///< 404 not_found: no such endpoint
    NameTaken,         ///< 409 name_taken: an account of that name exists
    TooLarge,          ///< 413 too_large: body or document over the size limit
    TooManyAttempts,   ///< 429 too_many_attempts: wait Retry-After seconds
    Internal,          ///< 500 internal: the storage failed (details only in the host's log)
    Unavailable,       ///< 503 unavailable: the storage does not answer (health)
};

/// HTTP status of an error.
int StatusOf(Error error);
/// Wire code of an error ("wrong_credentials").
std::string_view CodeOf(Error error);
/// The error body.
nlohmann::json ErrorBody(Error error, std::string_view message);

/// Reply of POST /v1/accounts.
struct AccountCreated {
    std::string uid, name, displayName;
    static AccountCreated FromJson(const nlohmann::json& body);
};

/// Reply of POST /v1/auth/code: the one-time authorisation code of the platform step.
struct AuthCode {
    std::string code;
    int expiresInSeconds = 0;
    static AuthCode FromJson(const nlohmann::json& body);
};

/// Reply of POST and GET /v1/auth/session.
struct Session {
    std::string token;  ///< empty in GET replies: a session is never sent back
    std::string uid, displayName;
    std::int64_t expiresAtMs = 0;  ///< milliseconds since 1970 UTC
    static Session FromJson(const nlohmann::json& body);
};

/// Reply of GET /v1/health.
struct Health {
    std::string status;   ///< "ok" or "unavailable"
    std::string storage;  ///< "sqlite" or "postgresql"
    static Health FromJson(const nlohmann::json& body);
};

}  // namespace server::api
