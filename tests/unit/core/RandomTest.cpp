// The run's draws: one seeded generator per running engine, and the three chance draws.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/RandomGenerator.h"

using engine::RandomGenerator;

// Drawing from the running engine's generator is checked against a separate generator with the
// same seed. Both must make the same draws in the same order, or they fall out of step.
TEST(Random, EachEngineRunHasItsOwnSeededGenerator) {
    engine::Engine first{engine::EngineOptions{}};
    core::Random::Seed(42);
    RandomGenerator expected(42);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(core::Random::RangeInclusive(1, 100), expected.RangeInclusive(1, 100));
    EXPECT_EQ(core::Random::RollDraw(), expected.Value(1.0f, core::Random::kRollMax));
    {
        engine::Engine second{engine::EngineOptions{}};
        // The inner engine is the running one until this block ends, and its generator is
        // untouched by the seed and draws of the outer run.
        EXPECT_EQ(core::Random::Generator(), RandomGenerator()) << "a new run starts from the default seed";
    }
    EXPECT_EQ(core::Random::Generator(), expected) << "the outer run's generator is untouched";
    const std::uint64_t seed = core::Random::SeedFromDevice();
    // SeedFromDevice both seeds the generator and returns the seed, so a run can be repeated from
    // that number.
    EXPECT_EQ(core::Random::Generator(), RandomGenerator(seed)) << "the reported seed repeats the run";
}

TEST(Random, ChanceDrawsStayInTheirClosedRanges) {
    engine::Engine run{engine::EngineOptions{}};
    // A fixed seed gives the same 10,000 draws each time, so a failure can be repeated.
    core::Random::Seed(3);
    for (int i = 0; i < 10000; ++i) {
        const float chance = core::Random::ChanceDraw(), percent = core::Random::PercentageDraw();
        const float roll = core::Random::RollDraw();
        ASSERT_TRUE(chance >= 1.0f && chance <= 10'000'000.0f);
        ASSERT_TRUE(percent >= 1.0f && percent <= 1'000'000.1f);
        ASSERT_TRUE(roll >= 1.0f && roll <= 10'000.1f);
    }
}
