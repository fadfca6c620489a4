#pragma once
// The one way every change of map goes: the caller sets its destination (the record's
// `map`, or `eventMap` of GameManager), then hands the arrival point to the fade overlay
// and fades out; "Loading" rebuilds "Map" and the screen fades back in. The arrival table
// of every caller lives here, so the points stay in one place.
#include <optional>

namespace run {

/// Where and facing which way the character arrives after a change of map.
struct Arrival {
    float x = 0.0f;  ///< world units
    float y = 0.0f;  ///< world units
    /// 1 faces right, -1 left; empty keeps the facing already set on the overlay.
    std::optional<float> direction;
};

/// What carries a change of map out: the fade overlay of the scene-surviving object, which
/// lives above the game's folders and so is reached through this.
class MapChangeOverlay {
public:
    /// Places the character at `arrival` once the screen is black, then loads "Loading".
    virtual void FadeOutTo(const Arrival& arrival) = 0;
    /// True while no fade covers the screen, not even in part.
    virtual bool screenClear() const = 0;

protected:
    ~MapChangeOverlay() = default;
};

class MapChange {
public:
    /// Back from the game-over panel: (0, -2.845) facing left.
    static Arrival Back();
    /// Return from a special stage: (0, 0) facing right.
    static Arrival ReturnFromSpecialStage();
    /// Through a portal: at the destination portal, facing into the map (left when the
    /// portal stands at x 0 or right of it, else right).
    static Arrival Portal(float portalX, float portalY);
    /// The return scroll: (0, 0), facing unchanged.
    static Arrival ReturnScroll();
    /// Into the boss raid or the golden temple: (-5, 0) facing right.
    static Arrival SpecialStage();

    /// Hands the arrival point to the fade overlay, which fades out. The destination must
    /// already be set. Does nothing when no overlay is present.
    static void Go(const Arrival& arrival);
    /// True while no fade covers the screen (and when there is no overlay at all).
    static bool ScreenClear();
};

}  // namespace run
