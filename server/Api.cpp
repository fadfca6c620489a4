/*
 * Holds the single table that ties each error to its HTTP status and wire code, and reads reply
 * bodies back into structs. The status, the code and the error body all come from that table, so
 * they cannot disagree. Reading is lenient: missing or mistyped fields become empty text or 0, so
 * callers must check the fields they depend on.
 */
#include "server/Api.h"

namespace server::api {
namespace {

struct Entry {
    int status;
    // Views a string literal, so CodeOf can return it after the Entry is gone.
    std::string_view code;
};

Entry Describe(Error error) {
    switch (error) {
        case Error::BadRequest: return {400, "bad_request"};
        case Error::BadPath: return {400, "bad_path"};
        case Error::BadDocument: return {400, "bad_document"};
        case Error::BadQuery: return {400, "bad_query"};
        case Error::Unauthenticated: return {401, "unauthenticated"};
        case Error::WrongCredentials: return {401, "wrong_credentials"};
        case Error::InvalidCode: return {401, "invalid_code"};
        case Error::Forbidden: return {403, "forbidden"};
        case Error::NotFound: return {404, "not_found"};
        case Error::NameTaken: return {409, "name_taken"};
        case Error::TooLarge: return {413, "too_large"};
        case Error::TooManyAttempts: return {429, "too_many_attempts"};
        case Error::Internal: return {500, "internal"};
        case Error::Unavailable: return {503, "unavailable"};
    }
    // Reached only by a value outside the enumeration. With no default case above, compilers can
    // warn when a new error has no entry.
    return {500, "internal"};
}

std::string Text(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only JSON integers count: 120 is read as 120, while 120.0 and "120" give 0.
std::int64_t Number(const nlohmann::json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

}  // namespace

int StatusOf(Error error) { return Describe(error).status; }

std::string_view CodeOf(Error error) { return Describe(error).code; }

nlohmann::json ErrorBody(Error error, std::string_view message) {
    return {{"error", {{"code", CodeOf(error)}, {"message", message}}}};
}

AccountCreated AccountCreated::FromJson(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    return {Text(body, "uid"), Text(body, "name"), Text(body, "displayName")};
}

AuthCode AuthCode::FromJson(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    return {Text(body, "code"), static_cast<int>(Number(body, "expiresIn"))};
}

Session Session::FromJson(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    // Values are matched to members by position. Three of them are strings, so reordering the
    // struct would swap token, uid and display name without a compile error.
    return {Text(body, "session"), Text(body, "uid"), Text(body, "displayName"), Number(body, "expiresAt")};
}

Health Health::FromJson(const nlohmann::json& body) {
    if (!body.is_object()) return {};
    return {Text(body, "status"), Text(body, "storage")};
}

}  // namespace server::api
