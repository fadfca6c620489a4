#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

CoroutineHandle Scheduler::Start(Component& owner, Task task) {
    Task::Handle root = task.Release();
    if (!root) return {};
    auto entry = std::make_shared<CoroutineEntry>();
    entry->ownerHandle = owner.Handle();
    entry->owner = &owner;
    entry->root = root;
    entry->leaf = root;
    root.promise().entry = entry.get();
    entries_.push_back(entry);
    ++running_;
    Resume(*entry);
    --running_;
    if (running_ == 0) Sweep();
    return CoroutineHandle(entry);
}

void Scheduler::Stop(const CoroutineHandle& handle) {
    if (auto e = handle.Lock()) {
        e->stopped = true;
        sweepDue_ = true;
    }
}

void Scheduler::StopAllOf(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) {
            e->stopped = true;
            sweepDue_ = true;
        }
}

bool Scheduler::Ready(const CoroutineEntry& e, WaitKind phase) const {
    // The kind of wait first: each pass leaves most sequences alone, and the kind is at hand
    // while the owner's handle is one more step away.
    switch (phase) {
        case WaitKind::FixedStep:
            if (e.wait != WaitKind::FixedStep) return false;
            break;
        case WaitKind::EndOfFrame:
            if (e.wait != WaitKind::EndOfFrame) return false;
            break;
        default:
            if (e.wait == WaitKind::FixedStep || e.wait == WaitKind::EndOfFrame) return false;
            break;
    }
    if (e.stopped || !e.ownerHandle || !*e.ownerHandle) return false;
    switch (phase) {
        case WaitKind::FixedStep: return clock_.fixedStepCount > e.sinceFixed;
        case WaitKind::EndOfFrame: return true;
        default: break;
    }
    if (clock_.frameCount <= e.sinceFrame) return false;
    switch (e.wait) {
        case WaitKind::Frame: return true;
        case WaitKind::ScaledTime: return clock_.time + Clock::kTimeSlack >= e.target;
        case WaitKind::UnscaledTime: return clock_.unscaledTime + Clock::kTimeSlack >= e.target;
        case WaitKind::Until: return e.until && e.until();
        default: return false;
    }
}

void Scheduler::Resume(CoroutineEntry& e) {
    e.leaf.resume();
    if (e.root.done()) {
        e.stopped = true;
        sweepDue_ = true;
    }
}

void Scheduler::Run(WaitKind phase) {
    if (entries_.empty()) return;
    // Sequences started or re-armed during this pass wait for the next one: new ones are
    // appended past `count`. No entry leaves entries_ until the outermost pass ends, so the
    // positions stay valid even when the list grows.
    ++running_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        CoroutineEntry* e = entries_[i].get();
        if (Ready(*e, phase)) Resume(*e);
    }
    --running_;
    if (running_ == 0) Sweep();
}

void Scheduler::RunFixedStep() { Run(WaitKind::FixedStep); }
void Scheduler::RunFrame() { Run(WaitKind::Frame); }
void Scheduler::RunEndOfFrame() { Run(WaitKind::EndOfFrame); }

void Scheduler::Collect() {
    sweepDue_ = true;
    if (running_ == 0) Sweep();
}

void Scheduler::Sweep() {
    if (!sweepDue_) return;
    sweepDue_ = false;
    bool any = false;
    for (auto& e : entries_) {
        if (!e->ownerHandle || !*e->ownerHandle) e->stopped = true;
        any = any || e->stopped;
    }
    if (!any) return;
    auto gone = std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
    std::vector<std::shared_ptr<CoroutineEntry>> finished(std::make_move_iterator(gone),
                                                          std::make_move_iterator(entries_.end()));
    entries_.erase(gone, entries_.end());
    // Destroying a frame runs its locals' destructors, which may stop or start other
    // sequences; the entries are already out of the list by then.
    for (auto& e : finished) {
        Task::Handle root = e->root;
        e->root = {};
        if (root) root.destroy();
    }
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->stopped && e->ownerHandle && *e->ownerHandle;
    }));
}

}  // namespace engine
