/*
 * Answers what touches the character's body: monster contacts go to Damage, field items to their
 * Item_Eat. Two flags gate this, `damage` for hits and `eat` for pickups; each is cleared when its
 * event happens and set again by a coroutine, Blink or Spacing. Damage reads the stats from
 * Player, leaves the arithmetic to MonsterFormulas and writes the new HP to the Database.
 */
#include "player/Player_Body.h"

#include <string>

#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "run/GameManager.h"
#include "world/DamagePopup.h"
#include "world/GameAssets.h"
#include "world/Item_Eat.h"
#include "world/Monster.h"
#include "world/MonsterFormulas.h"
#include "world/Monster_Attack.h"
#include "world/Monster_Body.h"
#include "world/WorldLayers.h"

namespace player {

void Player_Body::Load(const engine::ContentReader& r) {
    damage = r.GetBool("damage", damage);
    eat = r.GetBool("eat", eat);
    r.GetLink("effect", effect);
}

void Player_Body::OnTriggerEnter2D(engine::Collider2D& other) { Watch(other); }
// Checking during the overlap as well lets a monster that is still touching hit again once the
// blink has ended, without a new entry.
void Player_Body::OnTriggerStay2D(engine::Collider2D& other) { Watch(other); }

void Player_Body::Watch(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    const int layer = o.layer();
    if (layer == world::kLayerMonsterBody) {
        const auto* body = o.GetComponent<world::Monster_Body>();
        // A monster body counts only while its own `damaging` flag is clear.
        if (body && !body->damaging) Damage(other);
    } else if (layer == world::kLayerMonsterAttack) {
        Damage(other);
    } else if (layer == world::kLayerItemPickup && eat) {
        // Stopping the earlier spacing first keeps it from setting `eat` back to true in the
        // middle of the new one.
        StopCoroutine(wait);
        wait = StartCoroutine(Spacing());
        // The touched collider belongs to a child; the pickup component is looked up on its
        // parent.
        if (engine::GameObject* item = o.parent()) {
            if (auto* pickup = item->GetComponent<world::Item_Eat>()) pickup->Fade();
        }
    }
}

engine::Task Player_Body::Spacing() {
    eat = false;
    co_await engine::WaitForSeconds{kPickupSpacing};
    eat = true;
}

void Player_Body::Damage(engine::Collider2D& collision) {
    persistence::Database* db = persistence::Database::Instance();
    // Ignored during the blink, without a database, and once HP is 0 or less, so a dead character
    // takes no further hits.
    if (!damage || !db || db->Hp() <= 0) return;
    const Player* p = Player::Instance();
    const engine::Vec2 at = gameObject().transform().position();
    const engine::Vec2 numberAt{at.x, at.y + 0.8f};

    world::PlayerHitDraws draws;
    draws.avoid = core::Random::RollDraw();
    const float avoid = p ? p->avoid : 0.0f;
    bool fromAttack = false;
    std::int32_t monsterAttack = 0;
    // Who hit, the hit effect and the spread only matter for a hit that lands.
    if (!world::MonsterFormulas::Avoids(avoid, draws.avoid)) {
        engine::GameObject& o = collision.gameObject();
        // A substring test, so numbered names such as "MonsterAttack 1" count too. Other names are
        // treated as a body touch, with the Monster taken from the parent.
        fromAttack = o.name().find("MonsterAttack") != std::string::npos;
        if (fromAttack) {
            const world::Monster_Attack* a = o.GetComponent<world::Monster_Attack>();
            if (!a && o.parent()) a = o.parent()->GetComponent<world::Monster_Attack>();
            monsterAttack = a ? a->attack : 0;
            if (o.name() == "MonsterAttack 1") ShowEffect({at.x, at.y - 1.0f});
        } else if (o.parent()) {
            const world::Monster* m = o.parent()->GetComponent<world::Monster>();
            monsterAttack = m ? m->attack : 0;
        }
        // Both ends are included; an avoided hit keeps the default spread of the draws.
        draws.spread = core::Random::RangeInclusive(-10, 10);
    }
    const world::PlayerHitResult hit =
        world::MonsterFormulas::PlayerHit(fromAttack, monsterAttack, p ? p->defense : 0, avoid, draws);
    // Created for an avoided hit as well; only the HP change below depends on landing.
    world::DamagePopup::Create(numberAt, hit.damage, 0);
    if (!hit.avoided) {
        db->SetHp(db->Hp() - hit.damage);
        // Reads HP back after SetHp, so the slot gets the value the database holds.
        db->DataSaveSlot("Hp", db->Hp());
        db->DataSaving();
    }
    // An avoided contact also starts the untouchable window; otherwise a continuing overlap would
    // roll again on the next step.
    damage = false;
    StopCoroutine(bodys);
    bodys = StartCoroutine(Blink());
}

engine::Task Player_Body::Blink() {
    // Even steps are grey and odd ones white: 10 steps of 0.1 s make 1 s. The parent and its
    // renderer are looked up anew each step because either may be gone after a wait.
    for (int i = 0; i < kBlinkSteps; ++i) {
        engine::GameObject* character = gameObject().parent();
        if (auto* s = character ? character->GetComponent<engine::SpriteRenderer>() : nullptr)
            s->color = i % 2 == 0 ? engine::Color::Bytes(120, 120, 120, 255) : engine::Color::White();
        co_await engine::WaitForSeconds{kBlinkStep};
    }
    engine::GameObject* character = gameObject().parent();
    if (auto* s = character ? character->GetComponent<engine::SpriteRenderer>() : nullptr)
        s->color = engine::Color::White();
    // Comes last, so stopping the coroutine early leaves `damage` false until something else sets
    // it.
    damage = true;
}

engine::GameObject* Player_Body::Effect() {
    if (!effect) {
        // The GameAssets template is kept in `effect`, so later hits skip the lookup.
        if (world::GameAssets* assets = world::GameAssets::Instance()) effect = assets->hitEffect.Get();
    }
    return effect.Get();
}

void Player_Body::ShowEffect(engine::Vec2 at) {
    engine::GameObject* templ = Effect();
    if (!templ) return;
    engine::GameObject* parent = nullptr;
    if (run::GameManager* gm = run::GameManager::Instance()) parent = &gm->gameObject();
    engine::GameObject* copy = engine::GameObject::Instantiate(*templ, at, 0.0f, parent);
    if (!copy) return;
    copy->SetActive(true);
    // The effect is a short burst; its copy goes once the burst has faded.
    engine::Ref<engine::GameObject> made(copy);
    // The lambda holds a Ref instead of a raw pointer, so a copy destroyed before the second is up
    // is simply skipped.
    Invoke(
        [made] {
            if (engine::GameObject* o = made.Get()) engine::GameObject::Destroy(o);
        },
        1.0f);
}

}  // namespace player
