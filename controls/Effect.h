#pragma once
// A hit effect (and the level-up burst): it replays its "Effect" animation once per hit of
// the skill that made it, each replay starting when the one before is half done, and
// removes itself when the last one has played through. The level-up copy also keeps facing
// the way the character faces.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
}

namespace controls {

class Effect : public engine::ComponentOf<Effect> {
public:
    /// State replayed per hit.
    static constexpr const char* kState = "Effect";
    /// The effect that always plays once, and the level-up copy.
    static constexpr const char* kOnce = "Effect_6(Clone)";
    static constexpr const char* kLevelUp = "LevelUp(Clone)";

    /// Takes the animator.
    void Awake() override;
    /// Replay, the level-up facing, removal once played through.
    void Update() override;

    /// Replays done so far.
    std::int32_t i = 0;
    engine::Ref<engine::Animator> animator;
    /// How many times the effect plays (0 unless a skill sets it).
    std::int32_t skillCount = 0;
};

}  // namespace controls
