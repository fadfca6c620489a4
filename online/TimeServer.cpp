/*
 * Runs the attempts to read the time, on a worker thread or, for the development hooks, on the
 * caller's own. Work loops over Attempt, and an attempt that runs its course on a server ends in
 * Succeed or Fail, which store the outcome in atomics and wake waiters through Finished.
 * TakeReadings copies those values into the second set, the one the game reads. Code that writes
 * readings from outside the worker calls StopWorker first, so two writers never meet. While fixed_
 * is set StartWorker does nothing, and RunAttempts is what clears it.
 */
#include "online/TimeServer.h"

#include <thread>
#include <utility>

#include "core/Debug.h"
#include "online/ClockService.h"
#include "online/DaytimeReply.h"
#include "platform/StopSignal.h"
#include "platform/TcpStream.h"

namespace online {

/// The running worker: its thread and the signal that ends it.
struct TimeServer::Worker {
    // The thread holds a reference to this signal, so the Worker must stay alive until the thread
    // has been joined.
    platform::StopSignal stop;
    std::thread thread;
};

TimeServer::TimeServer() = default;

// The attempt count, the last error and the listener are not copied: a copy starts with 0, no text
// and no listener. fixed_ does carry over, so a copy of a held clock starts no worker either.
TimeServer::TimeServer(const TimeServer& other)
    : ComponentOf(other),
      core::Singleton<TimeServer>(other),
      serverUrl(other.serverUrl),
      timings(other.timings),
      serverTicks_(other.serverTicks_.load()),
      networkCount_(other.networkCount_.load()),
      networklistCount_(other.networklistCount_.load()),
      seenTicks_(other.seenTicks_.load()),
      seenCount_(other.seenCount_.load()),
      seenList_(other.seenList_.load()),
      fixed_(other.fixed_) {}

TimeServer::~TimeServer() { StopWorker(); }

std::string TimeServer::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void TimeServer::SetOnTimeUpdated(TimeListener listener) {
    std::lock_guard lock(mutex_);
    onTimeUpdated_ = std::move(listener);
}

void TimeServer::Awake() {
    ClockService* clock = ClockService::Current();
    if (!clock) return;
    // A list already present, such as one brought along by copying, is kept.
    if (serverUrl.empty()) serverUrl = clock->servers();
    clock->Attach(*this);
}

void TimeServer::OnEnable() {
    // A copy of the surviving object that a new scene brought along is destroyed at the end of
    // this frame: it asks nothing.
    if (gameObject().destroyPending()) return;
    StartWorker(false);
}

void TimeServer::OnDisable() { StopWorker(); }

void TimeServer::OnDestroy() { StopWorker(); }

void TimeServer::StartWorker(bool waitFirst) {
    // Calling this twice is harmless, because a running worker is left alone. The fixed_ test also
    // stops a later OnEnable from restarting a clock that is being held.
    if (worker_ || fixed_ || serverUrl.empty()) return;
    worker_ = std::make_unique<Worker>();
    // The servers and timings are captured by value, so the frame thread may change its own while
    // the worker runs.
    worker_->thread = std::thread([this, servers = serverUrl, t = timings, &stop = worker_->stop, waitFirst] {
        Work(servers, t, stop, waitFirst);
    });
}

void TimeServer::StopWorker() {
    if (!worker_) return;
    // Raise must come before join: Work loops until the signal is up, so joining first would wait
    // forever. Never call this on the worker thread, for instance from the listener, as a thread
    // cannot join itself.
    worker_->stop.Raise();
    worker_->thread.join();
    worker_.reset();
}

void TimeServer::Resume() {
    if (isActiveAndEnabled()) StartWorker(true);
}

void TimeServer::Work(const std::vector<TimeServerAddress>& servers, const Timings& t, const platform::StopSignal& stop,
                      bool waitFirst) {
    if (waitFirst && stop.WaitFor(t.interval)) return;
    for (;;) {
        Attempt(servers, t, stop);
        if (stop.WaitFor(t.interval)) return;
    }
}

void TimeServer::Attempt(const std::vector<TimeServerAddress>& servers, const Timings& t,
                         const platform::StopSignal& stop) {
    if (servers.empty()) return;
    // After three failures in a row, every further attempt asks the next server.
    int index = networklistCount_.load();
    // With two servers and index 0, the first three failures all come from server 0. The fourth
    // attempt sees a count of 3 and asks server 1; if that fails too, the fifth gets index 2,
    // which wraps to 0.
    if (networkCount_.load() >= kFailuresBeforeNextServer) ++index;
    if (index >= static_cast<int>(servers.size())) index = 0;
    networklistCount_.store(index);
    const TimeServerAddress& server = servers[static_cast<std::size_t>(index)];

    platform::TcpStream stream;
    platform::NetResult step = platform::TcpStream::Connect(server.host, server.port, t.connectTimeout, stop, stream);
    // A stop is tested before ok(), here and after the read, so that an interrupted step is not
    // taken for a failure and counted.
    if (step.stopped()) return;
    if (!step.ok()) return Fail(std::move(step.error));
    std::string reply;
    step = stream.ReadToEnd(reply, t.maxReply, t.readTimeout, stop);
    if (step.stopped()) return;
    if (!step.ok()) return Fail(std::move(step.error));
    // An empty reply is the one failure logged without a reason.
    if (reply.empty()) return Fail("empty reply from " + server.ToString(), "TCP 서버 재접속중");
    DaytimeReading reading = ReadDaytimeReply(reply);
    if (!reading.time) return Fail(std::move(reading.error));
    Succeed(*reading.time);
}

void TimeServer::Succeed(core::DateTime time) {
    serverTicks_.store(time.Ticks());
    networkCount_.store(0);
    TimeListener listener;
    {
        std::lock_guard lock(mutex_);
        lastError_.clear();
        // The listener is copied under the lock and called after it is released, so it may itself
        // call lastError() or SetOnTimeUpdated without deadlock.
        listener = onTimeUpdated_;
    }
    if (listener) listener(time);
    Finished();
}

void TimeServer::Fail(std::string error, std::string logLine) {
    networkCount_.fetch_add(1);
    // The log line is built before the error text is moved into lastError_ below.
    core::Debug::Log(logLine.empty() ? "TCP 서버 재접속중: " + error : logLine);
    {
        std::lock_guard lock(mutex_);
        lastError_ = std::move(error);
    }
    Finished();
}

void TimeServer::Finished() {
    {
        // The count goes up under the mutex although it is atomic: otherwise a waiter that had
        // just tested it, but was not yet asleep, could miss the notification.
        std::lock_guard lock(mutex_);
        attempts_.fetch_add(1);
    }
    attempted_.notify_all();
}

void TimeServer::TakeReadings() const {
    seenTicks_.store(serverTicks_.load());
    seenCount_.store(networkCount_.load());
    seenList_.store(networklistCount_.load());
}

void TimeServer::HoldReadings(std::int64_t ticks, int count, int listIndex) {
    // The worker is joined before the stores, so no attempt still under way can overwrite the held
    // values.
    StopWorker();
    fixed_ = true;
    serverTicks_.store(ticks);
    networkCount_.store(count);
    networklistCount_.store(listIndex);
    TakeReadings();
}

bool TimeServer::WaitForAttempts(std::uint64_t count, std::chrono::milliseconds timeout) const {
    bool reached = false;
    {
        std::unique_lock lock(mutex_);
        reached = attempted_.wait_for(lock, timeout, [&] { return attempts_.load() >= count; });
    }
    if (reached) TakeReadings();
    return reached;
}

void TimeServer::RunAttempts(int count) {
    StopWorker();
    // Cleared before Resume, since StartWorker refuses while it is set.
    fixed_ = false;
    // Nothing stops these: the time-outs bound each attempt.
    const platform::StopSignal never;
    for (int i = 0; i < count; ++i) Attempt(serverUrl, timings, never);
    // The next line of a script sees the outcome.
    TakeReadings();
    Resume();
}

void TimeServer::UseServers(std::vector<TimeServerAddress> servers) {
    // Stopping first keeps a running attempt from storing an index into the old list over the 0
    // set below.
    StopWorker();
    serverUrl = std::move(servers);
    networklistCount_.store(0);
    RunAttempts(1);
}

void TimeServer::SetFixedTime(std::optional<core::DateTime> time) {
    StopWorker();
    if (!time) {
        RunAttempts(1);
        return;
    }
    fixed_ = true;
    serverTicks_.store(time->Ticks());
    networkCount_.store(0);
    TakeReadings();
    std::lock_guard lock(mutex_);
    lastError_.clear();
}

}  // namespace online
