/*
 * Moves a pet in fixed steps, either after the character or wandering near it. Move compares the
 * two positions and sets the follow velocity, Walk adds the wandering inside the follow distance,
 * and FixedUpdate then applies the velocity. The Wander coroutine runs beside them and only
 * changes `state`, which Walk reads at each step.
 */
#include "player/Pet.h"

#include <cmath>

#include "core/DigitsOf.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Collider2D.h"
#include "player/Player_Move.h"
#include "world/Item_Eat.h"
#include "world/WorldLayers.h"

namespace player {

void Pet::Load(const engine::ContentReader& r) {
    distanceX2 = r.GetFloat("distanceX2", distanceX2);
    distanceY = r.GetFloat("distanceY", distanceY);
}

void Pet::Start() {
    target = engine::GameObject::Find("Player");
    anim = GetComponent<engine::Animator>();
    // The number comes from the digits in the object's name and must be known before Mode runs.
    petNum = core::DigitsOf(gameObject().name());
    enumerator = StartCoroutine(Wander());
    Mode();
}

void Pet::Mode() {
    // Other numbers keep the starting speed of 3.5 and the follow distance of 3.
    if (petNum < 1 || petNum > 3) return;
    move_speed = kSpeed;
    distanceX = static_cast<float>(petNum + 2);
}

engine::Task Pet::Wander() {
    while (true) {
        // Waits before choosing, so a pet stands for its first second, and a direction set by Walk
        // at the edge holds for a full second after the restart.
        co_await engine::WaitForSeconds{kWanderEvery};
        state = core::Random::RangeInclusive(0, 2);
    }
}

bool Pet::moving() const { return moving_; }

void Pet::SetMove(bool move) {
    moving_ = move;
    if (engine::Animator* a = anim.Get()) a->SetBool("Move", move);
}

void Pet::Face(float side) {
    engine::Transform& t = gameObject().transform();
    // The absolute value makes repeated calls harmless: a scale of -2 faced right becomes 2 and
    // stays 2.
    t.SetLocalScale({side * std::fabs(t.localScale().x), t.localScale().y});
}

void Pet::FixedUpdate() {
    // Move goes first: within the follow distance it clears the "Move" flag, and Walk sets it
    // again for a wandering pet. The other way round the pet would slide without its walking
    // animation.
    Move();
    Walk();
    if (moveVelocity.x != 0.0f || moveVelocity.y != 0.0f) {
        engine::Transform& t = gameObject().transform();
        t.SetPosition(t.position() + moveVelocity * (move_speed * engine::Time::fixedDeltaTime()));
    }
}

void Pet::Move() {
    const engine::GameObject* player = target.Get();
    if (!player) return;
    const engine::Vec2 p = player->transform().position();
    engine::Transform& t = gameObject().transform();
    const float x = t.position().x;
    if (x < p.x - distanceX) {
        moveVelocity = {1.0f, 0.0f};
        Face(1.0f);
        SetMove(true);
    } else if (x > p.x + distanceX) {
        moveVelocity = {-1.0f, 0.0f};
        Face(-1.0f);
        SetMove(true);
    } else {
        moveVelocity = {};
        SetMove(false);
    }
    // Left behind by a jump, a fall or a teleport: back onto the character once it stands.
    const Player_Move* mover = player->GetComponent<Player_Move>();
    // Waiting until the character stands keeps the pet from being put down in mid-air.
    if (!mover || !mover->stand) return;
    // A character at height 5 and a pet at 0 are 5 apart, more than the default 4, so the pet
    // jumps. The horizontal test below then finds no gap left.
    if (std::fabs(p.y - t.position().y) > distanceY) {
        t.SetPosition(p);
        Mode();
    }
    if (std::fabs(p.x - t.position().x) > distanceX2) {
        t.SetPosition(p);
        Mode();
    }
}

void Pet::Walk() {
    const engine::GameObject* player = target.Get();
    if (!player) return;
    const float px = player->transform().position().x;
    engine::Transform& t = gameObject().transform();
    const float x = t.position().x;
    if (std::fabs(x - px) < distanceX) {
        // Two thirds of 6.5 is about 4.33 units per second.
        const float step = move_speed * kWanderFactor * engine::Time::fixedDeltaTime();
        if (state == 2) {
            SetMove(true);
            Face(1.0f);
            t.SetPosition({x + step, t.position().y});
        } else if (state == 1) {
            SetMove(true);
            Face(-1.0f);
            t.SetPosition({x - step, t.position().y});
        } else if (state == 0) {
            SetMove(false);
        }
    }
    // At the edge of its distance the pet turns back toward the character.
    const float now = t.position().x;
    // With a distance of 3 and the character at x 10, a pet between 7 and 7.1 is sent right, and
    // one between 12.9 and 13 left. Restarting the coroutine keeps an almost finished wait from
    // replacing the new direction at once.
    if (now > px - distanceX && now < px - distanceX + kEdge) {
        StopCoroutine(enumerator);
        state = 2;
        enumerator = StartCoroutine(Wander());
    } else if (now > px + distanceX - kEdge && now < px + distanceX) {
        StopCoroutine(enumerator);
        state = 1;
        enumerator = StartCoroutine(Wander());
    }
}

void Pet::OnTriggerStay2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    // The collider that counts sits on a child object, while the pickup component is on its
    // parent. Entering and staying both lead here, so Fade can be called repeatedly for one drop.
    if (o.layer() != world::kLayerItemPickup) return;
    if (engine::GameObject* item = o.parent())
        if (auto* pickup = item->GetComponent<world::Item_Eat>()) pickup->Fade();
}

}  // namespace player
