#pragma once
// Component types of the start-up and scene flow, by their names in content files.
namespace engine {
class ComponentRegistry;
}

namespace flow {

void RegisterFlowComponents(engine::ComponentRegistry& registry);

}  // namespace flow
