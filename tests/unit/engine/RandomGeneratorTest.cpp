// The seeded generator: the same seed repeats a run, ranges include their ends, draws are fair.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/RandomGenerator.h"

using engine::RandomGenerator;

namespace {
/// A mixed sequence of every kind of draw, so determinism covers all of them.
std::vector<double> Draws(RandomGenerator& g, int n) {
    std::vector<double> out;
    // Each round adds five numbers, so 200 rounds compare 1000. The kinds take turns on one
    // generator, so a draw that left a different state behind would also shift the draws after it.
    for (int i = 0; i < n; ++i) {
        out.push_back(g.RangeInclusive(-50, 50));
        out.push_back(g.RangeExclusive(0, 7));
        out.push_back(g.Value(0.5f, 2.0f));
        out.push_back(g.Value(1.0f, 10'000'000.0f));
        out.push_back(static_cast<double>(g()));
    }
    return out;
}
}  // namespace

TEST(RandomGenerator, SameSeedSameRun) {
    RandomGenerator a(12345), b(12345), c(12346);
    const auto first = Draws(a, 200);
    EXPECT_EQ(first, Draws(b, 200));
    EXPECT_NE(first, Draws(c, 200));

    // Copied in mid-run, after 200 rounds, so the copy has to carry the current state and not just
    // the seed.
    RandomGenerator copy = a;
    EXPECT_EQ(Draws(copy, 50), Draws(a, 50)) << "a copy repeats the original's future";
    a.Seed(12345);
    EXPECT_EQ(Draws(a, 200), first) << "seeding again restarts the sequence";
    // Pinned values: a change of algorithm changes every recorded run, so it must be deliberate.
    RandomGenerator pinned(1);
    // The checks above compare the generator with itself and would pass for any repeatable
    // algorithm; this value ties it to one.
    EXPECT_EQ(pinned(), 0xb3f2af6d0fc710c5ULL);
}

TEST(RandomGenerator, IntegerRangesIncludeTheirEnds) {
    struct Case {
        int min, max;
        bool exclusive;
    };
    const Case cases[] = {
        {0, 1, false},
        {1, 6, false},
        {-3, 3, false},
        {5, 5, false},
        {INT_MIN, INT_MIN + 2, false},
        {INT_MAX - 2, INT_MAX, false},
        {0, 3, true},
        {-2, 0, true},
        {7, 8, true},
    };
    // All cases share this generator, so adding or moving one changes the draws of those after it.
    RandomGenerator g(7);
    for (const Case& c : cases) {
        const int hi = c.exclusive ? c.max - 1 : c.max;
        std::map<int, int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = c.exclusive ? g.RangeExclusive(c.min, c.max) : g.RangeInclusive(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, hi);
            ++seen[v];
        }
        // Counts the values from min to hi, in 64 bits so that a wide range can't overflow: -3..3
        // gives 3 + 3 + 1 = 7. With 2000 draws, a value missed by chance is practically
        // impossible.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(static_cast<std::int64_t>(hi) - c.min + 1))
            << c.min << ".." << c.max << " every value comes up";
    }
    EXPECT_EQ(g.RangeInclusive(5, 4), 5) << "an empty range gives its lower end";
    EXPECT_EQ(g.RangeExclusive(3, 3), 3);
    // This range holds 2^64 values, so a width computed as max - min + 1 would wrap to 0 in 64
    // bits.
    g.RangeInclusive(INT64_MIN, INT64_MAX);  // the whole 64-bit range is allowed
}

TEST(RandomGenerator, DiceAreFair) {
    RandomGenerator g(99);
    std::map<int, int> faces;
    for (int i = 0; i < 60000; ++i) ++faces[g.RangeInclusive(1, 6)];
    // A face that never came up has no entry here, but the other five would then average 12000 and
    // fail.
    for (auto [face, count] : faces) EXPECT_NEAR(count, 10000, 500) << "face " << face;
}

TEST(RandomGenerator, RealDrawsStayInTheirClosedRange) {
    struct Case {
        float min, max;
    };
    // Includes a single value, swapped ends, and a last range whose width, 6.8e38, is more than a
    // float can hold.
    const Case cases[] = {
        {1.0f, 10'000'000.0f}, {1.0f, 1'000'000.1f}, {1.0f, 10'000.1f}, {0.0f, 1.0f},
        {-1.0f, 1.0f},         {2.0f, 2.0f},         {5.0f, 1.0f},      {-3.4e38f, 3.4e38f},
    };
    RandomGenerator g(3);
    for (const Case& c : cases) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        // Both ends are exact results of the mapping, so both can be drawn.
        EXPECT_EQ(RandomGenerator::ValueAt(c.min, c.max, 0), lo);
        EXPECT_EQ(RandomGenerator::ValueAt(c.min, c.max, RandomGenerator::kRealSteps), hi);
        EXPECT_LE(RandomGenerator::ValueAt(c.min, c.max, RandomGenerator::kRealSteps - 1), hi);
        // Starting from the opposite ends lets the first draw set both.
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = g.Value(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // For 0..1 some draw must be at most 0.001; 20000 draws miss that about twice in a billion
        // runs.
        EXPECT_LE(seenLo, lo + (hi - lo) * 0.001f) << "draws spread over the range";
        EXPECT_GE(seenHi, hi - (hi - lo) * 0.001f);
    }
}
