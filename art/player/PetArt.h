#pragma once
// The three pets, drawn in code facing right: a cream puppy with golden ears (pet 1), a
// blue dragonling with flapping wings (pet 2) and a fox spirit with a flame-tipped tail
// (pet 3). Each has two idle frames ("Pet/Pet_<n>_idle_<k>", breathing) and four walking
// frames ("Pet/Pet_<n>_walk_<k>": legs, bounce, tail or wings).
#include <string>

#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}

namespace art {

class PetArt {
public:
    static constexpr int kIdleFrames = 2;
    static constexpr int kWalkFrames = 4;

    /// Pet `n` (1 to 3) walking (`walk`) or idling, frame `k`; empty for other numbers.
    static engine::Image Draw(int n, bool walk, int k);
    static void Register(engine::AssetRegistry& assets);
};

}  // namespace art
