/*
 * Passes control between nested timed sequences and records what the innermost one waits for. An
 * awaited child shares its parent's entry and becomes the leaf; when it ends, the parent becomes
 * the leaf again and resumes.
 */
#include "engine/Coroutine.h"

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        if (p.entry) p.entry->leaf = p.continuation;
        return p.continuation;
    }
    // A root sequence has no continuation, so control returns to whoever resumed it; its frame
    // stays until destroyed.
    return std::noop_coroutine();
}

// The exception is logged and goes no further, so an awaiting parent resumes as if the child had
// ended normally.
void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence ended by an unknown exception");
    }
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.entry = parent.promise().entry;
    child.continuation = parent;
    if (child.entry) child.entry->leaf = handle_;
    return handle_;
}

namespace detail {
void SetWait(Task::Handle h, WaitKind kind, double seconds, std::function<bool()> until) {
    CoroutineEntry* e = h.promise().entry;
    if (!e) return;
    const Clock& clock = Engine::Current().clock();
    e->wait = kind;
    e->sinceFrame = clock.frameCount;
    e->sinceFixed = clock.fixedStepCount;
    // At scaled time 10, a wait of 0.5 s stores 10.5.
    e->target = kind == WaitKind::UnscaledTime ? clock.unscaledTime + seconds : clock.time + seconds;
    e->until = std::move(until);
}
}  // namespace detail

}  // namespace engine
