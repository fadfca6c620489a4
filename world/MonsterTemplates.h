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

}  // namespace world
