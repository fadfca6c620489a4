/*
 * Moves a monster sideways through one shared field, state, written at two rates. The States
 * coroutine picks a direction after a random wait; FixedUpdate calls Move, which turns state into
 * a facing and a shift, and may reverse a chasing monster between decisions. Both hold a hurt or
 * dead monster still.
 */
#include "world/Monster_Move.h"

#include <cmath>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Rigidbody2D.h"
#include "world/Monster.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"

namespace world {

void Monster_Move::Load(const engine::ContentReader& r) {
    move_speed = r.GetFloat("move_speed", move_speed);
    jumpPower = r.GetFloat("jumpPower", jumpPower);
}

void Monster_Move::Awake() {
    rigidbody2D = GetComponent<engine::Rigidbody2D>();
    anim = GetComponent<engine::Animator>();
    player = engine::GameObject::Find("Player");
    if (gameObject().childCount() > 0) body = gameObject().GetChild(0);
}

void Monster_Move::Start() { State(); }

void Monster_Move::State() {
    // The old loop is stopped first, or two loops would write state by turns.
    StopCoroutine(states_);
    states_ = StartCoroutine(States());
}

Monster_Body* Monster_Move::BodyOf() const {
    engine::GameObject* b = body.Get();
    return b ? b->GetComponent<Monster_Body>() : nullptr;
}

bool Monster_Move::Dead() const {
    const Monster* m = GetComponent<Monster>();
    return m && m->die;
}

engine::Task Monster_Move::States() {
    state = 0;
    for (;;) {
        const Monster_Body* b = BodyOf();
        if ((b && b->damaging) || Dead()) {
            state = 0;
            co_await engine::NextFrame{};
            continue;
        }
        // A hit during this wait goes unnoticed here until the loop comes round, so state can
        // still hold a direction; Move therefore tests for damage and death itself.
        co_await engine::WaitForSeconds{core::Random::Value(0.0f, 2.0f)};
        engine::GameObject* p = player.Get();
        if (!p) {
            player = engine::GameObject::Find("Player");
            p = player.Get();
        }
        if (chase && p) {
            state = gameObject().transform().position().x < p->transform().position().x ? 1 : 2;
        } else if (!chase) {
            // 0 and 3 both stand still, so two of the four values are a rest.
            state = core::Random::RangeInclusive(0, 3);
        }
    }
}

void Monster_Move::FixedUpdate() {
    const float x = gameObject().transform().position().x;
    Move();
    // The walking pose shows while the monster actually moved this step.
    if (engine::Animator* a = anim.Get()) a->SetBool("Walk", gameObject().transform().position().x != x);
}

void Monster_Move::Move() {
    const Monster_Boss* boss = GetComponent<Monster_Boss>();
    const Monster_Body* b = BodyOf();
    if ((boss && boss->attack) || state == 0 || (b && b->damaging) || Dead()) return;
    engine::Transform& tr = gameObject().transform();
    const engine::GameObject* p = player.Get();
    if (chase && p) {
        // With the player at x 10, a monster at 13 is past any margin and turns left, while one at
        // 10.5 is inside any margin and keeps its direction, walking on through the player. The
        // margin is drawn anew each step, so the turn comes somewhere from 1 to 2.5 units away.
        const float px = p->transform().position().x;
        float r = core::Random::Value(1.0f, 2.5f);
        if (tr.position().x > px + r) {
            state = 1;
        } else {
            r = core::Random::Value(1.0f, 2.5f);
            if (tr.position().x < px - r) state = 2;
        }
    }
    const engine::Vec2 scale = tr.localScale();
    const float step = move_speed * engine::Time::fixedDeltaTime();
    if (state == 1) {
        // fabs sets the sign outright; plain negation would flip the facing on every step.
        tr.SetLocalScale({-std::fabs(scale.x), scale.y});
        tr.SetPosition(tr.position() + engine::Vec2{-step, 0.0f});
    } else if (state == 2) {
        tr.SetLocalScale({std::fabs(scale.x), scale.y});
        tr.SetPosition(tr.position() + engine::Vec2{step, 0.0f});
    }
}

}  // namespace world
