#pragma once
// Finds the floor above or below the character for the teleport buttons: a ray up (layer 9)
// or down from 3.2 below the detector (layers 8 and 9), 10 units long, onto a "Platform".
#include "core/Singleton.h"
#include "engine/Component.h"

namespace player {

class PlatformDetect : public engine::ComponentOf<PlatformDetect>, public core::Singleton<PlatformDetect> {
public:
    /// Length of both rays, world units.
    static constexpr float kRayLength = 10.0f;
    /// Height above a floor's centre where a teleport places the character.
    static constexpr float kStandHeight = 1.3f;
    /// Where a teleport onto the bottom floor places the character.
    static constexpr float kBottomY = -2.845f;
    /// The downward ray starts this far below the detector.
    static constexpr float kDownStart = 3.2f;

    /// Onto the floor above, or the information line "tooFar".
    void TeleportUp();
    /// Onto the floor below, or the information line "tooFar".
    void TeleportDown();

private:
    void Arrive(float x, float y);
};

}  // namespace player
