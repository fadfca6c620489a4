#pragma once
// The game's one connection to the services host: a worker thread with one blocking
// server::ServicesClient, which does every request in the order it was asked for, so a sign-in
// asked before a read is done before it. Each request is bounded by the client's time-outs; a
// request that failed on the way (no connection, a host that is restarting) is tried again
// after a pause that doubles each time, but only when sending it twice can do no harm (reads,
// replaces and deletes, or anything that never reached the host). Completions are queued and
// run on the frame thread with the document database's (RunCompletions), so they may touch
// game state. Without a remote address the worker first starts the embedded host for the
// data folder. The document database the game uses is this connection; requests that need a
// session fail with kNotSignedIn, without being sent, until one is open. Analytics events
// made before then, and events and unwatched writes (the progress log) that the host did not
// take because it could not be reached, wait in the Outbox beside the save and go out once
// the host answers again under the same account. Failure lines (never secrets or document
// contents) go to the log sink, from the worker thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "online/ServicesUrl.h"
#include "platform/DocumentDatabase.h"
#include "platform/StopSignal.h"
#include "server/ServicesClient.h"

namespace online {

class EmbeddedHost;
class Outbox;

struct ConnectionOptions {
    ServicesUrl url = ServicesUrl::Embedded();
    /// The embedded host's folder (its database lives there).
    std::filesystem::path dataDir;
    /// The game's version, the least the embedded host asks.
    std::string version;
    /// Time-outs of one try.
    server::ClientOptions client;
    /// Tries of a request that failed on the way, the first included.
    int attempts = 3;
    /// The pause before the second try; it doubles before each further one.
    std::chrono::milliseconds backoff{250};
    /// How often what waits in the outbox is tried again while nothing else is asked.
    std::chrono::milliseconds outboxRetry{30000};
    using LogSink = std::function<void(std::string_view)>;
    /// Failure lines (worker thread); empty: stderr.
    LogSink log;
    /// The embedded host's request lines (its threads).
    LogSink hostLog;
};

class HostConnection : public platform::DocumentDatabase {
public:
    template <class T>
    using Done = std::function<void(const server::ClientResult<T>&)>;

    /// Error code of a request that needs a session while none is open (never sent).
    static constexpr const char* kNotSignedIn = "not_signed_in";
    /// Longest the connection waits at the end for requests still queued (events, a last
    /// progress line) before it lets them go.
    static constexpr std::chrono::milliseconds kDrainTime{2000};

    explicit HostConnection(ConnectionOptions options);
    /// Sends what is queued (at most kDrainTime, without further tries), then stops; the
    /// embedded host stops after the connection to it has closed.
    ~HostConnection() override;
    HostConnection(const HostConnection&) = delete;
    HostConnection& operator=(const HostConnection&) = delete;

    const ServicesUrl& url() const { return options_.url; }
    bool embedded() const { return options_.url.embedded(); }

    // --- the document database ----------------------------------------------------------
    void Get(std::string path, ReadDone done) override;
    void Set(std::string path, nlohmann::json fields, WriteDone done = {}) override;
    void Delete(std::string path, WriteDone done = {}) override;
    void Query(platform::DocumentQuery query, QueryDone done) override;
    /// Blocks until every request asked so far has finished and its completion is queued.
    void WaitIdle() override;
    /// A read that also tells how it failed (status and error code), for checks that must
    /// tell a missing document from a host that did not answer.
    void Read(std::string path, Done<platform::DocumentSnapshot> done);

    // --- the services ---------------------------------------------------------------------
    /// The dependency check: the host answers its health request.
    void CheckHealth(Done<server::api::Health> done);
    void CreateAccount(std::string name, std::string password, std::string displayName,
                       Done<server::api::AccountCreated> done);
    /// The platform step: a name and password for a one-time authorisation code.
    void RequestCode(std::string name, std::string password, Done<server::api::AuthCode> done);
    /// The authentication step: the code for a session, used by every request after it.
    void OpenSession(std::string code, Done<server::api::Session> done);
    /// Takes up a remembered session: the host describes it (uid, display name) or refuses
    /// it, and then it is dropped again.
    void ResumeSession(std::string token, Done<server::api::Session> done);
    /// Ends the session on the host and here.
    void CloseSession(Done<server::NoValue> done);
    void RegisterPush(std::string token, Done<server::NoValue> done);
    /// A rewarded advertisement card for the advertising identifiers `app` and `unit`.
    void RewardedAd(std::string app, std::string unit, Done<nlohmann::json> done);
    /// Tells the host that card `id` was watched to its end.
    void AdRewarded(std::string id, std::string app, std::string unit, Done<server::NoValue> done = {});
    /// An analytics event; never waits, failures are logged.
    void AddEvent(std::string name, nlohmann::json params);
    /// Gives the embedded host's account `uid` a new password (the way back into the
    /// machine's own account); `done` gets the account's name, "" when it failed or the host
    /// is a remote one.
    void ResetEmbeddedPassword(std::string uid, std::string password, std::function<void(const std::string&)> done);
    /// Runs `work` on the worker after everything asked before, then `done` on the frame
    /// thread. `work` gets the client (with the session, when one is open).
    void Run(std::function<void(server::ServicesClient&)> work, std::function<void()> done = {});
    /// Events and writes waiting in the outbox (a count taken on the worker, for the dump and tests).
    std::size_t Waiting() const { return waiting_; }

private:
    template <class T, class Call>
    void Request(bool idempotent, bool needsSession, Call call, Done<T> done);
    template <class T, class Call>
    server::ClientResult<T> Attempt(bool idempotent, bool needsSession, Call& call);
    void Post(std::function<void()> job);
    void Work();
    void Connect();
    /// Sends what waits in the outbox for the open session, in order, until the host
    /// fails to answer again.
    void SendHeld();
    /// Publishes the outbox's size and logs its problems.
    void NoteOutbox();
    /// Keeps an event or an unwatched write that failed on the way.
    template <class T>
    bool Keep(const server::ClientResult<T>& r, const std::function<void(Outbox&)>& hold);
    void Log(std::string_view line) const;

    ConnectionOptions options_;
    // Worker thread only (the client also under clientMutex_, for Cancel at the end).
    std::unique_ptr<EmbeddedHost> host_;
    std::unique_ptr<server::ServicesClient> client_;
    std::string unavailable_;  ///< why there is no host to talk to
    std::string uid_;          ///< the account of the open session
    std::unique_ptr<Outbox> outbox_;
    std::atomic<std::size_t> waiting_{0};
    bool answered_ = false;  ///< a request of the current job reached a host in working order

    std::mutex clientMutex_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = true;  ///< until Connect has run
    bool stop_ = false;
    std::atomic<bool> draining_{false};
    platform::StopSignal stopSignal_;
    std::thread thread_;
};

}  // namespace online
