#include "engine/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace engine {

long long Clock::Ticks(double seconds) {
    const double clamped = std::clamp(seconds, 0.0, kMaximumFrame);
    return std::llround(clamped * kTicksPerSecond);
}

int Clock::BeginFrame(double unscaledSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0, kMaximumFrame);
    ++frameCount;
    unscaledDeltaTime = unscaledSeconds;
    unscaledTime += unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    time += deltaTime;
    accumulator_ += deltaTime;
    int steps = 0;
    while (accumulator_ + kTimeSlack >= kFixedStep) {
        accumulator_ -= kFixedStep;
        ++steps;
    }
    // A step taken within the slack leaves the remainder a little below zero; it is kept, so
    // that fixed time never runs ahead of (or falls behind) the frames' time.
    return steps;
}

void Clock::BeginFixedStep() {
    inFixedStep = true;
    ++fixedStepCount;
    fixedTime += kFixedStep;
}

void Clock::EndFixedStep() { inFixedStep = false; }

static const Clock& C() { return Engine::Current().clock(); }

float Time::deltaTime() {
    const Clock& c = C();
    return static_cast<float>(c.inFixedStep ? Clock::kFixedStep : c.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(C().unscaledDeltaTime); }
float Time::time() { return static_cast<float>(C().time); }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::timeScale() { return static_cast<float>(C().timeScale); }
void Time::SetTimeScale(float scale) { Engine::Current().clock().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return C().frameCount; }

}  // namespace engine
