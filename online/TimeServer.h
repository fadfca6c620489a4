#pragma once
// The network clock: the game's only source of calendar time. While its object is active, a
// worker thread asks a daytime server for the UTC time, then waits 10 seconds, and again,
// without end; the last time read is `ServerTime`, and `networkCount` counts the failed
// attempts since the last success. After three failures in a row each further failed
// attempt moves on to the next server of `serverUrl`, wrapping from the last to the first;
// the count goes on across servers, so it reaches 6 after about a minute with no answer.
// Deactivating the object stops the worker at once, also in the middle of a wait, a
// connect or a read, and an attempt cut short counts nothing. The worker is the only
// writer of the readings (outside the development hooks, which pause it first). The game
// sees them as they stood at the start of the frame: ClockService takes them in once a
// frame (TakeReadings), so no frame sees them change halfway and a play's record holds what
// each frame saw; any thread reads each of them whole, without a lock.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTime.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "online/TimeServerAddress.h"

namespace platform {
class StopSignal;
}

namespace online {

class TimeServer : public engine::ComponentOf<TimeServer>, public core::Singleton<TimeServer> {
public:
    /// Failures in a row after which every further failure moves on to the next server.
    static constexpr int kFailuresBeforeNextServer = 3;

    struct Timings {
        /// The wait after every attempt, successful or not.
        std::chrono::milliseconds interval{10'000};
        /// Name lookup and connect together: an unreachable server fails after this.
        std::chrono::milliseconds connectTimeout{3'000};
        /// The whole reply, from connect until the server closes the stream.
        std::chrono::milliseconds readTimeout{3'000};
        /// Longest reply taken, in bytes (a daytime line is about 50); a longer one fails.
        std::size_t maxReply = 512;
    };
    using TimeListener = std::function<void(core::DateTime)>;

    TimeServer();
    /// A copy (Instantiate) has the same servers, timings and readings, and no worker yet.
    TimeServer(const TimeServer& other);
    ~TimeServer() override;

    /// The servers asked, in order. Filled from the run's setting when the object wakes;
    /// the worker takes a copy when it starts, so a change applies from the next start.
    std::vector<TimeServerAddress> serverUrl;
    Timings timings;

    /// The last time read (UTC, as the server sent it); 1 January of year 1, 00:00:00 until
    /// the first success, and never back to it afterwards. As taken in at the frame's start.
    core::DateTime ServerTime() const { return core::DateTime::FromTicks(seenTicks_.load()); }
    /// Failed attempts since the last success (0 at start and after every success; never capped).
    int networkCount() const { return seenCount_.load(); }
    /// Index into `serverUrl` of the server in use.
    int networklistCount() const { return seenList_.load(); }
    /// Takes in the worker's latest readings: what the three above show from now on.
    void TakeReadings() const;
    /// Whether the time has been read: the calendar rules act only on years above 2000.
    bool verified() const { return ServerTime().Year() > 2000; }
    /// Why the last attempt failed ("" after a success or before the first failure).
    std::string lastError() const;
    /// Attempts finished (successful or counted as failed) since the object was created.
    std::uint64_t attempts() const { return attempts_.load(); }
    /// Whether the worker thread runs.
    bool workerRunning() const { return worker_ != nullptr; }

    /// Registers the listener OnTimeUpdated (empty to remove), called with each new time after
    /// `ServerTime` is set, on the thread that made the attempt (the worker's, or the caller's
    /// of the development hooks below): it must hand anything for the game over to the frame
    /// thread. The game registers none.
    void SetOnTimeUpdated(TimeListener listener);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Development and tests. Each pauses the worker, acts on the calling thread, and lets the
    // worker go on with its wait (so the next attempt comes one interval later).

    /// Makes `count` attempts now, one after the other, exactly as the worker would (server
    /// rotation included), and leaves a fixed time (SetFixedTime). Each is bounded by the
    /// connect and read time-outs.
    void RunAttempts(int count);
    /// Asks `servers` from now on, from the start of the list (`networkCount` goes on, so
    /// after three failures the first attempt already moves on to the second), and makes one
    /// attempt at once.
    void UseServers(std::vector<TimeServerAddress> servers);
    /// Holds `ServerTime` at `time` with no server asked and `networkCount` 0, until called
    /// with nothing, which asks the servers again at once (as RunAttempts(1)).
    void SetFixedTime(std::optional<core::DateTime> time);
    bool fixed() const { return fixed_; }
    /// A replay: holds the readings at what the play saw, with no worker, for good.
    void HoldReadings(std::int64_t ticks, int count, int listIndex);

    /// Waits until `attempts()` reaches `count` or `timeout` passes; true when reached, and
    /// then the readings are taken in (tests wait on the worker without running frames).
    bool WaitForAttempts(std::uint64_t count, std::chrono::milliseconds timeout) const;

private:
    struct Worker;

    void StartWorker(bool waitFirst);
    void StopWorker();
    /// Starts the worker again after a development hook, when the object is active.
    void Resume();
    void Work(const std::vector<TimeServerAddress>& servers, const Timings& t, const platform::StopSignal& stop,
              bool waitFirst);
    /// One attempt: choose the server, connect, read, parse, count. Returns without counting
    /// anything when `stop` is raised meanwhile.
    void Attempt(const std::vector<TimeServerAddress>& servers, const Timings& t, const platform::StopSignal& stop);
    void Succeed(core::DateTime time);
    /// Counts a failure; logs `logLine`, or by default the reconnect line with `error`.
    void Fail(std::string error, std::string logLine = {});
    void Finished();

    std::unique_ptr<Worker> worker_;
    std::atomic<std::int64_t> serverTicks_{0};
    std::atomic<int> networkCount_{0};
    std::atomic<int> networklistCount_{0};
    std::atomic<std::uint64_t> attempts_{0};
    // What the game sees: the readings above as last taken in.
    mutable std::atomic<std::int64_t> seenTicks_{0};
    mutable std::atomic<int> seenCount_{0};
    mutable std::atomic<int> seenList_{0};
    bool fixed_ = false;

    // Guards what is not a single word: the listener, the last error, the waits for attempts.
    mutable std::mutex mutex_;
    mutable std::condition_variable attempted_;
    TimeListener onTimeUpdated_;
    std::string lastError_;

    static_assert(std::atomic<std::int64_t>::is_always_lock_free, "ServerTime must be read whole without a lock");
};

}  // namespace online
