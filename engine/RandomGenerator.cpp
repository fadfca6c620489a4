#include "engine/RandomGenerator.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

/// Spreads a seed over the state; never yields the all-zero state xoshiro must avoid.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    for (auto& word : state_) word = SplitMix64(seed);
}

std::uint64_t RandomGenerator::operator()() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

std::uint64_t RandomGenerator::Below(std::uint64_t bound) {
    if (bound == 0) return 0;
    // Multiply-and-shift with rejection of the few values that would favour low results.
    unsigned __int128 m = static_cast<unsigned __int128>((*this)()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>((*this)()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

std::int64_t RandomGenerator::RangeInclusive(std::int64_t min, std::int64_t maxInclusive) {
    if (maxInclusive < min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(maxInclusive) - static_cast<std::uint64_t>(min);
    // The whole 64-bit range has no representable size: every draw is in it.
    const std::uint64_t offset = span == max() ? (*this)() : Below(span + 1);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
}

int RandomGenerator::RangeInclusive(int min, int maxInclusive) {
    return static_cast<int>(RangeInclusive(std::int64_t{min}, std::int64_t{maxInclusive}));
}

int RandomGenerator::RangeExclusive(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return static_cast<int>(RangeInclusive(std::int64_t{min}, std::int64_t{maxExclusive} - 1));
}

float RandomGenerator::Value(float min, float max) { return ValueAt(min, max, Below(kRealSteps + 1)); }

float RandomGenerator::ValueAt(float min, float max, std::uint64_t step) {
    if (max < min) std::swap(min, max);
    // step / 2^24 for step in [0, 2^24] is exact and reaches 0 and 1 themselves; the sum is
    // formed in double and clamped, so rounding can never leave the closed range.
    const double t = static_cast<double>(std::min(step, kRealSteps)) / static_cast<double>(kRealSteps);
    const auto value = static_cast<float>(min + t * (static_cast<double>(max) - min));
    return std::clamp(value, min, max);
}

}  // namespace engine
