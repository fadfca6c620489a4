#pragma once
// Builds the monster templates from the kinds table: one inactive object per kind with its
// sprite, animation set, physics, Monster values, body child, HP bar and (bosses) attack
// objects, plus the shared field-drop template and the drop container.
#include <string>

namespace engine {
class GameObject;
}

namespace world {

struct MonsterKind;

class MonsterTemplates {
public:
    /// Builds an inactive template named `kind` under `parent`. Null (with a log line naming
    /// the kind) for a kind the table does not know.
    static engine::GameObject* Build(const std::string& kind, engine::GameObject* parent);
    /// Builds the template of a kind given directly (tests, tools).
    static engine::GameObject* Build(const MonsterKind& kind, engine::GameObject* parent);
    /// Makes sure the animation sets of `kind` exist ("Controller/Monster/<Kind>" and, for a
    /// boss, "Controller/MonsterAttack/<Boss>/<n>").
    static void EnsureAnimations(const MonsterKind& kind);
};

/// Height of the middle of boss attack object `n` (picture and hit box) above the object's
/// origin, in units of the object before the boss's scale (negative: below). A boss makes
/// its attack objects one world unit above its own middle (11.62 more for the high move,
/// object 2), then scales them by bossSize; unshifted they would hang in the air. The two
/// ground moves (0, 1) are lowered until their bottom meets the boss's feet, so they reach
/// a character on the boss's floor; the high move is lowered onto the character band of
/// the arena's upper floors (y 3.7 to 7.26 over the arena's ground). 0 for a bad `n`.
float BossAttackMiddle(const MonsterKind& boss, int n);

}  // namespace world
