#pragma once
// The procedural pictures of every monster kind, boss and boss attack.
//
// "Monster/<Kind>/<pose>_<n>" is painted from the kind's look in content/monsters/kinds.json:
// poses "idle" 0/1 (breathing), "walk" 0/1, "damage" 0 (a flinch: squashed, eyes shut, a
// white flash), and for bosses "attack1" 0/1 and "attack2" 0/1 (wind-up, strike).
// "MonsterAttack/<Boss>/<n>_<frame>" (n 0..2, frames 0..3) are the boss attack objects.
// Pictures are drawn at 128 pixels per world unit (two picture pixels per pixel of the
// 64-per-unit design grid, so they stay sharp when the game scales monsters up).
#include <string>

#include "engine/Math.h"
#include "engine/assets/Image.h"

namespace engine {
class AssetRegistry;
class ComponentRegistry;
class StateDump;
}  // namespace engine

namespace world {

struct MonsterKind;
struct MonsterLook;
struct BossAttackLook;

/// Picture pixels per world unit of every monster picture.
inline constexpr float kMonsterPixelsPerUnit = 128.0f;
/// How far below the object's origin a kind's feet are, world units per unit of look.size
/// (before the object's scale): the bottom of the monster templates' collider. Pictures
/// are pivoted so their ground line lies there; a size-1 kind is 0.6 units tall.
inline constexpr float kMonsterFeetBelowOrigin = 0.45f;

/// Registers the generators for "Monster/" and "MonsterAttack/" (kinds from MonsterKinds::Get()).
void RegisterMonsterArt(engine::AssetRegistry& assets);

/// Size in world units of a kind's (or boss's) picture before the object's own scale.
engine::Vec2 MonsterPictureSize(const MonsterLook& look);
/// One frame of a kind: `pose` "idle", "walk", "damage", "attack1" or "attack2", frame `n`.
/// Unknown poses draw the rest pose; unknown shapes draw a slime in the kind's colours.
engine::Image PaintMonster(const MonsterKind& kind, const std::string& pose, int frame);
/// Frame `frame` (0..3) of a boss attack object: grows in, strikes, fades.
engine::Image PaintBossAttack(const BossAttackLook& look, int frame);
/// Height of the middle of boss attack object `n` (picture and hit box) above the object's
/// origin, in units of the object before the boss's scale (negative: below). A boss makes
/// its attack objects one world unit above its own middle (11.62 more for the high move,
/// object 2), then scales them by bossSize; unshifted they would hang in the air. The two
/// ground moves (0, 1) are lowered until their bottom meets the boss's feet, so they reach
/// a character on the boss's floor; the high move is lowered onto the character band of
/// the arena's upper floors (y 3.7 to 7.26 over the arena's ground). 0 for a bad `n`.
float BossAttackMiddle(const MonsterKind& boss, int n);

}  // namespace world
