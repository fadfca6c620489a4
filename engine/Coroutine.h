#pragma once
// Timed sequences: C++20 coroutines that run on the frame thread and wait for time,
// frames, fixed steps, the end of the frame or a condition.
//
//   engine::Task Blink() {
//       co_await engine::WaitForSeconds{0.5f};
//       co_await engine::NextFrame{};
//   }
//   StartCoroutine(Blink());
//
// A sequence belongs to the component that started it and stops (its frame destroyed,
// its locals cleaned up) when that component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Object.h"

namespace engine {

class Component;

/// What a suspended sequence is waiting for.
enum class WaitKind { Frame, FixedStep, EndOfFrame, ScaledTime, UnscaledTime, Until };

struct CoroutineEntry;

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        CoroutineEntry* entry = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    /// Awaiting a task from a sequence runs it as a sub-sequence and resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

/// The scheduler's record of one running sequence.
struct CoroutineEntry {
    std::shared_ptr<Object*> ownerHandle;  // the owning component's cell; null once it is gone
    const Component* owner = nullptr;
    Task::Handle root;
    std::coroutine_handle<> leaf;  // the innermost sub-sequence now suspended
    WaitKind wait = WaitKind::Frame;
    double target = 0.0;           // time to reach, for the two time waits
    std::uint64_t sinceFrame = 0;  // frame in which a Frame wait was requested
    std::uint64_t sinceFixed = 0;  // fixed step count when a FixedStep wait was requested
    std::function<bool()> until;
    bool stopped = false;
};

/// Refers to a running sequence, to stop it. Empty once the sequence has ended.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::weak_ptr<CoroutineEntry> entry) : entry_(std::move(entry)) {}
    bool Running() const {
        auto e = entry_.lock();
        return e && !e->stopped;
    }
    std::shared_ptr<CoroutineEntry> Lock() const { return entry_.lock(); }

private:
    std::weak_ptr<CoroutineEntry> entry_;
};

namespace detail {
void SetWait(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> until = {});
}

/// Waits the given seconds of scaled time (stands still at time scale 0).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::ScaledTime, seconds); }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::UnscaledTime, seconds); }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::Frame, 0); }
    void await_resume() const noexcept {}
};

/// Resumes after the next fixed step's physics.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::FixedStep, 0); }
    void await_resume() const noexcept {}
};

/// Resumes after this frame has been rendered.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame, 0); }
    void await_resume() const noexcept {}
};

/// Resumes on the first frame (after Update) on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Task::Handle h) const { detail::SetWait(h, WaitKind::Until, 0, condition); }
    void await_resume() const noexcept {}
};

}  // namespace engine
