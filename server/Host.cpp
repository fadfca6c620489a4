/*
 * Runs the HTTP server and connects its routes to the account, document, player data and ad code.
 * Start builds a plain or TLS server, registers routes and hooks, binds the port and leaves the
 * accept loop to a thread; Stop ends that loop and joins the thread. Apart from metrics, a matched
 * request goes through a wrapper, Open or Session, which times it, gets a Reply from the route's
 * lambda, records it with Finish and sends it with Write. Session authenticates the caller first.
 * Requests that httplib refuses itself, and exceptions from handlers, end in the hooks, which call
 * Finish too.
 */
#include "server/Host.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include "server/AccountApi.h"
#include "server/DocumentApi.h"
#include "server/JsonBody.h"
#include "server/Metrics.h"
#include "server/PasswordHasher.h"
#include "server/AdApi.h"
#include "server/PlayerDataApi.h"
#include "server/Storage.h"

namespace server {
namespace {

using api::Error;
using Caller = AccountApi::Caller;

/// Log text of something a caller sent: control characters become '?' and it is cut short,
/// so no request can forge or flood log lines.
std::string Clean(std::string_view text, std::size_t max = 200) {
    std::string out;
    for (const char c : text.substr(0, max)) {
        const auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    // The dots come on top of the limit: with max 16, a longer text is logged as 16 characters
    // plus "...".
    if (text.size() > max) out += "...";
    return out;
}

std::string UtcNow() {
    using namespace std::chrono;
    // Seconds and milliseconds come from this one reading; two readings could fall on either side
    // of a second and give a time that never was.
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    // gmtime_r fills the local tm. Request threads log at the same time, and gmtime would have
    // them share one static buffer.
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return text;
}

void Write(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    if (reply.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    // HTTP requires a 401 to name the authentication scheme it expects.
    if (reply.status == 401) res.set_header("WWW-Authenticate", "Bearer");
    // Ready-made text takes precedence over body, which is dumped only when there is no text. A
    // 204 without text gets no content at all.
    if (!reply.text.empty()) {
        res.set_content(reply.text, "application/json");
    } else if (reply.status != 204) {
        res.set_content(reply.body.dump(), "application/json");
    }
}

using Steady = std::chrono::steady_clock;

/// An error body for what httplib answered by itself (no route, body too large, bad request).
Error ErrorOfStatus(int status) {
    switch (status) {
        case 400: return Error::BadRequest;
        case 404: return Error::NotFound;
        case 413: return Error::TooLarge;
        default: return Error::Internal;
    }
}

}  // namespace

// Members are initialised in the order declared, and that order matters: config takes over the
// constructor argument and the others read from it, and hasher must exist before accounts receives
// it. The API objects are built on the Storage that Host owns; Host declares storage_ before
// impl_, so storage is destroyed after them.
struct Host::Impl {
    HostConfig config;
    std::unique_ptr<httplib::Server> http;
    std::atomic<bool> listenEnded{false};
    PasswordHasher hasher;
    AccountApi accounts;
    DocumentApi documents;
    PlayerDataApi playerData;
    AdApi ads;
    Metrics metrics;

    Impl(HostConfig c, Storage& storage)
        : config(std::move(c)),
          hasher(config.parallelHashes),
          accounts(storage, hasher, config.clock, config.accounts),
          documents(storage, config.clock),
          playerData(storage, config.clock),
          ads(storage, config.clock) {}

    using Body = std::function<Reply(const httplib::Request&)>;
    using SignedIn = std::function<Reply(const httplib::Request&, const AccountApi::Caller& caller)>;

    /// Counts a finished request and writes its log line.
    void Finish(std::string_view route, const httplib::Request& req, int status, Steady::time_point start,
                std::string_view uid, std::string_view internal) {
        const double seconds = std::chrono::duration<double>(Steady::now() - start).count();
        metrics.Record(route, status, seconds);
        char timing[32];
        // Metrics take seconds, the log milliseconds: 0.00234 s is logged as "2.34ms".
        std::snprintf(timing, sizeof timing, "%.2fms", seconds * 1000);
        std::string line = UtcNow() + " " + Clean(req.remote_addr, 64) + " " + Clean(req.method, 16) + " " +
                           Clean(req.path) + " " + std::to_string(status) + " " + timing +
                           " uid=" + (uid.empty() ? std::string("-") : std::string(uid));
        // Write does not look at the internal reason, so this line is where it comes out. It is
        // cleaned like caller text, so a line break in it cannot split the log line.
        if (!internal.empty()) line += " reason=" + Clean(internal, 300);
        config.log(line);
    }

    /// A handler that names its route for the log and metrics.
    httplib::Server::Handler Open(std::string route, Body body) {
        // httplib keeps the handler long after this call returns, so route and body are moved into
        // it. Capturing this is sound because the server holding the handler belongs to the same
        // Impl.
        return [this, route = std::move(route), body = std::move(body)](const httplib::Request& req,
                                                                        httplib::Response& res) {
            const auto start = Steady::now();
            const Reply reply = body(req);
            // Recorded before the reply is written, so the time covers the work of the body but
            // not the sending. The empty user id is logged as "-".
            Finish(route, req, reply.status, start, {}, reply.internal);
            Write(reply, res);
        };
    }
    /// A handler that first needs a live session.
    httplib::Server::Handler Session(std::string route, SignedIn body) {
        return [this, route = std::move(route), body = std::move(body)](const httplib::Request& req,
                                                                        httplib::Response& res) {
            const auto start = Steady::now();
            AccountApi::Caller caller = accounts.Authenticate(req.get_header_value("Authorization"));
            // An empty uid means that authentication failed and caller.failure holds the reply to
            // send; body runs only with a known user.
            const Reply reply = caller.uid.empty() ? caller.failure : body(req, caller);
            Finish(route, req, reply.status, start, caller.uid, reply.internal);
            Write(reply, res);
        };
    }

    // An empty body counts as {}, so the API called can judge the missing fields itself. Nothing
    // is returned when JsonBody refuses the text, be it malformed or nested too deep.
    static std::optional<nlohmann::json> JsonOf(const httplib::Request& req) {
        if (req.body.empty()) return nlohmann::json::object();
        return JsonBody::Parse(req.body);
    }
    static Reply NotJson() { return Reply::Fail(Error::BadRequest, "the body is not JSON"); }

    void Routes(Storage& storage) {
        httplib::Server& s = *http;
        s.Post(api::kAccounts, Open("accounts.create", [this](const httplib::Request& req) {
                   const auto body = JsonOf(req);
                   return body ? accounts.CreateAccount(*body, req.remote_addr) : NotJson();
               }));
        s.Post(api::kAuthCode, Open("auth.code", [this](const httplib::Request& req) {
                   const auto body = JsonOf(req);
                   return body ? accounts.RequestCode(*body, req.remote_addr) : NotJson();
               }));
        s.Post(api::kAuthSession, Open("auth.session", [this](const httplib::Request& req) {
                   const auto body = JsonOf(req);
                   return body ? accounts.OpenSession(*body, req.remote_addr) : NotJson();
               }));
        s.Get(api::kAuthSession, Session("auth.describe", [this](const httplib::Request&, const Caller& caller) {
                  return accounts.DescribeSession(caller);
              }));
        s.Delete(api::kAuthSession, Session("auth.close", [this](const httplib::Request&, const Caller& caller) {
                     return accounts.CloseSession(caller);
                 }));

        // httplib matches the pattern as a regular expression against the whole path. The group
        // takes the rest of the path, slashes included, and reaches the lambdas as matches[1]; it
        // needs at least one character, so the bare prefix does not match.
        const std::string documentsPattern = std::string(api::kDocuments) + "(.+)";
        s.Get(documentsPattern, Session("documents.get", [this](const httplib::Request& req, const Caller& caller) {
                  return documents.Get(caller.uid, req.matches[1].str());
              }));
        s.Put(documentsPattern, Session("documents.put", [this](const httplib::Request& req, const Caller& caller) {
                  const auto body = JsonOf(req);
                  return body ? documents.Put(caller.uid, req.matches[1].str(), *body) : NotJson();
              }));
        s.Delete(documentsPattern, Session("documents.delete", [this](const httplib::Request& req, const Caller& caller) {
                     return documents.Delete(caller.uid, req.matches[1].str());
                 }));
        s.Get(std::string(api::kQuery) + "(.+)",
              Session("documents.query", [this](const httplib::Request& req, const Caller& caller) {
                  // A parameter missing from the URL arrives as an empty string, which Query
                  // accepts for direction and limit as "not given".
                  return documents.Query(caller.uid, req.matches[1].str(), req.get_param_value("orderBy"),
                                         req.get_param_value("direction"), req.get_param_value("limit"));
              }));

        s.Post(api::kEvents, Session("events.add", [this](const httplib::Request& req, const Caller& caller) {
                   const auto body = JsonOf(req);
                   return body ? playerData.AddEvent(caller.uid, *body) : NotJson();
               }));
        s.Put(api::kPush, Session("push.register", [this](const httplib::Request& req, const Caller& caller) {
                  const auto body = JsonOf(req);
                  return body ? playerData.RegisterPush(caller.uid, *body) : NotJson();
              }));
        s.Delete(api::kPush, Session("push.unregister", [this](const httplib::Request& req, const Caller& caller) {
                     const auto body = JsonOf(req);
                     return body ? playerData.UnregisterPush(caller.uid, *body) : NotJson();
                 }));

        s.Get(api::kAdsRewarded, Session("ads.serve", [this](const httplib::Request& req, const Caller& caller) {
                  return ads.Serve(caller.uid, req.get_param_value("app"), req.get_param_value("unit"));
              }));
        s.Post(api::kAdsRewarded, Session("ads.rewarded", [this](const httplib::Request& req, const Caller& caller) {
                   const auto body = JsonOf(req);
                   return body ? ads.Rewarded(caller.uid, *body) : NotJson();
               }));

        // A failed ping answers 503 with "unavailable"; the error text itself is set as the
        // internal reason, for the log.
        s.Get(api::kHealth, Open("health", [&storage](const httplib::Request&) {
                  const StorageStatus ping = storage.Ping();
                  Reply r = Reply::Ok({{"status", ping.ok() ? "ok" : "unavailable"}, {"storage", storage.Kind()}},
                                      ping.ok() ? 200 : 503);
                  r.internal = ping.error;
                  return r;
              }));
        // Registered without Open because the answer is plain text and not a Reply, so it must
        // call Finish itself. That happens after rendering, so a request for metrics is counted
        // only from the next rendering on.
        s.Get(api::kMetrics, [this, &storage](const httplib::Request& req, httplib::Response& res) {
            const auto start = Steady::now();
            res.set_content(metrics.Render(storage.Kind()), "text/plain; version=0.0.4");
            Finish("metrics", req, 200, start, {}, {});
        });
    }

    void Hooks() {
        httplib::Server& s = *http;
        // Only what httplib refused by itself (no such route, a body over the limit, a
        // malformed request) reaches here without a body: the handlers always send one.
        s.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty()) return;
            const Error error = ErrorOfStatus(res.status);
            // No start time is known here, so the logged duration is close to zero. The fixed
            // names "unmatched" and "refused" keep the set of routes the same, whatever paths
            // callers try.
            Finish(error == Error::NotFound ? "unmatched" : "refused", req, res.status, Steady::now(), {}, {});
            res.set_content(api::ErrorBody(error, res.status == 413 ? "the body is too large" : "no such request").dump(),
                            "application/json");
        });
        // The body set here matters beyond the answer: httplib runs the error handler for a 500 as
        // well, and that handler returns early when it finds a body, so the request is recorded
        // once.
        s.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
            Finish("exception", req, 500, Steady::now(), {}, "exception in a handler");
            res.status = 500;
            res.set_content(api::ErrorBody(Error::Internal, "the services host could not complete the request").dump(),
                            "application/json");
        });
    }
};

Host::Host(HostConfig config, std::unique_ptr<Storage> storage) : storage_(std::move(storage)) {
    // Both defaults must be in place before Impl is built: its constructor hands the clock to the
    // API objects, and Finish calls log without testing it.
    if (!config.clock) config.clock = SystemNowMs;
    if (!config.log) config.log = StderrLog();
    impl_ = std::make_unique<Impl>(std::move(config), *storage_);
}

// Without the join in Stop, destroying a running thread_ would terminate the process.
Host::~Host() { Stop(); }

bool Host::Start(std::string& error) {
    const HostConfig& c = impl_->config;
    // Either file alone selects TLS, so a half-filled configuration fails here and is not served
    // as plain HTTP.
    if (!c.tlsCertFile.empty() || !c.tlsKeyFile.empty()) {
        auto tls = std::make_unique<httplib::SSLServer>(c.tlsCertFile.c_str(), c.tlsKeyFile.c_str());
        if (!tls->is_valid()) {
            error = "cannot use the TLS certificate and key";
            return false;
        }
        impl_->http = std::move(tls);
    } else {
        impl_->http = std::make_unique<httplib::Server>();
    }
    httplib::Server& s = *impl_->http;
    // httplib owns and deletes the queue it asks for.
    const int threads = std::max(1, c.threads);
    // Captured by value because httplib calls this on the listening thread, possibly after Start
    // has returned. A configured count of 0 or less has become 1.
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_payload_max_length(c.maxBodyBytes);
    s.set_tcp_nodelay(true);
    // An open connection holds one thread of the pool, so these bounds, in seconds, decide when it
    // comes back: after 5 without a new request, or after 10 in a stalled read or write.
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(5);
    s.set_read_timeout(10);
    s.set_write_timeout(10);
    // Registered before the loop runs, as request threads read the handler tables without a lock.
    impl_->Routes(*storage_);
    impl_->Hooks();

    // Both ways of binding end in the same test: a free port is returned as its number or -1, and
    // a fixed port is turned into the same form. If 8080 is taken, port_ becomes -1 and is reset
    // to 0 below.
    port_ = c.port == 0 ? s.bind_to_any_port(c.address) : (s.bind_to_port(c.address, c.port) ? c.port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + c.address + ":" + std::to_string(c.port);
        port_ = 0;
        return false;
    }
    Impl& impl = *impl_;
    // The reference stays valid because impl_ lives until Stop has joined this thread. listenEnded
    // releases the wait below if the loop returns before it was seen running.
    thread_ = std::thread([&impl] {
        impl.http->listen_after_bind();
        impl.listenEnded = true;
    });
    // A stop asked before the accept loop runs would go unseen and the loop would never end
    // (a game closed at once after its host started), so the host has started once it listens.
    while (!s.is_running() && !impl.listenEnded) std::this_thread::sleep_for(std::chrono::microseconds(100));
    return true;
}

// May be called repeatedly, and before Start: http is null until Start has made a server, and a
// joined thread is no longer joinable. The stop comes first, since the join waits for the loop to
// end.
void Host::Stop() {
    if (impl_ && impl_->http) impl_->http->stop();
    if (thread_.joinable()) thread_.join();
}

std::string Host::url() const {
    const HostConfig& c = impl_->config;
    const bool tls = !c.tlsCertFile.empty();
    const bool v6 = c.address.find(':') != std::string::npos;
    return std::string(tls ? "https://" : "http://") + (v6 ? "[" + c.address + "]" : c.address) + ":" +
           std::to_string(port_);
}

}  // namespace server
