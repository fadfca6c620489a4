#pragma once
// The slash that every swing draws: on the character's "Slash" child, it shows the slash
// pictures in step with the swing's own clock, so the arc is brightest exactly while the
// sword's hit box is open and covers the same ground, then fades with the swing.
#include "engine/Component.h"

namespace player {

class SwordSlash : public engine::ComponentOf<SwordSlash> {
public:
    /// The part of the swing (its normalised time) the slash shows in; the hit box is open
    /// from 0.4 to 0.5, in the slash's second frame.
    static constexpr float kStart = 0.3f, kEnd = 0.7f;

    /// Picks the frame of the swing under way, or hides the slash between swings.
    void LateUpdate() override;

    /// The frame shown at swing time `t`, or -1 outside the slash.
    static int FrameAt(float t);
};

}  // namespace player
