#pragma once
// A blocking client of the services host, for the game's side (which runs it on a worker
// thread), the admin tools, tests and benchmarks. One client keeps one connection (kept
// alive between requests) and is used by one thread at a time. After OpenSession it sends
// the session with every request. Failures come back as a result with `ok()` false: the
// HTTP status and the host's error code, or status 0 and "unreachable" when no answer came.
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/DocumentDatabase.h"
#include "server/Api.h"

namespace httplib {
class Client;
}

namespace server {

struct ClientOptions {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds readTimeout{10000};
    /// For https: check the host's certificate (against caFile when given, else the system's).
    bool verifyCertificate = true;
    std::string caFile;
};

/// Outcome of one request.
template <class T>
struct ClientResult {
    int status = 0;       ///< HTTP status; 0 when no answer came
    std::string error;    ///< the host's error code ("wrong_credentials"), or "unreachable"
    std::string message;  ///< the host's words, or the transport's
    int retryAfterSeconds = 0;
    /// True when no connection could be made at all: the request never reached the host,
    /// so sending it again cannot do anything twice.
    bool notSent = false;
    T value{};
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct NoValue {};

class ServicesClient {
public:
    /// `baseUrl` is "http://HOST:PORT" or "https://HOST:PORT".
    explicit ServicesClient(const std::string& baseUrl, ClientOptions options = {});
    ~ServicesClient();
    ServicesClient(const ServicesClient&) = delete;
    ServicesClient& operator=(const ServicesClient&) = delete;

    /// The session sent with each request ("" for none).
    void SetSession(std::string token) { session_ = std::move(token); }
    const std::string& session() const { return session_; }

    ClientResult<api::AccountCreated> CreateAccount(std::string_view name, std::string_view password,
                                                    std::string_view displayName = {});
    /// The platform step: name and password for a one-time authorisation code.
    ClientResult<api::AuthCode> RequestCode(std::string_view name, std::string_view password);
    /// The authentication step: the code for a session, kept for later requests.
    ClientResult<api::Session> OpenSession(std::string_view code);
    ClientResult<api::Session> DescribeSession();
    ClientResult<NoValue> CloseSession();

    ClientResult<platform::DocumentSnapshot> Get(std::string_view path);
    /// Replaces the document; the value is the host's write time.
    ClientResult<std::int64_t> Set(std::string_view path, const nlohmann::json& fields);
    ClientResult<NoValue> Delete(std::string_view path);
    ClientResult<platform::QueryResult> Query(const platform::DocumentQuery& query);

    ClientResult<NoValue> AddEvent(std::string_view name, const nlohmann::json& params);
    ClientResult<NoValue> RegisterPush(std::string_view token, std::string_view platform);
    ClientResult<NoValue> UnregisterPush(std::string_view token = {});

    ClientResult<api::Health> Health();

    /// A rewarded advertisement card for the application and unit identifiers `app`, `unit`
    /// ({"id", "picture", "titleK", "titleE", "seconds"}); the host records the impression.
    ClientResult<nlohmann::json> RewardedAd(std::string_view app, std::string_view unit);
    /// Tells the host that card `id` was watched to its end.
    ClientResult<NoValue> AdRewarded(std::string_view id, std::string_view app, std::string_view unit);

    /// Ends the request in flight from another thread (it fails as unreachable) and makes
    /// the next one connect anew. For a worker that must stop without waiting out a time-out.
    void Cancel();

    /// Any request, for what the typed calls do not cover (tests of refusals).
    ClientResult<nlohmann::json> Send(std::string_view method, const std::string& path, const std::string& body = {});

private:
    std::unique_ptr<httplib::Client> http_;
    std::string session_;
};

}  // namespace server
