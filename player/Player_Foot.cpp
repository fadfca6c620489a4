/*
 * Passes the layer of whatever the foot touches, by trigger or by collision, to Touch, which on
 * ground runs Player_Move::landing and then resets the gravity scale.
 */
#include "player/Player_Foot.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/Player_Move.h"

namespace player {

void Player_Foot::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject().layer()); }

void Player_Foot::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) Touch(collision.collider->gameObject().layer());
}

void Player_Foot::Touch(int layer) {
    if (!IsGround(layer)) return;
    if (Player_Move* mover = Player_Move::Instance()) mover->landing();
    // Done even without a mover; the body is searched for up the parent chain.
    if (auto* body = gameObject().GetComponentInParent<engine::Rigidbody2D>()) body->SetGravityScale(kGravityScale);
}

}  // namespace player
