#pragma once
// Runs the timed sequences of every component at their points of the frame.
#include <memory>
#include <vector>

#include "engine/Coroutine.h"

namespace engine {

class Clock;
class Component;
class GameObject;

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Runs the task at once up to its first wait, then keeps it until it ends or is stopped.
    CoroutineHandle Start(Component& owner, Task task);
    void Stop(const CoroutineHandle& handle);
    /// Stops every sequence started by this component.
    void StopAllOf(const Component& owner);

    /// Resumes sequences waiting for a fixed step (after the step's physics).
    void RunFixedStep();
    /// Resumes frame, time and condition waits (after Update).
    void RunFrame();
    /// Resumes end-of-frame waits (after rendering).
    void RunEndOfFrame();

    /// Destroys the frames of stopped sequences now, unless a sequence is executing (then
    /// they go at the end of the current pass). Called before a component is freed, so
    /// that no frame outlives the component it refers to.
    void Collect();

    /// Number of sequences still running.
    std::size_t Count() const;

private:
    bool Ready(const CoroutineEntry& entry, WaitKind phase) const;
    void Resume(CoroutineEntry& entry);
    void Run(WaitKind phase);
    void Sweep();

    const Clock& clock_;
    std::vector<std::shared_ptr<CoroutineEntry>> entries_;
    int running_ = 0;  // nesting depth of Run, so Sweep waits for the outermost
    // Some sequence ended or was stopped since the last sweep (else a sweep has nothing to do).
    bool sweepDue_ = false;
};

}  // namespace engine
