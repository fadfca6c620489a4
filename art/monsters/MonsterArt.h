#pragma once
// The procedural pictures of every monster kind, boss and boss attack.
//
// "Monster/<Kind>/<pose>_<n>" is painted from the kind's look in content/monsters/kinds.json:
// poses "idle" 0/1 (breathing), "walk" 0/1, "damage" 0 (a flinch: squashed, eyes shut, a
// white flash), and for bosses "attack1" 0/1 and "attack2" 0/1 (wind-up, strike).
// "MonsterAttack/<Boss>/<n>_<frame>" (n 0..2, frames 0..3) are the boss attack objects.
// Pictures are drawn at 128 pixels per world unit (two picture pixels per pixel of the
// 64-per-unit design grid, so they stay sharp when the game scales monsters up).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "art/monsters/MonsterLook.h"
#include "engine/Math.h"
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
}  // namespace engine

namespace art {

/// Picture pixels per world unit of every monster picture.
inline constexpr float kMonsterPixelsPerUnit = 128.0f;
/// How far below the object's origin a kind's feet are, world units per unit of look.size
/// (before the object's scale): the bottom of the monster templates' collider. Pictures
/// are pivoted so their ground line lies there; a size-1 kind is 0.6 units tall.
inline constexpr float kMonsterFeetBelowOrigin = 0.45f;

/// Where the painters find the looks by name (the game's kinds table).
struct MonsterLooks {
    /// The look of the kind, boss or rare monster `kind`; empty for a name the table does not
    /// know (painted as a grey slime, so the gap shows).
    std::function<std::optional<MonsterLook>(std::string_view kind)> monster;
    /// Attack object `n` of boss `boss` and the height of its middle above the object's
    /// origin (units before the boss's scale), where its picture is pivoted; empty when unknown.
    std::function<std::optional<std::pair<BossAttackLook, float>>(std::string_view boss, int n)> attack;
};

/// Registers the generators for "Monster/<Kind>/<pose>_<n>" and
/// "MonsterAttack/<Boss>/<n>_<frame>", painting the looks `looks` finds.
void RegisterMonsterArt(engine::AssetRegistry& assets, MonsterLooks looks);

/// Size in world units of a kind's (or boss's) picture before the object's own scale.
engine::Vec2 MonsterPictureSize(const MonsterLook& look);
/// One frame of a kind's look: `pose` "idle", "walk", "damage", "attack1" or "attack2",
/// frame `n`. Unknown poses draw the rest pose; unknown shapes draw a slime in the colours.
engine::Image PaintMonster(const MonsterLook& look, const std::string& pose, int frame);
/// Frame `frame` (0..3) of a boss attack object: grows in, strikes, fades.
engine::Image PaintBossAttack(const BossAttackLook& look, int frame);
}  // namespace art
