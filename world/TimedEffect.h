#pragma once
// A short-lived effect copy (a hit spark, a burst): removes its own object `lifetime`
// seconds of game time after it was shown, whoever made it.
#include "engine/Component.h"

namespace world {

class TimedEffect : public engine::ComponentOf<TimedEffect> {
public:
    /// JSON: "lifetime" (seconds).
    void Load(const engine::ContentReader& reader) override;
    void OnEnable() override;
    void Update() override;

    float lifetime = 0.5f;

private:
    float age_ = 0.0f;
};

}  // namespace world
