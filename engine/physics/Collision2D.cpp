/*
 * Reaches the other party's object and transform through `collider`, which starts null and must be
 * set before either call.
 */
#include "engine/physics/Collision2D.h"

#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

Transform& Collision2D::transform() const { return collider->gameObject().transform(); }

}  // namespace engine
