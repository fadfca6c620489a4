/*
 * Runs requests to the services host one after another on a single worker thread. Post queues a
 * job, Work takes it, Attempt makes the call with its retries, and the result goes to Complete
 * with the caller's completion. Events and writes that could not be delivered wait in the outbox
 * until SendHeld tries them again. `uid_`, `outbox_` and `host_` are used without a lock because
 * the worker alone touches them while it runs; `mutex_` guards the queue and its flags,
 * `clientMutex_` the making, cancelling and release of the client.
 */
#include "online/HostConnection.h"

#include <iostream>

#include "online/EmbeddedHost.h"
#include "online/Outbox.h"

namespace online {
namespace {

using server::ClientResult;
namespace api = server::api;

/// Whether a try that failed this way may be made again.
template <class T>
bool Transient(const ClientResult<T>& r, bool idempotent) {
    // Without a status the host may still have acted on the request, so one that must not happen
    // twice is repeated only if it was never sent. With a status, a 503 is retried for a read but
    // not for a rewarded ad, and a 404 is retried for neither.
    if (r.status == 0) return r.notSent || idempotent;
    return idempotent && (r.status == 500 || r.status == 502 || r.status == 503 || r.status == 504);
}

/// Whether what failed this way may still be taken later: the host did not answer, was in
/// trouble, or no longer knew the session. A plain refusal never turns into a yes.
template <class T>
bool Keepable(const ClientResult<T>& r) {
    // Wider than Transient: 401, 408 and 429 are not repeated at once but are worth keeping, while
    // a 400 or 403 is final. A missing session is excluded because no request was made at all.
    if (r.status == 0) return r.error != HostConnection::kNotSignedIn;
    return r.status == 401 || r.status == 408 || r.status == 429 || r.status >= 500;
}

template <class T>
std::string FailureText(const ClientResult<T>& r) {
    // Status 503 with error "busy" and message "later" gives "503 busy (later)"; without a status
    // the text starts with the error itself.
    std::string why = r.status ? std::to_string(r.status) + " " + r.error : r.error;
    if (!r.message.empty()) why += " (" + r.message + ")";
    return why;
}

}  // namespace

// The thread starts in the body, after the options are in place, because Connect reads them
// straight away.
HostConnection::HostConnection(ConnectionOptions options) : options_(std::move(options)) {
    thread_ = std::thread([this] { Work(); });
}

HostConnection::~HostConnection() {
    // Set before the wait, so that from here a failing request gets no further retry and Work no
    // longer sends held entries, leaving the drain time to the queued jobs.
    draining_ = true;
    {
        std::unique_lock lock(mutex_);
        idle_.wait_for(lock, kDrainTime, [this] { return jobs_.empty() && !busy_; });
        stop_ = true;
        // Jobs still queued after kDrainTime are dropped together with their completions, which
        // are then never called.
        jobs_.clear();
    }
    // Ends a backoff pause in Attempt, which would otherwise hold up the join.
    stopSignal_.Raise();
    {
        // The worker makes and releases `client_` under this mutex, so the client cannot disappear
        // between the test and Cancel.
        std::lock_guard lock(clientMutex_);
        if (client_) client_->Cancel();
    }
    wake_.notify_all();
    thread_.join();
    // The client has closed its connection, so the host stops at once.
    host_.reset();
}

void HostConnection::Log(std::string_view line) const {
    if (options_.log) options_.log(line);
    else std::cerr << line << "\n";
}

void HostConnection::Post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // Once stopping, a job is dropped silently, so a caller must not count on its completion.
        if (stop_) return;
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// Runs on the worker before the first job, so starting the embedded host does not hold up the
// constructor. If that start fails, `client_` stays null and Attempt answers "unreachable" with
// the stored reason.
void HostConnection::Connect() {
    std::string base = options_.url.base();
    // Made before the host is started, so events can be held even when there is no host. The
    // embedded host goes by a fixed name here, since its real address is known only after the
    // start.
    outbox_ = std::make_unique<Outbox>(options_.dataDir, options_.url.embedded() ? "embedded" : base);
    NoteOutbox();
    if (options_.url.embedded()) {
        std::string error;
        host_ = EmbeddedHost::Start(options_.dataDir, options_.version, options_.hostLog, error);
        if (!host_) {
            unavailable_ = "the game's own services host cannot start: " + error;
            Log("services: " + unavailable_);
            return;
        }
        base = host_->url();
    }
    std::lock_guard lock(clientMutex_);
    client_ = std::make_unique<server::ServicesClient>(base, options_.client);
}

void HostConnection::Work() {
    Connect();
    for (;;) {
        std::function<void()> job;
        // While something waits for the open session, it is tried again now and then even
        // when the game asks for nothing.
        const bool held = outbox_->HasFor(uid_);
        {
            std::unique_lock lock(mutex_);
            // Cleared under the lock and before the wait, so WaitIdle and the destructor see the
            // queue and the flag in one consistent state.
            busy_ = false;
            if (jobs_.empty()) idle_.notify_all();
            const auto ready = [this] { return stop_ || !jobs_.empty(); };
            bool woken = true;
            // A timeout gives `woken` false and leaves `job` empty, which the test after the job
            // takes as the signal to try the held entries. With nothing held the worker sleeps
            // until a job or the stop arrives.
            if (held) woken = wake_.wait_for(lock, options_.outboxRetry, ready);
            else wake_.wait(lock, ready);
            if (stop_) break;
            busy_ = true;
            if (woken) {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
        }
        // Reset for each round, so that only an answer during this job counts; Attempt sets it for
        // any status from 1 to 499, a 404 included.
        answered_ = false;
        if (job) job();
        // The host answers again: what waited goes first, before the next request.
        if ((!job || answered_) && !draining_ && outbox_->HasFor(uid_)) SendHeld();
    }
    // Released on the worker but under the mutex, because the destructor may be cancelling the
    // client at this moment.
    std::lock_guard lock(clientMutex_);
    client_.reset();
}

// Must not be called from a job: `busy_` stays true while a job runs, so the worker would wait for
// itself. Held entries do not count as work here.
void HostConnection::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

// Makes the call on the worker and blocks it for the pauses too, so later jobs wait behind a
// retry. `call` is taken by reference because it may be invoked several times and must not give
// away its captures.
template <class T, class Call>
ClientResult<T> HostConnection::Attempt(bool idempotent, bool needsSession, Call& call) {
    ClientResult<T> r;
    if (!client_) {
        r.error = "unreachable";
        r.message = unavailable_;
        return r;
    }
    // Answered locally with its own error, which Keepable and the log lines use to tell a missing
    // session from a host that did not answer.
    if (needsSession && client_->session().empty()) {
        r.error = kNotSignedIn;
        r.message = "no session is open";
        return r;
    }
    std::chrono::milliseconds pause = options_.backoff;
    // With a backoff of 200 ms and 4 attempts the pauses are 200, 400 and 800 ms; the fourth
    // result is returned without another pause.
    for (int attempt = 1;; ++attempt) {
        r = call(*client_);
        if (r.status != 0 && r.status < 500) answered_ = true;
        if (r.ok() || attempt >= options_.attempts || draining_ || !Transient(r, idempotent)) break;
        // True when the destructor raised the signal; the last failure is then returned as it is.
        if (stopSignal_.WaitFor(pause)) break;
        pause *= 2;
    }
    return r;
}

template <class T, class Call>
void HostConnection::Request(bool idempotent, bool needsSession, Call call, Done<T> done) {
    Post([this, idempotent, needsSession, call = std::move(call), done = std::move(done)]() mutable {
        ClientResult<T> r = Attempt<T>(idempotent, needsSession, call);
        // The completion owns the result, so the reference given to `done` is good for the length
        // of that call and must be copied to be kept.
        if (done) Complete([done = std::move(done), r = std::move(r)] { done(r); });
    });
}

void HostConnection::Read(std::string path, Done<platform::DocumentSnapshot> done) {
    Request<platform::DocumentSnapshot>(
        true, true, [path = std::move(path)](server::ServicesClient& c) { return c.Get(path); }, std::move(done));
}

void HostConnection::Get(std::string path, ReadDone done) {
    // Read always gets this wrapper, so a null `done` has to be tested inside it. The wrapper
    // folds status, error and message into the snapshot's `ok` and `error`.
    Read(std::move(path), [done = std::move(done)](const ClientResult<platform::DocumentSnapshot>& r) {
        if (!done) return;
        platform::DocumentSnapshot snap = r.value;
        snap.ok = r.ok();
        if (!r.ok()) snap.error = FailureText(r);
        done(snap);
    });
}

void HostConnection::Set(std::string path, nlohmann::json fields, WriteDone done) {
    Post([this, path = std::move(path), fields = std::move(fields), done = std::move(done)]() mutable {
        // A write held for this path is older than this one. Left in the outbox, it would be sent
        // later and put its old fields over the new ones.
        outbox_->Forget(path);
        // Captures by reference, which works because Attempt returns before the job ends; the
        // fields also stay intact for HoldWrite after a failure.
        auto call = [&](server::ServicesClient& c) { return c.Set(path, fields); };
        const ClientResult<std::int64_t> r = Attempt<std::int64_t>(true, true, call);
        platform::DocumentResult result{r.ok(), r.ok() ? std::string() : FailureText(r)};
        // A write nobody waits for is kept for later; one with a completion is its caller's
        // to handle. Only what was sent and refused is worth a line; a write without a
        // session is the development path's, and is simply not made.
        if (!r.ok() && !done && Keep(r, [&](Outbox& o) { o.HoldWrite(uid_, path, fields); }))
            Log("documents: set " + path + " not taken yet (" + result.error + "); kept to send again");
        else if (!r.ok() && r.error != kNotSignedIn) Log("documents: set " + path + " failed: " + result.error);
        NoteOutbox();
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void HostConnection::Delete(std::string path, WriteDone done) {
    Post([this, path = std::move(path), done = std::move(done)]() mutable {
        // A held write sent after the delete would bring the document back.
        outbox_->Forget(path);
        auto call = [&](server::ServicesClient& c) { return c.Delete(path); };
        const ClientResult<server::NoValue> r = Attempt<server::NoValue>(true, true, call);
        platform::DocumentResult result{r.ok(), r.ok() ? std::string() : FailureText(r)};
        if (!r.ok() && r.error != kNotSignedIn) Log("documents: delete " + path + " failed: " + result.error);
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void HostConnection::Query(platform::DocumentQuery query, QueryDone done) {
    Post([this, query = std::move(query), done = std::move(done)]() mutable {
        auto call = [&](server::ServicesClient& c) { return c.Query(query); };
        // Repeated like a read, since asking again changes nothing on the host.
        ClientResult<platform::QueryResult> r = Attempt<platform::QueryResult>(true, true, call);
        platform::QueryResult result = std::move(r.value);
        result.ok = r.ok();
        if (!r.ok()) result.error = FailureText(r);
        if (done) Complete([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

void HostConnection::RewardedAd(std::string app, std::string unit, Done<nlohmann::json> done) {
    // Each card served counts as an impression on the host: never sent twice.
    Request<nlohmann::json>(
        false, true,
        [app = std::move(app), unit = std::move(unit)](server::ServicesClient& c) { return c.RewardedAd(app, unit); },
        std::move(done));
}

void HostConnection::AdRewarded(std::string id, std::string app, std::string unit, Done<server::NoValue> done) {
    // Marked as not repeatable: if the answer is lost, the failure goes to the caller instead of a
    // second report of the same reward.
    Request<server::NoValue>(
        false, true,
        [id = std::move(id), app = std::move(app), unit = std::move(unit)](server::ServicesClient& c) {
            return c.AdRewarded(id, app, unit);
        },
        std::move(done));
}

void HostConnection::CheckHealth(Done<api::Health> done) {
    Request<api::Health>(
        true, false, [](server::ServicesClient& c) { return c.Health(); }, std::move(done));
}

void HostConnection::CreateAccount(std::string name, std::string password, std::string displayName,
                                   Done<api::AccountCreated> done) {
    // Needs no session, as none can exist yet, and is not repeated once sent, since the first
    // request may already have made the account.
    Request<api::AccountCreated>(
        false, false,
        [name = std::move(name), password = std::move(password), displayName = std::move(displayName)](
            server::ServicesClient& c) { return c.CreateAccount(name, password, displayName); },
        std::move(done));
}

void HostConnection::RequestCode(std::string name, std::string password, Done<api::AuthCode> done) {
    Request<api::AuthCode>(
        false, false,
        [name = std::move(name), password = std::move(password)](server::ServicesClient& c) {
            return c.RequestCode(name, password);
        },
        std::move(done));
}

void HostConnection::OpenSession(std::string code, Done<api::Session> done) {
    Post([this, code = std::move(code), done = std::move(done)]() mutable {
        auto call = [&](server::ServicesClient& c) { return c.OpenSession(code); };
        ClientResult<api::Session> r = Attempt<api::Session>(false, false, call);
        if (r.ok()) {
            // Set before SendHeld, which returns at once while `uid_` is empty. Held entries go
            // out before the completion and before jobs queued later.
            uid_ = r.value.uid;
            SendHeld();
        }
        if (done) Complete([done = std::move(done), r = std::move(r)] { done(r); });
    });
}

void HostConnection::ResumeSession(std::string token, Done<api::Session> done) {
    Post([this, token = std::move(token), done = std::move(done)]() mutable {
        ClientResult<api::Session> r;
        // DescribeSession asks about the session the client holds, so the token has to be in place
        // before the call.
        if (client_) client_->SetSession(token);
        auto call = [&](server::ServicesClient& c) { return c.DescribeSession(); };
        r = Attempt<api::Session>(true, false, call);
        if (r.ok()) {
            // The token that was resumed is put into the result, so the caller gets a complete
            // session whatever the answer held.
            r.value.token = token;
            uid_ = r.value.uid;
            SendHeld();
        } else {
            // Any failure ends here, an unreachable host included, so the caller has to resume
            // again or open a new session; until then, calls that need one fail as not signed in.
            uid_.clear();
            if (client_) client_->SetSession({});
        }
        if (done) Complete([done = std::move(done), r = std::move(r)] { done(r); });
    });
}

void HostConnection::CloseSession(Done<server::NoValue> done) {
    Post([this, done = std::move(done)]() mutable {
        auto call = [&](server::ServicesClient& c) { return c.CloseSession(); };
        ClientResult<server::NoValue> r = Attempt<server::NoValue>(true, true, call);
        // Whatever the host said, this game no longer uses the session.
        if (client_) client_->SetSession({});
        // Events logged from now on are held without an account, and a failed write is no longer
        // kept, because Keep requires a `uid_`.
        uid_.clear();
        if (done) Complete([done = std::move(done), r = std::move(r)] { done(r); });
    });
}

void HostConnection::RegisterPush(std::string token, Done<server::NoValue> done) {
    Request<server::NoValue>(
        true, true, [token = std::move(token)](server::ServicesClient& c) { return c.RegisterPush(token, "desktop"); },
        std::move(done));
}

// Holds an entry only for a known account and a failure that may pass. The return value tells the
// caller whether to log it as kept or as lost.
template <class T>
bool HostConnection::Keep(const ClientResult<T>& r, const std::function<void(Outbox&)>& hold) {
    if (uid_.empty() || !Keepable(r)) return false;
    hold(*outbox_);
    return true;
}

// Called after the outbox may have changed, to bring the `waiting_` count up to date and log a
// problem the outbox reports.
void HostConnection::NoteOutbox() {
    waiting_ = outbox_->size();
    if (std::string problem = outbox_->TakeProblem(); !problem.empty()) Log(problem);
}

// Takes this account's entries out of the outbox and puts back what could not be delivered. With
// A, B and C waiting, if A is accepted and B gets a 503, B and C go back in that order, C untried.
// If B gets a 400 instead, it is logged and dropped, and C is tried.
void HostConnection::SendHeld() {
    if (!client_ || uid_.empty() || client_->session().empty()) return;
    std::vector<Outbox::Entry> unsent;
    std::size_t sent = 0;
    // The entries have left the outbox at this point, so every path through the loop must send,
    // keep or log each one.
    for (Outbox::Entry& e : outbox_->TakeFor(uid_)) {
        // Once the host stops answering, the rest keep their order for the next time.
        if (!unsent.empty()) {
            unsent.push_back(std::move(e));
            continue;
        }
        bool ok = false, keep = false;
        std::string why;
        // An entry with an event name is an event; one without is a document write, which may be
        // repeated within Attempt, while an event may not.
        if (!e.event.empty()) {
            auto call = [&](server::ServicesClient& c) { return c.AddEvent(e.event, e.body); };
            const ClientResult<server::NoValue> r = Attempt<server::NoValue>(false, true, call);
            ok = r.ok(), keep = Keepable(r), why = FailureText(r);
        } else {
            auto call = [&](server::ServicesClient& c) { return c.Set(e.path, e.body); };
            const ClientResult<std::int64_t> r = Attempt<std::int64_t>(true, true, call);
            ok = r.ok(), keep = Keepable(r), why = FailureText(r);
        }
        if (ok) ++sent;
        else if (keep) unsent.push_back(std::move(e));
        else
            Log("services: the host refused what waited (" + (e.event.empty() ? "set " + e.path : "event " + e.event) +
                "): " + why);
    }
    const bool stillWaiting = !unsent.empty();
    outbox_->PutBack(std::move(unsent));
    if (sent > 0) Log("services: sent " + std::to_string(sent) + " events and writes that waited");
    if (stillWaiting)
        Log("services: " + std::to_string(outbox_->size()) + " events and writes still wait for the host");
    NoteOutbox();
}

void HostConnection::AddEvent(std::string name, nlohmann::json params) {
    Post([this, name = std::move(name), params = std::move(params)]() mutable {
        if (!client_ || client_->session().empty()) {
            // Sent once a session opens, by this run or a later one.
            outbox_->HoldEvent({}, std::move(name), std::move(params));
            NoteOutbox();
            return;
        }
        auto call = [&](server::ServicesClient& c) { return c.AddEvent(name, params); };
        // Not repeatable, so that a lost answer does not make Attempt count the same event twice.
        const ClientResult<server::NoValue> r = Attempt<server::NoValue>(false, true, call);
        if (r.ok()) return;
        if (Keep(r, [&](Outbox& o) { o.HoldEvent(uid_, name, params); }))
            Log("analytics: event " + name + " not taken yet (" + FailureText(r) + "); kept to send again");
        else Log("analytics: event " + name + " failed: " + FailureText(r));
        NoteOutbox();
    });
}

void HostConnection::ResetEmbeddedPassword(std::string uid, std::string password,
                                           std::function<void(const std::string&)> done) {
    Post([this, uid = std::move(uid), password = std::move(password), done = std::move(done)]() mutable {
        // The name stays empty when no embedded host is running, as with a remote one, so `done`
        // is called in either case.
        std::string name = host_ ? host_->ResetPassword(uid, password) : std::string();
        if (done) Complete([done = std::move(done), name = std::move(name)] { done(name); });
    });
}

// Gives `work` the client directly, without Attempt's retries or session check, and keeps the
// worker busy until it returns. Without a client `work` is skipped but `done` still runs, so its
// results need sensible defaults.
void HostConnection::Run(std::function<void(server::ServicesClient&)> work, std::function<void()> done) {
    Post([this, work = std::move(work), done = std::move(done)]() mutable {
        if (client_ && work) work(*client_);
        if (done) Complete(std::move(done));
    });
}

}  // namespace online
