#pragma once
// Frame and fixed-step time. `Clock` is the engine's state; `Time` is the read-only view
// that components use (it reads the running engine's clock).
#include <cstdint>

namespace engine {

class Clock {
public:
    /// Length of one physics step, in seconds.
    static constexpr double kFixedStep = 0.02;
    /// Longest frame the simulation will catch up on, in seconds (avoids a spiral of death).
    static constexpr double kMaximumFrame = 0.25;
    /// Time comparisons (the end of a wait, a fixed step being due) allow this much, in
    /// seconds. Waits are asked for in float seconds, and a float widened to double is off by
    /// up to 6e-8 of its value (0.1f is 0.1000000015 s), while the clock's sums of frame
    /// times carry rounding of their own; without slack a 0.1 s wait would miss the 6th
    /// frame of 1/60 s by a hair and end on the 7th. A tenth of a millisecond is a small
    /// fraction of any frame (0.6 % of 1/60 s) and still above the rounding of a float time
    /// of half an hour, so a wait ends on the first frame at or after its time.
    static constexpr double kTimeSlack = 1e-4;
    /// Window frames last a whole number of these (1/60000 s, about 17 us), so that a
    /// record holds each frame's length in a byte or two and a replay repeats it exactly;
    /// a frame of exactly 1/60 s (every headless frame) is 1000 of them.
    static constexpr int kTicksPerSecond = 60000;
    /// `seconds` rounded to whole ticks, within 0 and kMaximumFrame.
    static long long Ticks(double seconds);

    /// Starts a frame that lasted `unscaledSeconds` of real time; returns how many fixed steps
    /// are due in it.
    int BeginFrame(double unscaledSeconds);
    void BeginFixedStep();
    void EndFixedStep();

    double timeScale = 1.0;
    double time = 0.0;          // scaled seconds since start
    double unscaledTime = 0.0;  // real seconds since start
    double deltaTime = 0.0;     // scaled length of this frame
    double unscaledDeltaTime = 0.0;
    double fixedTime = 0.0;  // scaled time of the last fixed step
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
    bool inFixedStep = false;

private:
    double accumulator_ = 0.0;
};

class Time {
public:
    /// Scaled seconds of this frame; inside FixedUpdate the fixed step (0 at time scale 0).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return static_cast<float>(Clock::kFixedStep); }
    static float time();
    static float unscaledTime();
    static float timeScale();
    /// Scaled time speed: 1 normal, 0 stops fixed steps and scaled waits (the interface still answers).
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
};

}  // namespace engine
