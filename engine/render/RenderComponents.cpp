/*
 * Pairs each component class with the string key it is registered under; content files use these
 * keys, so changing one breaks the files that still use it.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<WorldText>("WorldText");
    registry.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
