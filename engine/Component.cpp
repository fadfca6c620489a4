/*
 * Switches a component on and off with paired OnEnable and OnDisable calls, and hands its timed
 * sequences to the current engine's scheduler. Invoke and InvokeRepeating wrap a callback in a
 * small coroutine and go through StartCoroutine, so its check for inactive objects covers them
 * too.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (owner_) owner_->Touch();
    if (!owner_ || !owner_->scene() || !owner_->scene()->live() || !owner_->activeInHierarchy()) return;
    if (enabled && awoken_ && !enableCalled_) {
        // Set before the hook runs, so a nested SetEnabled(false) inside OnEnable still delivers
        // OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

CoroutineHandle Component::StartCoroutine(Task task) {
    if (!owner_ || !owner_->activeInHierarchy()) {
        Log::Warning("a timed sequence cannot start on inactive object " + (owner_ ? owner_->name() : std::string("?")));
        return {};
    }
    return Engine::Current().scheduler().Start(*this, std::move(task));
}

void Component::StopCoroutine(const CoroutineHandle& handle) { Engine::Current().scheduler().Stop(handle); }

void Component::StopAllCoroutines() { Engine::Current().scheduler().StopAllOf(*this); }

namespace {
// Parameters are taken by value because the body starts suspended and outlives the caller's
// arguments.
Task DelayedCall(std::function<void()> action, float delay) {
    co_await WaitForSeconds{delay};
    action();
}

Task RepeatingCall(std::function<void()> action, float first, float every) {
    co_await WaitForSeconds{first};
    for (;;) {
        action();
        // Counted from after the call: first 1 and every 0.5 aim at 1, 1.5 and 2 s, plus any frame
        // delay.
        co_await WaitForSeconds{every};
    }
}
}  // namespace

CoroutineHandle Component::Invoke(std::function<void()> action, float delay) {
    return StartCoroutine(DelayedCall(std::move(action), delay));
}

CoroutineHandle Component::InvokeRepeating(std::function<void()> action, float first, float every) {
    return StartCoroutine(RepeatingCall(std::move(action), first, every));
}

}  // namespace engine
