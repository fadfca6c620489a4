#pragma once
// The level-up burst around the character: golden sparks, and a "LEVEL UP" label that
// springs up above the head, holds, and fades; the whole copy goes after `lifetime`.
// Child 1 of the effect is the new-skill mark, hidden until a new skill is learnt.
#include <string>

#include "engine/Component.h"
#include "engine/content/Link.h"

namespace player {

class LevelUpEffect : public engine::ComponentOf<LevelUpEffect> {
public:
    /// JSON: "lifetime" (seconds), "rise" (units the label climbs), "label" (child path).
    void Load(const engine::ContentReader& reader) override;
    void OnEnable() override;
    void Update() override;

    float lifetime = 1.8f;
    float rise = 0.6f;

    /// Seconds since the copy was shown.
    float age() const { return age_; }

private:
    static constexpr float kClimb = 0.35f;  ///< seconds the label takes to rise
    static constexpr float kFade = 0.5f;    ///< seconds of fading at the end
    engine::Link<> label_{"Label"};
    float age_ = 0.0f;
    float labelStartY_ = 0.0f;
    bool started_ = false;
};

}  // namespace player
