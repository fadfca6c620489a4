/*
 * Hands out the generator kept in the running engine and seeds it, either with a given number or
 * with 64 device bits.
 */
#include "core/Random.h"

#include <random>

#include "engine/Engine.h"

namespace core {

engine::RandomGenerator& Random::Generator() { return engine::Engine::Current().Service<State>().generator; }

void Random::Seed(std::uint64_t seed) { Generator().Seed(seed); }

std::uint64_t Random::SeedFromDevice() {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) ^ device();
    Seed(seed);
    return seed;
}

}  // namespace core
