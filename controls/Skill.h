#pragma once
// One skill: the template in the scene carries its base values and texts; a copy spawned
// next to the character plays its animation, touches the monsters in its reach during the
// first tenth of that animation (skill 8 flies on and keeps touching), pushes each one back
// (bosses stand firm) and lands a run of hits on it, 0.09 s apart, with the damage numbers
// climbing one step per hit. The copy removes itself once its animation has played through,
// the cast lock is released and, if it touched anything, a run of hits has ended.
//
// `Setting` derives the skill level, MP cost and damage from the character's level and
// skill damage; the action buttons, the skill panel and the hits read the derived values.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine
namespace world {
class Monster_Body;
}

namespace controls {

/// What `Setting` derives, as a value (the rules are tested on their own).
struct SkillFigures {
    std::int32_t lv = 0;          ///< skill level, 0 to maxLv
    std::int32_t useMp = 0;       ///< MP a cast costs
    std::int32_t damage = 0;      ///< damage of one hit, percent of the character's attack
    std::int32_t skillCount = 0;  ///< hits per monster
};

class Skill : public engine::ComponentOf<Skill> {
public:
    /// Seconds after a copy starts until it releases the cast lock.
    static constexpr float kReleaseSeconds = 0.5f;
    /// Normalized time from which a copy (skill 8 aside) makes no new contact.
    static constexpr float kContactWindow = 0.1f;
    /// Seconds between two hits on one monster.
    static constexpr float kHitInterval = 0.09f;
    /// Horizontal impulse pushing an ordinary monster away from the skill.
    static constexpr float kPush = 2.0f;
    /// The flying skill's speed factor: it moves 8 x facing x 2 units per second.
    static constexpr float kFlight = 8.0f;
    /// Number of the skill that flies.
    static constexpr int kFlyingSkill = 8;
    /// Name of a copy of the flying skill.
    static constexpr const char* kFlyingCopy = "Skill_8(Clone)";

    /// The derived figures for a character of level `characterLv` with `skillDamage`
    /// percent of skill damage. Integer divisions truncate; the damage is computed in
    /// single precision and truncated toward zero.
    static SkillFigures Derive(std::int32_t getLv, std::int32_t maxLv, std::int32_t skillCount_Insert,
                               std::int32_t useMp_Insert, std::int32_t damage_Insert, std::int32_t characterLv,
                               float skillDamage);

    /// JSON: "skillName_K", "skillName_E", "skillInfo_K", "skillInfo_E", "icon", "getLv", "coolTime",
    /// "skillCount_Insert", "useMp_Insert", "damage_Insert", "maxLv" (20).
    void Load(const engine::ContentReader& reader) override;
    /// Takes the animator.
    void Awake() override;
    /// Starts the release timer and remembers the character's facing.
    void Start() override;
    /// Played-through check and removal, the contact window, skill 8's flight.
    void Update() override;
    /// A monster body entered the reach: push, then a run of hits.
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Recomputes `lv`, `useMp`, `damage` and `skillCount` from the character's current
    /// level and skill damage (level 1 and none without a record or character).
    void Setting();
    /// The skill number in this object's name ("Skill_10(Clone)" gives 10; 0 without digits).
    int SkillNumber() const;
    /// Hit runs of this copy still going.
    int runningHits() const { return runs_; }

    engine::Ref<engine::Animator> animator;
    /// Set when one of this copy's hit runs has landed all its hits.
    bool skillEnd = false;
    /// The monster body this copy touched last; empty until the first contact.
    engine::Ref<engine::Collider2D> collisionCheck;
    /// The character's horizontal scale when the copy started (its sign is the facing).
    float localScaleX = 1.0f;
    /// The flying skill's velocity, units per second before the factor 2.
    engine::Vec2 moveVelocity{};

    std::string skillName_K, skillName_E, skillInfo_K, skillInfo_E;
    /// Picture the action buttons and the skill panel show for this skill.
    std::string icon;
    std::int32_t getLv = 1;              ///< character level at which the skill becomes available
    float coolTime = 1.0f;               ///< cooldown after a cast, seconds
    std::int32_t skillCount_Insert = 1;  ///< base hits per monster
    std::int32_t useMp_Insert = 0;       ///< base MP cost
    std::int32_t damage_Insert = 100;    ///< base damage, percent of the attack
    std::int32_t lv = 0, skillCount = 0, useMp = 0, damage = 0;
    std::int32_t maxLv = 20;

private:
    engine::Task Hits(engine::Ref<world::Monster_Body> body, int skillNum);
    float NormalizedTime() const;
    void SwitchOffTrigger();
    int runs_ = 0;
    float age_ = 0.0f;  ///< seconds since the copy started (timing without an animator)
    bool hidden_ = false;
};

}  // namespace controls
