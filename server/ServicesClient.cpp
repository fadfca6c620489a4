/*
 * Turns typed calls into HTTP requests to the services host and its JSON replies back into typed
 * results. Requests all go through Send, which adds the session, performs the request and sorts
 * the outcome into an answer, a refusal or no answer. Typed methods build a path and a JSON body,
 * call Send, carry the outcome over with Convert and, where there is a value, read it from the
 * reply. OpenSession stores the token that later requests send, and CloseSession drops it once the
 * host has agreed.
 */
#include "server/ServicesClient.h"

#include <httplib.h>

#include <cstdlib>

namespace server {
namespace {

using Json = nlohmann::json;

/// Percent-encodes each segment of a path (keeping its '/'), so any valid id reaches the
/// host as it is.
std::string EncodePath(std::string_view path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // The byte must be unsigned before it is shifted: a plain char may be negative for
        // non-ASCII text and would index outside kHex. Byte 0xC3 gives 12 and 3, so "%C3". A '?',
        // '#' or '%' inside an id is encoded too and cannot cut the path short or be taken for an
        // escape.
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// Copies everything but the value, which stays default-made. A refusal's body holds an error and
// not a T, so callers fill the value themselves, in most cases only after checking ok().
template <class T>
ClientResult<T> Convert(const ClientResult<Json>& raw) {
    ClientResult<T> r;
    r.status = raw.status;
    r.error = raw.error;
    r.message = raw.message;
    r.retryAfterSeconds = raw.retryAfterSeconds;
    r.notSent = raw.notSent;
    return r;
}

/// A document of a reply; its fields are moved out of the reply.
platform::DocumentSnapshot SnapshotOf(Json& d) {
    platform::DocumentSnapshot snap;
    snap.ok = true;
    // A reply that leaves out "exists" counts as a document that is there. Missing or non-object
    // "fields" leave the snapshot's fields at their default.
    snap.exists = d.value("exists", true);
    snap.id = d.value("id", "");
    if (const auto it = d.find("fields"); it != d.end() && it->is_object()) snap.fields = std::move(*it);
    return snap;
}

}  // namespace

ServicesClient::ServicesClient(const std::string& baseUrl, ClientOptions options)
    : http_(std::make_unique<httplib::Client>(baseUrl)) {
    // httplib takes each time-out as seconds plus microseconds: 2500 ms becomes 2 and 500 * 1000 =
    // 500000.
    const auto ms = [](std::chrono::milliseconds d) {
        return std::make_pair(static_cast<time_t>(d.count() / 1000), static_cast<time_t>(d.count() % 1000 * 1000));
    };
    const auto [cs, cu] = ms(options.connectTimeout);
    const auto [rs, ru] = ms(options.readTimeout);
    http_->set_connection_timeout(cs, cu);
    http_->set_read_timeout(rs, ru);
    // Writing has no option of its own and shares the read time-out.
    http_->set_write_timeout(rs, ru);
    http_->set_keep_alive(true);
    // Requests are small, so they are sent at once and not held back to be joined with later data.
    http_->set_tcp_nodelay(true);
    // Replies are small JSON: compressing them costs the host more time than it saves here.
    http_->set_decompress(false);
    http_->enable_server_certificate_verification(options.verifyCertificate);
    if (!options.caFile.empty()) http_->set_ca_cert_path(options.caFile.c_str());
}

ServicesClient::~ServicesClient() = default;

// Any method other than GET, PUT and DELETE is sent as POST, and a GET ignores `body`. Transport
// failures and refusals come back in the result: `status` stays 0 for the first and is the host's
// own for the second.
ClientResult<Json> ServicesClient::Send(std::string_view method, const std::string& path, const std::string& body) {
    httplib::Headers headers;
    if (!session_.empty()) headers.emplace("Authorization", "Bearer " + session_);
    httplib::Result res = [&] {
        if (method == "GET") return http_->Get(path, headers);
        if (method == "PUT") return http_->Put(path, headers, body, "application/json");
        if (method == "DELETE") return http_->Delete(path, headers, body, "application/json");
        return http_->Post(path, headers, body, "application/json");
    }();
    ClientResult<Json> r;
    if (!res) {
        r.error = "unreachable";
        r.message = httplib::to_string(res.error());
        const httplib::Error e = res.error();
        // These errors happen before any of the request is written. Others, such as a read
        // time-out, leave `notSent` false, because the host may already have acted and a repeat
        // could do the work twice.
        r.notSent = e == httplib::Error::Connection || e == httplib::Error::ConnectionTimeout ||
                    e == httplib::Error::SSLConnection;
        return r;
    }
    r.status = res->status;
    // atoi gives 0 for text that is not a number, so the date form of this header reads as no wait
    // given.
    if (res->has_header("Retry-After")) r.retryAfterSeconds = std::atoi(res->get_header_value("Retry-After").c_str());
    // With exceptions off, a body that is not JSON yields a discarded value, turned into null
    // below. A success status can therefore come with a null value, as it also does for an empty
    // body such as that of a 204.
    if (!res->body.empty()) r.value = Json::parse(res->body, nullptr, false);
    if (r.value.is_discarded()) r.value = nullptr;
    if (r.status < 200 || r.status >= 300) {
        // Every status outside 200 to 299 gets an error code, "unknown" when the body has no
        // usable "error" object, such as a proxy's HTML page. The parsed body stays in `value` for
        // callers of Send.
        const Json* error = r.value.is_object() && r.value.contains("error") ? &r.value["error"] : nullptr;
        r.error = error && error->is_object() ? error->value("code", "unknown") : "unknown";
        r.message = error && error->is_object() ? error->value("message", "") : "";
    }
    return r;
}

ClientResult<api::AccountCreated> ServicesClient::CreateAccount(std::string_view name, std::string_view password,
                                                                std::string_view displayName) {
    Json body{{"name", name}, {"password", password}};
    // An empty display name is left out of the body, not sent as "".
    if (!displayName.empty()) body["displayName"] = displayName;
    const auto raw = Send("POST", api::kAccounts, body.dump());
    auto r = Convert<api::AccountCreated>(raw);
    if (r.ok()) r.value = api::AccountCreated::FromJson(raw.value);
    return r;
}

ClientResult<api::AuthCode> ServicesClient::RequestCode(std::string_view name, std::string_view password) {
    const auto raw = Send("POST", api::kAuthCode, Json{{"name", name}, {"password", password}}.dump());
    auto r = Convert<api::AuthCode>(raw);
    if (r.ok()) r.value = api::AuthCode::FromJson(raw.value);
    return r;
}

ClientResult<api::Session> ServicesClient::OpenSession(std::string_view code) {
    const auto raw = Send("POST", api::kAuthSession, Json{{"code", code}}.dump());
    auto r = Convert<api::Session>(raw);
    if (r.ok()) {
        r.value = api::Session::FromJson(raw.value);
        // The token is replaced only on success; a refused code leaves an earlier session in use.
        session_ = r.value.token;
    }
    return r;
}

ClientResult<api::Session> ServicesClient::DescribeSession() {
    const auto raw = Send("GET", api::kAuthSession);
    auto r = Convert<api::Session>(raw);
    if (r.ok()) r.value = api::Session::FromJson(raw.value);
    return r;
}

ClientResult<NoValue> ServicesClient::CloseSession() {
    auto r = Convert<NoValue>(Send("DELETE", api::kAuthSession));
    // When the request fails the token is kept, so closing can be tried again.
    if (r.ok()) session_.clear();
    return r;
}

ClientResult<platform::DocumentSnapshot> ServicesClient::Get(std::string_view path) {
    // Not const, because SnapshotOf moves the fields out of the reply.
    auto raw = Send("GET", api::kDocuments + EncodePath(path));
    auto r = Convert<platform::DocumentSnapshot>(raw);
    if (r.ok()) r.value = SnapshotOf(raw.value);
    // The outcome is repeated inside the snapshot, so code that is handed only the snapshot can
    // still tell a failure and its message.
    r.value.ok = r.ok();
    r.value.error = r.message;
    return r;
}

// Touches only `http_`, not `session_`, which the requesting thread may be reading at that moment.
void ServicesClient::Cancel() { http_->stop(); }

ClientResult<std::int64_t> ServicesClient::Set(std::string_view path, const nlohmann::json& fields) {
    const auto raw = Send("PUT", api::kDocuments + EncodePath(path), Json{{"fields", fields}}.dump());
    auto r = Convert<std::int64_t>(raw);
    // If the host accepts the write but its reply has no "updated", the result is still ok and the
    // value stays 0.
    if (r.ok() && raw.value.is_object() && raw.value.contains("updated")) {
        r.value = platform::DocumentDatabase::TimestampMs(raw.value["updated"]);
    }
    return r;
}

ClientResult<NoValue> ServicesClient::Delete(std::string_view path) {
    return Convert<NoValue>(Send("DELETE", api::kDocuments + EncodePath(path)));
}

ClientResult<platform::QueryResult> ServicesClient::Query(const platform::DocumentQuery& query) {
    httplib::Params params{{"orderBy", query.orderBy},
                           {"direction", query.descending ? "desc" : "asc"},
                           {"limit", std::to_string(query.limit)}};
    // Only the collection is encoded here; append_query_params encodes the parameters itself. A
    // descending query on "score" with limit 10 ends in orderBy=score, direction=desc and limit=10
    // after the '?'.
    const std::string path = httplib::append_query_params(api::kQuery + EncodePath(query.collection), params);
    auto raw = Send("GET", path);
    auto r = Convert<platform::QueryResult>(raw);
    r.value.ok = r.ok();
    r.value.error = r.message;
    // The object check comes first because indexing some other JSON kinds by key throws. On an
    // object, a missing "documents" reads as null, so the result is an empty list.
    if (r.ok() && raw.value.is_object() && raw.value["documents"].is_array()) {
        for (auto& d : raw.value["documents"]) r.value.documents.push_back(SnapshotOf(d));
    }
    return r;
}

ClientResult<NoValue> ServicesClient::AddEvent(std::string_view name, const nlohmann::json& params) {
    return Convert<NoValue>(Send("POST", api::kEvents, Json{{"name", name}, {"params", params}}.dump()));
}

ClientResult<NoValue> ServicesClient::RegisterPush(std::string_view token, std::string_view platform) {
    return Convert<NoValue>(Send("PUT", api::kPush, Json{{"token", token}, {"platform", platform}}.dump()));
}

ClientResult<NoValue> ServicesClient::UnregisterPush(std::string_view token) {
    // With no token the body is an empty object, so the host sees that none was named and not a
    // blank one.
    const Json body = token.empty() ? Json::object() : Json{{"token", token}};
    return Convert<NoValue>(Send("DELETE", api::kPush, body.dump()));
}

// The card is returned as the host's JSON, so Send's result needs no conversion.
ClientResult<Json> ServicesClient::RewardedAd(std::string_view app, std::string_view unit) {
    const httplib::Params params{{"app", std::string(app)}, {"unit", std::string(unit)}};
    return Send("GET", httplib::append_query_params(api::kAdsRewarded, params));
}

ClientResult<NoValue> ServicesClient::AdRewarded(std::string_view id, std::string_view app, std::string_view unit) {
    return Convert<NoValue>(Send("POST", api::kAdsRewarded, Json{{"id", id}, {"app", app}, {"unit", unit}}.dump()));
}

ClientResult<api::Health> ServicesClient::Health() {
    const auto raw = Send("GET", api::kHealth);
    auto r = Convert<api::Health>(raw);
    // Unlike the other calls, this reads the body whatever the status, so a host that answers with
    // a failure can still describe its state. Callers need to check ok() as well as the value.
    r.value = api::Health::FromJson(raw.value);
    return r;
}

}  // namespace server
