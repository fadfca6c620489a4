#pragma once
// How a monster kind and its attack objects look: the values of content/monsters/kinds.json
// that the monster painters take.
#include <string>

#include "engine/Math.h"

namespace art {

/// How a kind is drawn: the shape's name and its colours; `size` scales the picture
/// (1 = the standard monster size).
struct MonsterLook {
    std::string shape;
    engine::Color body;
    engine::Color accent;
    engine::Color eye;
    float size = 1.0f;
};

/// How one boss attack object looks: a named look, a colour, its size in world units and
/// how long it lives in seconds.
struct BossAttackLook {
    std::string look;
    engine::Color color;
    engine::Vec2 size{1.0f, 1.0f};
    float length = 0.8f;
};

}  // namespace art
