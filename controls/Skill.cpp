/*
 * Runs a skill copy from its start to its removal and derives its figures. Update follows the
 * animation's normalized time to close the contact window, move the flying skill and remove the
 * copy; a contact pushes the monster and starts a Hits coroutine for that body. The two sides meet
 * in collisionCheck and skillEnd, which Update reads to decide whether the copy must stay alive.
 * Hit progress is counted on the monster body, in a slot chosen by the skill number from the
 * copy's name.
 */
#include "controls/Skill.h"

#include "controls/SkillManager.h"
#include "core/DigitsOf.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "ui/Sfx.h"
#include "world/Monster.h"
#include "world/Monster_Body.h"
#include "world/WorldLayers.h"

namespace controls {
namespace {
/// Hit counters a monster body keeps, by skill number.
constexpr int kCounters = 99;
/// Seconds a copy without an animator takes to "play through".
constexpr float kFallbackLength = 1.0f;
}  // namespace

// Example with getLv 5, maxLv 20 and a character of level 10: lv is 6, the cost divisor is 14 / 5
// + 1 = 3, so a base cost of 30 becomes 10. At maxLv the divisor is 1 and the full cost applies.
SkillFigures Skill::Derive(std::int32_t getLv, std::int32_t maxLv, std::int32_t skillCount_Insert,
                           std::int32_t useMp_Insert, std::int32_t damage_Insert, std::int32_t characterLv,
                           float skillDamage) {
    SkillFigures f;
    f.lv = characterLv - getLv + 1;
    if (f.lv < 0) f.lv = 0;
    // This cap also protects the division below: with maxLv 20, an uncapped lv of 25 would make
    // the divisor -5 / 5 + 1 = 0.
    if (f.lv > maxLv) f.lv = maxLv;
    // The cost climbs to its full value in five steps as the skill grows.
    f.useMp = useMp_Insert / ((maxLv - f.lv) / 5 + 1);
    // Two points are lost per level short of the maximum: a base of 100 at level 6 of 20 gives 72,
    // and 50 percent skill damage lifts that to 108.
    const float base = static_cast<float>(damage_Insert - 2 * (maxLv - f.lv));
    f.damage = static_cast<std::int32_t>((skillDamage / 100.0f + 1.0f) * base);
    f.skillCount = skillCount_Insert;
    return f;
}

void Skill::Load(const engine::ContentReader& r) {
    // The reads pass the field's current value as the fallback, so a missing key keeps the
    // default.
    skillName_K = r.GetString("skillName_K", skillName_K);
    skillName_E = r.GetString("skillName_E", skillName_E);
    skillInfo_K = r.GetString("skillInfo_K", skillInfo_K);
    skillInfo_E = r.GetString("skillInfo_E", skillInfo_E);
    icon = r.GetString("icon", icon);
    getLv = r.GetInt("getLv", getLv);
    coolTime = r.GetFloat("coolTime", coolTime);
    skillCount_Insert = r.GetInt("skillCount_Insert", skillCount_Insert);
    useMp_Insert = r.GetInt("useMp_Insert", useMp_Insert);
    damage_Insert = r.GetInt("damage_Insert", damage_Insert);
    maxLv = r.GetInt("maxLv", maxLv);
    if (maxLv < 1) {
        r.Error("maxLv must be 1 or more");
        maxLv = 20;
    }
    if (coolTime < 0.0f) {
        r.Error("coolTime must not be negative");
        coolTime = 0.0f;
    }
}

void Skill::Awake() { animator = GetComponent<engine::Animator>(); }

void Skill::Start() {
    Invoke(
        [] {
            if (SkillManager* manager = SkillManager::Instance()) manager->skillAttack = false;
        },
        kReleaseSeconds);
    // The facing is taken once, so a flying copy keeps its direction when the character turns
    // afterwards.
    if (const player::Player* character = player::Player::Instance())
        localScaleX = character->gameObject().transform().localScale().x;
}

float Skill::NormalizedTime() const {
    if (const engine::Animator* a = animator.Get()) return a->normalizedTime();
    return age_ / kFallbackLength;
}

void Skill::Update() {
    age_ += engine::Time::deltaTime();
    const float t = NormalizedTime();
    if (t > 1.0f) {
        // Played through: out of sight, and gone as soon as nothing holds it any more.
        if (!hidden_)
            for (auto* sprite : gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
                sprite->SetEnabled(false);
        // Hiding is done once, but the removal test below repeats on later updates, because the
        // Hits coroutines belong to this component and need it alive.
        hidden_ = true;
        const bool locked = SkillManager::Casting();
        const bool touched = static_cast<bool>(collisionCheck);
        if (!locked && (!touched || skillEnd)) engine::GameObject::Destroy(&gameObject());
    }
    const bool flying = gameObject().name() == kFlyingCopy;
    if (t >= kContactWindow && !flying) SwitchOffTrigger();
    if (flying) {
        moveVelocity = {kFlight * localScaleX, 0.0f};
        engine::Transform& tr = gameObject().transform();
        // Facing right at scale 1, a frame of 0.02 s moves the copy 8 x 2 x 0.02 = 0.32 units.
        tr.SetPosition(tr.position() + moveVelocity * (2.0f * engine::Time::deltaTime()));
    }
}

void Skill::SwitchOffTrigger() {
    // The first collider found is the one switched off, tried in the order box, capsule, circle.
    engine::Collider2D* trigger = GetComponent<engine::BoxCollider2D>();
    if (!trigger) trigger = GetComponent<engine::CapsuleCollider2D>();
    if (!trigger) trigger = GetComponent<engine::CircleCollider2D>();
    if (trigger && trigger->enabled()) trigger->SetEnabled(false);
}

void Skill::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& bodyObject = other.gameObject();
    if (bodyObject.layer() != world::kLayerMonsterBody) return;
    collisionCheck = &other;
    engine::GameObject* monster = bodyObject.parent();
    auto* body = bodyObject.GetComponent<world::Monster_Body>();
    if (!monster || !body) return;
    const world::Monster* m = body->monster();
    if (!(m && m->IsBoss())) {
        if (auto* rb = monster->GetComponent<engine::Rigidbody2D>()) {
            const bool right = gameObject().transform().position().x < monster->transform().position().x;
            // Clearing the velocity first makes the push equally strong whatever the monster was
            // doing.
            rb->SetVelocity({0.0f, 0.0f});
            rb->AddForce({right ? kPush : -kPush, 0.0f}, engine::ForceMode2D::Impulse);
        }
    }
    ++runs_;
    StartCoroutine(Hits(body, SkillNumber()));
}

// One run per touched body. With skillCount 3 the hits land at about 0, 0.09 and 0.18 s, and the
// pass after the next wait finds the counter full, resets it and ends the run.
engine::Task Skill::Hits(engine::Ref<world::Monster_Body> body, int skillNum) {
    Setting();
    const bool counted = skillNum >= 0 && skillNum < kCounters;
    const auto n = static_cast<std::size_t>(counted ? skillNum : 0);
    while (true) {
        // Fetched again on each pass, since the monster may have gone during the wait.
        world::Monster_Body* b = body.Get();
        if (!b || !counted) break;
        if (b->count[n] >= skillCount) {
            // Back to 0, so that a later cast of this skill starts its count afresh on the same
            // body.
            b->count[n] = 0;
            b->damageHeight = 0;
            skillEnd = true;
            break;
        }
        ++b->count[n];
        ++b->damageHeight;
        // Set before the call, because Damage receives just the attacker's stats as its argument.
        b->skillDamage = damage;
        const player::Player* character = player::Player::Instance();
        b->Damage(character ? character->Hitter() : world::HitterStats{});
        if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlaySkillDamage(skillNum);
        co_await engine::WaitForSeconds{kHitInterval};
    }
    --runs_;
}

int Skill::SkillNumber() const { return core::DigitsOf(gameObject().name()); }

void Skill::Setting() {
    const persistence::Database* db = persistence::Database::Instance();
    const player::Player* character = player::Player::Instance();
    const SkillFigures f = Derive(getLv, maxLv, skillCount_Insert, useMp_Insert, damage_Insert, db ? db->Lv() : 1,
                                  character ? character->skillDamage : 0.0f);
    lv = f.lv;
    useMp = f.useMp;
    damage = f.damage;
    skillCount = f.skillCount;
}

}  // namespace controls
