/*
 * Maps names to factories, where adding a name again replaces its factory and `Create` runs the
 * stored one on each call.
 */
#include "engine/content/ComponentRegistry.h"

#include "engine/Component.h"

namespace engine {

void ComponentRegistry::Add(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

// The map keeps its keys sorted, so the order doesn't depend on registration.
std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : factories_) out.push_back(name);
    return out;
}

}  // namespace engine
