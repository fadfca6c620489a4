#pragma once
// Component types by the name content files use for them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(const std::string& name) {
        Add(name, [] { return std::make_unique<T>(); });
    }
    void Add(const std::string& name, Factory factory);
    /// A new component of the named type, or null for an unknown name.
    std::unique_ptr<Component> Create(const std::string& name) const;
    bool Has(const std::string& name) const { return factories_.count(name) > 0; }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace engine
