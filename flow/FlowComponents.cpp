/*
 * Ties the two sandbox components to the names under which content files ask for them.
 */
#include "flow/FlowComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "flow/SandboxChime.h"
#include "flow/SandboxHero.h"

namespace flow {

void RegisterFlowComponents(engine::ComponentRegistry& registry) {
    registry.Register<SandboxHero>("SandboxHero");
    registry.Register<SandboxChime>("SandboxChime");
}

}  // namespace flow
