/*
 * Runs a boss fight in two halves that meet in the animator's flags. The Attacks coroutine picks a
 * move and raises "Attack_1" or "Attack_2"; Update watches that animation, makes the attack object
 * in its second half and lowers the flags at its end. Start must come first, as it finds the
 * player, the animator and the attack objects that both halves use. Update also feeds the boss HP
 * bar.
 */
#include "world/Monster_Boss.h"

#include <cmath>
#include <string>

#include "core/DigitsOf.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/GameManager.h"
#include "ui/Timer.h"
#include "world/Boss_HP.h"
#include "world/Monster.h"
#include "world/MonsterFormulas.h"
#include "world/Monster_Attack.h"
#include "world/Monster_Move.h"
#include "world/raid/BossReward.h"

namespace world {

void Monster_Boss::Load(const engine::ContentReader& r) {
    bossSize = r.GetFloat("bossSize", bossSize);
    r.GetLinks("attackSkill", attackSkillLinks_);
}

void Monster_Boss::Start() {
    // Links are resolved here rather than in Load. One that finds nothing still takes its place,
    // which keeps the numbering, and AttackSkill ignores it.
    for (const engine::Link<>& skill : attackSkillLinks_) attackSkill.emplace_back(skill.Get());
    // Without links given, the boss's own (inactive) children "MonsterAttack 0" to "2".
    if (attackSkill.empty()) {
        for (int n = 0; n < 3; ++n)
            attackSkill.emplace_back(gameObject().FindChild("MonsterAttack " + std::to_string(n)));
    }
    Monster_Move* move = GetComponent<Monster_Move>();
    anim = move ? move->anim : engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    player = move && move->player ? move->player : engine::Ref<engine::GameObject>(engine::GameObject::Find("Player"));
    if (move) move->chase = true;
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetMass(0.7f);
    // Growing about the middle would sink the feet into the floor under it: lift the boss by
    // what the lower half of its body box grew.
    engine::Transform& t = gameObject().transform();
    const float before = t.localScale().y;
    if (const auto* box = GetComponent<engine::BoxCollider2D>()) {
        // Distance from the origin to the lower edge of the box at scale 1. With a height of 1.8,
        // no offset and growth from 1 to 2.2, the boss is lifted by 1.2 * 0.9 = 1.08.
        const float feet = box->size().y * 0.5f - box->offset().y;
        t.SetPosition(t.position() + engine::Vec2{0.0f, (bossSize - before) * feet});
    }
    // A positive x scale also means the boss starts out facing right.
    t.SetLocalScale({bossSize, bossSize});
    if (Boss_HP* bar = Boss_HP::Find()) bar->Show(true);
    if (ui::Timer* timer = ui::Timer::Instance()) {
        timer->Show(true);
        timer->time = ui::Timer::kBossSeconds;
    }
    if (BossReward* reward = BossReward::Instance()) reward->Reward(core::DigitsOf(gameObject().name()));
    // Started after the player and animator are set, because the sequence reads both.
    StartCoroutine(Attacks());
}

engine::Task Monster_Boss::Attacks() {
    for (;;) {
        // The wait stands at the top, so every continue below passes through it and the loop
        // cannot spin within one frame.
        co_await engine::WaitForSeconds{1.5f + core::Random::Value(0.5f, 0.8f)};
        const engine::GameObject* p = player.Get();
        if (!p) continue;
        const engine::Vec2 me = gameObject().transform().position();
        const engine::Vec2 them = p->transform().position();
        const float dx = std::fabs(me.x - them.x);
        const float dy = std::fabs(me.y - them.y);
        if (dx > 90.0f || dy > 50.0f) continue;
        // The even choice is drawn only in the middle band, where it decides.
        const int coin = dx >= 5.0f && dx < 9.0f ? core::Random::RangeInclusive(0, 1) : 0;
        // 0 means no attack this round, 1 the first move and anything else the second.
        const int choice = MonsterFormulas::BossAttackChoice(dx, dy, them.y, coin);
        attack = choice != 0;
        if (engine::Animator* a = anim.Get(); a && choice != 0) a->SetBool(choice == 1 ? "Attack_1" : "Attack_2", true);
    }
}

void Monster_Boss::Update() {
    const Monster* m = GetComponent<Monster>();
    if (m && m->hp_Max > 0) {
        if (!bar_) bar_ = Boss_HP::Find();
        if (Boss_HP* bar = bar_.Get())
            bar->SetValue(static_cast<float>(static_cast<double>(m->hp) / static_cast<double>(m->hp_Max)));
    }
    engine::Animator* a = anim.Get();
    if (!a) return;
    // Only an attack state's own time counts; an idle loop's time runs far past 1.
    if (!a->IsName("Attack_1") && !a->IsName("Attack_2")) return;
    const float t = a->normalizedTime();
    const bool a1 = a->GetBool("Attack_1");
    const bool a2 = a->GetBool("Attack_2");
    // changeSw lets one object through per animation: it is cleared here and set again when the
    // animation ends. For the 0.9 second attack states the window runs from 0.45 to 0.9 seconds.
    if (m && !m->die && t > 0.5f && t < 1.0f && (a1 || a2) && changeSw) {
        changeSw = false;
        const engine::GameObject* p = player.Get();
        const float playerY = p ? p->transform().position().y : 0.0f;
        const BossSkillChoice c = MonsterFormulas::BossSkill(a1 ? 1 : 2, playerY);
        // A list too short for the chosen skill yields no object, yet the move still counts as
        // used.
        if (c.skill < static_cast<int>(attackSkill.size()))
            AttackSkill(attackSkill[c.skill].Get(), c.distanceX, c.distanceY);
    }
    // Lowering both flags sends the animator back to Idle and readies changeSw for the next move.
    if (t > 1.0f && (a1 || a2)) {
        a->SetBool("Attack_1", false);
        a->SetBool("Attack_2", false);
        attack = false;
        changeSw = true;
    }
}

// The sign of the x scale is the facing. A boss at x 10 with distanceX 3 places the object at 13
// when facing right and at 7 when facing left.
void Monster_Boss::AttackSkill(engine::GameObject* skill, float distanceX, float distanceY) {
    if (!skill) return;
    const engine::Transform& tr = gameObject().transform();
    const engine::Vec2 at = tr.position();
    const bool right = tr.localScale().x > 0.0f;
    engine::GameObject* parent = nullptr;
    if (run::GameManager* gm = run::GameManager::Instance()) parent = &gm->gameObject();
    const engine::Vec2 place{right ? at.x + distanceX : at.x - distanceX, at.y + 1.0f + distanceY};
    engine::GameObject* copy = engine::GameObject::Instantiate(*skill, place, 0.0f, parent);
    if (!copy) return;
    engine::Vec2 s = copy->transform().localScale();
    if (!right) s.x = -s.x;
    // BossAttackMiddle divides by bossSize in expectation of this scaling; changing one without
    // the other moves the hit boxes off their targets. The negative x mirrors the object for a
    // boss facing left.
    copy->transform().SetLocalScale({s.x * bossSize, s.y * bossSize});
    if (auto* hit = copy->GetComponent<Monster_Attack>()) {
        const Monster* m = GetComponent<Monster>();
        hit->attack = m ? m->attack : 0;
    }
    // Comes last, so the object begins with its final scale and attack value.
    copy->SetActive(true);
}

}  // namespace world
