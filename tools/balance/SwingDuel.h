#pragma once
// Swings to kill, measured on the game itself: the real "Map" scene on a headless engine
// over a save in a temporary folder, a character standing on the beginners' field's ground
// and one monster of a kind, already hunting it. The character plays as a player does: it
// walks up to the monster until it stands within a step of it, faces it and swings as soon
// as a swing can start. The sword's reach and hit window, the push and stagger of each hit,
// the monster's hit-box pause and its chase all decide how many of those swings land. The
// monster's HP is kept topped up, so a duel counts the swings needed for a given number of
// hits (the model's hits to kill), whatever the damage.
#include <memory>
#include <optional>

#include "world/MonsterKinds.h"

namespace balance {

/// What the duels against one kind came to.
struct SwingCount {
    double swingsPerHit = 0.0;  ///< mean over the duels
    int duels = 0;              ///< duels that landed all their hits within the time allowed
};

class SwingDuel {
public:
    /// Centre-to-centre distance within which the player stops walking and swings, world
    /// units: about where a chasing monster keeps itself (1 to 2.5 units off).
    static constexpr float kSwingDistance = 1.5f;
    /// Hits every duel must land; a duel that cannot in this many seconds counts as lost.
    static constexpr int kHits = 5;
    static constexpr double kMaxSeconds = 40.0;

    SwingDuel();
    ~SwingDuel();
    SwingDuel(const SwingDuel&) = delete;
    SwingDuel& operator=(const SwingDuel&) = delete;

    /// Fights `kind` (an ordinary kind) a few times from different distances and sides.
    SwingCount Measure(const world::MonsterKind& kind);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace balance
