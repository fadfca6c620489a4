/*
 * Ties the content name "Animator" to the Animator type in the given registry.
 */
#include "engine/anim/AnimationComponents.h"

#include "engine/anim/Animator.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) { registry.Register<Animator>("Animator"); }

}  // namespace engine
