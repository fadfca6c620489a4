#pragma once
// The treasure both the temple map and the temple panel's pictures are strewn with: coins,
// heaps of them, cut gems, open chests and glints of light, painted onto a picture.
#include "engine/Math.h"

namespace engine {
class Paint;
}

namespace art {

class TreasurePaint {
public:
    /// One coin lying flat, centred at (x, y), `r` pixels across half its width.
    static void Coin(engine::Paint& p, float x, float y, float r);
    /// A heap of coins standing on `foot`, `width` x `height` pixels; `salt` varies it.
    static void Heap(engine::Paint& p, float cx, float foot, float width, float height, int salt);
    /// A cut gem centred at (x, y), `s` pixels from its centre to its tips.
    static void Gem(engine::Paint& p, float x, float y, float s, engine::Color color);
    /// An open chest standing on `y` from `x`, `w` x `h` pixels, spilling coins and light.
    static void Chest(engine::Paint& p, float x, float y, float w, float h);
    /// A four-pointed glint `r` pixels long.
    static void Glint(engine::Paint& p, float x, float y, float r, float alpha);
    /// A seeded value in [0, 1] for index `i` (placing coins, glints), never the run's draws.
    static float Hash(int i, int salt);
};

}  // namespace art
