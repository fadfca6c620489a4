/*
 * Carries a monster from its first fade-in through death and payout to its return for reuse or the
 * end of a boss fight. Update() polls hp, and sw lets a single death through per life; Die() then
 * rolls the drops, awards experience and saves before it starts the fade-out. That coroutine ends
 * in EndOfFade(), which hides an ordinary monster until Reborn() or settles a boss. The payout
 * reads lastHitter, so whoever lowers hp must leave the hitter's bonuses there before the next
 * Update().
 */
#include "world/Monster.h"

#include <algorithm>
#include <string>

#include "core/DigitsOf.h"
#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemType.h"
#include "persistence/Database.h"
#include "persistence/MaxCount.h"
#include "run/DailyCheck.h"
#include "run/ProgressCounter.h"
#include "ui/InfoText.h"
#include "ui/PanelManager.h"
#include "ui/Sfx.h"
#include "ui/Timer.h"
#include "world/Boss_HP.h"
#include "world/DropTables.h"
#include "world/Item_Drop.h"
#include "world/MonsterFormulas.h"
#include "world/Monster_Body.h"
#include "world/Monster_Boss.h"
#include "world/Monster_Hp.h"
#include "world/Monster_Move.h"
#include "world/Spawn.h"
#include "world/raid/BossRaid.h"
#include "world/raid/BossReward.h"

namespace world {

void Monster::Load(const engine::ContentReader& r) {
    lv = r.GetInt("lv", lv);
    attack = r.GetInt("attack", attack);
    // The fallback has to fit an int while hp_Max is 64-bit, so it is clamped first; without that
    // a larger value would wrap in the cast.
    hp_Max = r.GetInt("hp_Max", static_cast<int>(std::min<std::int64_t>(hp_Max, INT32_MAX)));
    dropExp = r.GetInt("dropExp", dropExp);
    dropCoin = r.GetInt("dropCoin", dropCoin);
    dropItemNum = r.GetInt("dropItemNum", dropItemNum);
    dieSound = r.GetInt("dieSound", dieSound);
    r.GetLink("coin", coin);
    r.GetLink("itemParent", itemParent);
}

// hp is 0 until this runs, and Die() takes 0 for a death, so it must be filled from hp_Max before
// the first Update().
void Monster::Awake() {
    gameObject().transform().SetLocalScale({kCreatedScale, kCreatedScale});
    color = GetComponent<engine::SpriteRenderer>();
    hp = hp_Max;
    FadeIn();
}

void Monster::Update() { Die(); }

bool Monster::IsBoss() const { return GetComponent<Monster_Boss>() != nullptr; }

void Monster::Die() {
    // hp stays at 0 through the whole fade-out, so without sw the rewards would be paid again on
    // every frame.
    if (!sw || hp > 0) return;
    hp = 0;
    die = true;
    sw = false;
    const bool boss = IsBoss();
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayNamed("PlayMonster_Die_" + std::to_string(dieSound));
    DropTables::Run((boss ? "DropBoss_" : "DropEquip_") + std::to_string(dropItemNum), *this);
    DropItem(0, kCoinRate);
    AwardExp();
    if (boss) {
        if (Boss_HP* bar = Boss_HP::Find()) bar->Show(false);
        if (ui::Timer* timer = ui::Timer::Instance()) timer->Show(false);
    }
    run::ProgressCounter::MonsterDefeated(boss);
    if (boss) {
        if (Monster_Move* move = GetComponent<Monster_Move>()) {
            if (engine::Animator* a = move->anim.Get()) {
                a->Play("Damage", -1, 0.0f);
                a->SetBool("Damage", true);
            }
        }
    }
    // Comes after AwardExp() has stored the new Exp, so the commit includes it.
    if (persistence::Database* db = persistence::Database::Instance()) db->DataSaving();
    FadeOut();
}

// The player's level is read before the experience is added, so the level gap is the one at the
// moment of the kill. The info text shows the award, not the new total. Without a database nothing
// is awarded or shown.
void Monster::AwardExp() {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    const float bonus = lastHitter.exp;
    const int expEvent = run::DailyCheck::Events().expEvent;
    const std::int64_t award = MonsterFormulas::KillExp(dropExp, bonus, expEvent, lv, db->Lv());
    db->SetExp(db->Exp() + award);
    db->DataSaveSlot("Exp", std::to_string(db->Exp()));
    if (ui::InfoText* info = ui::InfoText::Instance()) info->Info("exp", award);
}

// The roll succeeds when the draw is at or below the adjusted chance. With the coin rate of
// 5,000,000, a drop bonus of 20 and no event, the limit is 6,000,000, or 60 %.
void Monster::DropItem(std::int32_t itemNum, float rate) {
    const int dropEvent = run::DailyCheck::Events().dropEvent;
    const float effective = MonsterFormulas::DropChance(rate, lastHitter.drop, dropEvent);
    if (!(core::Random::ChanceDraw() <= effective)) return;
    const bool boss = IsBoss();
    std::int32_t num = itemNum;
    std::int32_t amount = 0;
    std::int32_t grade = 0;
    int copies = 1;
    if (itemNum == 0) {
        // The hitter's bonus goes in before the split. With dropCoin 95 and a bonus of 5 the sum
        // is 100: an ordinary monster leaves one drop of 100, a boss ten drops of 10.
        dropCoin = dropCoin + lastHitter.coin;
        amount = MonsterFormulas::CoinPerDrop(dropCoin, boss);
        copies = MonsterFormulas::CoinDropCount(boss);
    } else if (!items::ItemType::IsStack(items::ItemType::Of(itemNum))) {
        // Only items that do not stack get a grade roll; coins and stackable items keep grade 0.
        grade = MonsterFormulas::EquipGrade(core::Random::ChanceDraw(), boss);
    }
    engine::GameObject* templ = coin.Get();
    Item_Drop* drop = templ ? templ->GetComponent<Item_Drop>() : nullptr;
    if (!drop) return;
    // The values are written to the shared template before the copies are made from it, so they
    // must be set anew for each roll.
    drop->itemNum = num;
    drop->level = grade;
    // A scroll, potion or piece of equipment keeps the coin amount last written.
    if (itemNum == 0) drop->coin = amount;
    const engine::Vec2 at = gameObject().transform().position();
    for (int i = 0; i < copies; ++i) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*templ, at, 0.0f, itemParent.Get());
        if (copy && !copy->activeSelf()) copy->SetActive(true);
    }
}

// The clamp matters because the last step of either fade usually overshoots 0 or 1.
void Monster::SetAlpha(float alpha) {
    if (engine::SpriteRenderer* s = color.Get()) s->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

// Stopping the running fade first keeps two coroutines from writing the alpha in turn. It also
// cancels a fade-out before it reaches EndOfFade().
void Monster::FadeIn() {
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeInRun());
}

void Monster::FadeOut() {
    StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeOutRun());
}

// t grows by 2 per second, so the sprite is half visible after 0.25 s and solid after 0.5 s.
engine::Task Monster::FadeInRun() {
    float t = 0.0f;
    SetAlpha(0.0f);
    while (t < 1.0f) {
        co_await engine::NextFrame{};
        t += 2.0f * engine::Time::deltaTime();
        SetAlpha(t);
    }
}

// Alpha follows elapsed time rather than frame count: 0.75 s into the 1.5 s fade it is 0.5.
// EndOfFade() runs once, after the loop, and only if no other fade has replaced this one.
engine::Task Monster::FadeOutRun() {
    float t = 0.0f;
    float alpha = 1.0f;
    SetAlpha(alpha);
    while (alpha > 0.0f) {
        co_await engine::NextFrame{};
        t += engine::Time::deltaTime() / kFadeOutSeconds;
        alpha = 1.0f - t;
        SetAlpha(alpha);
    }
    EndOfFade();
}

void Monster::EndOfFade() {
    if (!IsBoss()) {
        engine::GameObject* parent = gameObject().parent();
        // The count is lowered only under a parent named "Spawn" that also carries the Spawn
        // component; any other monster is just hidden.
        if (parent && parent->name() == "Spawn") {
            if (Spawn* spawn = parent->GetComponent<Spawn>()) spawn->count -= 1;
        }
        // Deactivated rather than destroyed, so that the same object can be placed again and
        // passed through Reborn().
        gameObject().SetActive(false);
        return;
    }
    // A fight paid for at the raid pays no reward and leaves the boss faded where it fell.
    if (BossRaid* raid = BossRaid::Instance(); raid && raid->payEnter) {
        // Cleared here so the flag covers a single fight.
        raid->payEnter = false;
        return;
    }
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    BossReward* reward = BossReward::Instance();
    const std::int32_t r1 = reward ? reward->reward_1 : 0;
    const std::int32_t r2 = reward ? reward->reward_2 : 0;
    const std::int64_t cashMax = persistence::MaxCount::CashCeiling();
    const std::int64_t diceMax = persistence::MaxCount::DiceCeiling();
    ui::PanelManager* panels = ui::PanelManager::Instance();
    // Cash and dice are paid together or not at all, and each sum must stay strictly below its
    // ceiling: with a ceiling of 1000, 990 plus 10 is refused. The 64-bit sums cannot overflow in
    // the comparison.
    if (static_cast<std::int64_t>(db->Cash()) + r1 < cashMax && static_cast<std::int64_t>(db->Dice()) + r2 < diceMax) {
        db->SetCash(db->Cash() + r1);
        db->SetDice(db->Dice() + r2);
        db->DataSave("Cash", db->Cash());
        db->DataSave("Dice", db->Dice());
        if (reward) reward->ShowRewards();
        if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayOK();
        if (panels && panels->bossClearPanel) panels->bossClearPanel->SetActive(true);
    } else if (panels) {
        // When both would be too high, the gem message wins.
        panels->Panel(static_cast<std::int64_t>(db->Cash()) + r1 >= cashMax ? "gemFull" : "diceFull");
    }
    // The boss's slot comes from the digits in its object name, and the range check keeps a name
    // without a matching slot from indexing outside bossRaid.
    const int number = core::DigitsOf(gameObject().name());
    if (number >= 0 && number < static_cast<int>(db->bossRaid.size())) {
        db->bossRaid[number] = 1;
        db->DataSaveSlot("bossRaid", number, 1);
    }
    db->DataSaving();
    // Last step, because the name of the object is still needed above.
    engine::GameObject::Destroy(&gameObject());
}

// Undoes what the last life left behind on the monster, its mover, its body and its HP bar. hp and
// sw are restored together, since sw with hp still at 0 would count as a new death.
void Monster::Reborn() {
    if (engine::SpriteRenderer* s = color.Get()) {
        s->color = engine::Color::White();
        s->flash = 0.0f;  // a flash cut short by the death fade
    }
    die = false;
    sw = true;
    hp = hp_Max;
    // Without this, a death before the first hit of the new life would pay out with the previous
    // hitter's bonuses.
    lastHitter = {};
    if (Monster_Move* move = GetComponent<Monster_Move>()) {
        move->State();
        move->chase = false;
    }
    // Children are found by position: 0 is the body and 2 the HP bar. The count checks let a
    // monster with fewer children through.
    if (gameObject().childCount() > 0) {
        engine::GameObject* bodyObject = gameObject().GetChild(0);
        if (Monster_Body* body = bodyObject->GetComponent<Monster_Body>()) {
            body->damaging = false;
            body->hpVisible = false;
            body->count.fill(0);
            body->damageHeight = 0;
        }
        if (auto* box = bodyObject->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    }
    if (gameObject().childCount() > 2) {
        if (Monster_Hp* bar = gameObject().GetChild(2)->GetComponent<Monster_Hp>()) bar->Reborn();
    }
    FadeIn();
}

}  // namespace world
