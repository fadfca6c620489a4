#pragma once
// The run's random draws. One generator per running engine, kept as an engine service and
// seeded once at start-up (--seed N), so a headless run with the same seed and script
// repeats exactly. Every random draw of the game goes through here.
#include <cstdint>

#include "engine/RandomGenerator.h"

namespace core {

/// Static facade over the running engine's generator. Needs a running engine.
class Random {
public:
    /// Upper ends of the three closed chance draws (the lower end is 1 for each).
    static constexpr float kChanceMax = 10'000'000.0f;
    static constexpr float kPercentageMax = 1'000'000.1f;
    static constexpr float kRollMax = 10'000.1f;

    /// Restarts the run's generator with `seed`. Called once at start-up.
    static void Seed(std::uint64_t seed);
    /// Seeds the run's generator from the operating system and returns the seed used, so
    /// the run can be repeated with --seed.
    static std::uint64_t SeedFromDevice();
    /// The run's generator itself, for code that takes a generator.
    static engine::RandomGenerator& Generator();

    /// Uniform whole number in [min, maxInclusive]; min when the range is empty.
    static int RangeInclusive(int min, int maxInclusive) { return Generator().RangeInclusive(min, maxInclusive); }
    /// Uniform whole number in [min, maxExclusive); min when the range is empty.
    static int RangeExclusive(int min, int maxExclusive) { return Generator().RangeExclusive(min, maxExclusive); }
    /// Uniform real over the closed range [min, max], both ends included.
    static float Value(float min, float max) { return Generator().Value(min, max); }
    /// Chance-point draw in [1, 10,000,000], against drop chances out of 10,000,000.
    static float ChanceDraw() { return Value(1.0f, kChanceMax); }
    /// Percentage draw in [1, 1,000,000.1], against percentage chances scaled by 10,000.
    static float PercentageDraw() { return Value(1.0f, kPercentageMax); }
    /// Roll draw in [1, 10,000.1], against avoid, critical and deadly rates.
    static float RollDraw() { return Value(1.0f, kRollMax); }

private:
    /// The engine service holding the run's generator.
    struct State {
        engine::RandomGenerator generator;
    };
};

}  // namespace core
