/*
 * Resolves a hit on a monster and plays its consequences. Damage draws the random numbers, lets
 * MonsterFormulas work out the result, lowers the parent Monster's HP and then starts coroutines
 * for the flash, the stagger and the closed hit box. It reads skillDamage and damageHeight from
 * the fields, so these must be set before the call.
 */
#include "world/Monster_Body.h"

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "world/DamagePopup.h"
#include "world/Monster.h"
#include "world/MonsterFormulas.h"
#include "world/Monster_Move.h"
#include "world/SmoothFollow2d.h"

namespace world {

Monster* Monster_Body::monster() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<Monster>() : nullptr;
}

void Monster_Body::Damage(const HitterStats& hitter) {
    Monster* m = monster();
    if (!m) return;
    m->lastHitter = hitter;
    MonsterHitDraws draws;
    draws.spread = core::Random::RangeInclusive(-10, 10);
    draws.block = core::Random::RangeInclusive(1, 10000);
    draws.deadly = core::Random::RollDraw();
    // The critical roll is drawn only when the deadly roll missed.
    if (!(draws.deadly <= static_cast<float>(hitter.deadly * 100))) draws.crit = core::Random::RollDraw();
    MonsterHitResult hit = MonsterFormulas::MonsterHit(hitter, skillDamage, m->lv, draws);

    // The rare monster always loses exactly 1 HP, the golden one 777.
    const std::string& name = m->gameObject().name();
    // Copies carry "(Clone)" after the template's name. Replacing the whole result also drops a
    // critical or deadly kind, so these two do not shake the view.
    if (name == "Monster_0(Clone)") hit = {1, PopupKind::Normal};
    else if (name == "Monster_G(Clone)") hit = {777, PopupKind::Normal};
    // HP may fall below zero: 30 less 50 leaves -20, and the HP bar clamps the share it draws.
    m->hp -= hit.amount;

    const engine::Vec2 at = gameObject().transform().position();
    // Each step of damageHeight adds about 0.77 units; 2 steps put the number about 3.04 above the
    // body.
    DamagePopup::Create({at.x, at.y + 1.5f + static_cast<float>(damageHeight) / 1.3f}, hit.amount,
                        static_cast<int>(hit.kind));

    lastHit = hit.kind;
    StopCoroutine(flash_);
    flash_ = StartCoroutine(Flash());
    if (hit.kind != PopupKind::Normal)
        if (SmoothFollow2d* view = SmoothFollow2d::Live()) {
            const bool deadly = hit.kind == PopupKind::Deadly;
            view->Shake(deadly ? kDeadlyShake : kCritShake, deadly ? kDeadlyShakeSeconds : kCritShakeSeconds);
        }

    Monster_Move* move = m->GetComponent<Monster_Move>();
    if (move) move->chase = true;
    const bool boss = m->IsBoss();
    if (!boss) {
        // A new hit restarts the full stagger: one landing 0.3 seconds after the last ends it 0.8
        // seconds after that earlier hit. Bosses are left out, so hits do not freeze their
        // attacks.
        StopCoroutine(stop);
        stop = StartCoroutine(Stagger());
    }
    if (m->hp > 0 && !boss) hpVisible = true;
    StopCoroutine(bodys);
    bodys = StartCoroutine(Pause());
}

engine::Task Monster_Body::Stagger() {
    Monster* m = monster();
    Monster_Move* move = m ? m->GetComponent<Monster_Move>() : nullptr;
    engine::Animator* a = move ? move->anim.Get() : nullptr;
    damaging = true;
    if (a) {
        a->speed = 0.0f;
        a->Play("Damage", -1, 0.0f);
        a->SetBool("Damage", true);
    }
    co_await engine::WaitForSeconds{kStaggerSeconds};
    damaging = false;
    // Fetched again, since the animator may be gone after the wait.
    a = move ? move->anim.Get() : nullptr;
    if (a) {
        a->speed = 1.0f;
        // A dying monster keeps the flag and so stays in its Damage pose.
        if (!(m && m->die)) a->SetBool("Damage", false);
    }
}

engine::Task Monster_Body::Flash() {
    Monster* m = monster();
    auto* sprite = m ? m->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) co_return;
    // With frames of 0.02 seconds the flash loses about a seventh per frame.
    for (float left = 1.0f; left > 0.0f; left -= engine::Time::deltaTime() / kFlashSeconds) {
        sprite->flash = left;
        co_await engine::NextFrame{};
        m = monster();
        sprite = m ? m->GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!sprite) co_return;
    }
    // The last value written in the loop is still above zero, so the white is cleared here.
    sprite->flash = 0.0f;
}

engine::Task Monster_Body::Pause() {
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (box) box->SetEnabled(false);
    co_await engine::WaitForSeconds{kPauseSeconds};
    Monster* m = monster();
    box = GetComponent<engine::BoxCollider2D>();
    // A monster that died meanwhile keeps its hit box closed.
    if (box && !(m && m->die)) box->SetEnabled(true);
}

}  // namespace world
