#pragma once
// A "stop now" flag that a thread blocked in a wait or on a socket notices at once: raising
// it makes its descriptor readable, which wakes every poll that includes it. Worker threads
// use it to end promptly, also in the middle of a network read.
#include <atomic>
#include <chrono>

namespace platform {

class StopSignal {
public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    /// Raises the signal (from any thread): every current and later wait returns at once.
    void Raise();
    /// True once raised.
    bool raised() const { return raised_.load(std::memory_order_acquire); }
    /// Sleeps for `timeout` or until raised, whichever comes first; true when raised.
    bool WaitFor(std::chrono::milliseconds timeout) const;
    /// Descriptor that polls readable once raised, or -1 when the system gave none; waits
    /// then look at the flag every few milliseconds instead.
    int fd() const { return fd_; }

    /// Longest a wait sleeps between looks at the flag when there is no descriptor.
    static constexpr std::chrono::milliseconds kFallbackSlice{20};

private:
    std::atomic<bool> raised_{false};
    int fd_ = -1;
};

}  // namespace platform
