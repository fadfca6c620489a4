#pragma once
// A seedable random generator as a plain value (xoshiro256** seeded through splitmix64),
// with whole numbers over inclusive or half-open ranges and reals uniform over a closed
// range, both ends included.
#include <array>
#include <cstdint>

namespace engine {

/// Random number generator: the same seed gives the same sequence on every machine.
/// Copying it copies its state (the copy repeats the original's future draws).
class RandomGenerator {
public:
    using result_type = std::uint64_t;

    /// The sequence of seed 0.
    RandomGenerator() { Seed(0); }
    explicit RandomGenerator(std::uint64_t seed) { Seed(seed); }

    /// Restarts the sequence of `seed`.
    void Seed(std::uint64_t seed);

    /// 64 uniformly random bits (also makes this a standard random bit generator).
    std::uint64_t operator()();
    static constexpr std::uint64_t min() { return 0; }
    static constexpr std::uint64_t max() { return ~std::uint64_t{0}; }

    /// Uniform whole number in [0, bound); 0 when bound is 0. Unbiased.
    std::uint64_t Below(std::uint64_t bound);
    /// Uniform whole number in [min, maxInclusive], both ends possible; min when the range is
    /// empty (maxInclusive < min).
    std::int64_t RangeInclusive(std::int64_t min, std::int64_t maxInclusive);
    int RangeInclusive(int min, int maxInclusive);
    /// Uniform whole number in [min, maxExclusive); min when the range is empty.
    int RangeExclusive(int min, int maxExclusive);

    /// Uniform real over the closed range [min, max] (either order); both ends can come up.
    /// The range is split into 2^24 equal steps, the precision of a single real.
    float Value(float min, float max);
    /// Number of equal steps a closed real draw splits its range into.
    static constexpr std::uint64_t kRealSteps = std::uint64_t{1} << 24;
    /// The real at `step` of kRealSteps across [min, max] (either order): step 0 is the lower
    /// end and step kRealSteps the upper end, exactly. Value draws the step uniformly.
    static float ValueAt(float min, float max, std::uint64_t step);

    bool operator==(const RandomGenerator&) const = default;

private:
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
