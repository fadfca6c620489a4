#pragma once
// Holds the ten skill templates of the hunting ground and spawns a copy of one next to the
// character when the action buttons cast it: at the skill's own place around the character
// (above it, in front of it, at its feet ...), turned to the side the character faces, and
// with the cast lock set. While the lock holds, the character does not move, regenerates
// nothing and cannot cast again; the copy releases it 0.5 s after it starts.
#include <array>

#include "controls/Skill.h"
#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace engine {
class GameObject;
}

namespace controls {

class SkillManager : public engine::ComponentOf<SkillManager>, public core::Singleton<SkillManager> {
public:
    static constexpr int kSkills = 10;

    /// Where a copy of skill N appears (index N - 1): offset from the character, the x part
    /// multiplied by the character's horizontal scale (its facing); the copy's y scale; its
    /// rotation in degrees, also multiplied by the facing.
    struct Placement {
        engine::Vec2 offset;
        float yScale = 1.0f;
        float rotation = 0.0f;
    };
    static const std::array<Placement, kSkills>& Placements();

    /// True while some skill is being cast (the lock of the live manager; false without one).
    static bool Casting();

    /// JSON: "skillParent" (a link; "Skills" below this object by default), "skill" (ten
    /// links to the templates, skill 1 first).
    void Load(const engine::ContentReader& reader) override;

    /// Skill template `num` (1 to 10), or null.
    Skill* Template(int num) const;
    /// Spawns a copy of skill `num` (1 to 10; others do nothing) next to the character:
    /// plays the cast sound, places and turns the copy and sets the cast lock.
    void Spawn(int num);
    void Skill_1() { Spawn(1); }
    void Skill_2() { Spawn(2); }
    void Skill_3() { Spawn(3); }
    void Skill_4() { Spawn(4); }
    void Skill_5() { Spawn(5); }
    void Skill_6() { Spawn(6); }
    void Skill_7() { Spawn(7); }
    void Skill_8() { Spawn(8); }
    void Skill_9() { Spawn(9); }
    void Skill_10() { Spawn(10); }

    /// The node the copies are placed under.
    engine::Link<> skillParent{"Skills"};
    /// The templates, skill 1 at index 0.
    std::array<engine::Link<Skill>, kSkills> skill{};
    /// The cast lock: set by every spawn, released by the copy 0.5 s after it starts.
    bool skillAttack = false;
};

}  // namespace controls
