#pragma once
// Operations chosen by name: drop tables ("DropEquip_" + number), death sounds
// ("PlayMonster_Die_" + number), skill spawns ("Skill_" + number) and the like. A caller
// builds the name and calls it; an unknown name does nothing and is reported once.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "core/Debug.h"

namespace core {

template <class Signature>
class OperationTable;

/// A table from operation name to operation. Owned by the component that offers the
/// operations; copying copies the operations.
template <class R, class... Args>
class OperationTable<R(Args...)> {
public:
    using Operation = std::function<R(Args...)>;

    /// Registers `operation` under `name`; a name added again gets the new operation.
    void Add(std::string name, Operation operation) { operations_[std::move(name)] = std::move(operation); }

    bool Has(std::string_view name) const {
        auto it = operations_.find(name);
        return it != operations_.end() && it->second;
    }

    /// Calls the operation named `name`, discarding its result. False when there is none;
    /// the first call of each unknown name writes one log line.
    template <class... CallArgs>
    bool Call(std::string_view name, CallArgs&&... args) {
        const Operation* operation = Find(name);
        if (!operation) return false;
        (*operation)(std::forward<CallArgs>(args)...);
        return true;
    }

    /// The operation named `name`, or null (reported once per name like Call).
    const Operation* Find(std::string_view name) {
        auto it = operations_.find(name);
        if (it != operations_.end() && it->second) return &it->second;
        if (reported_.emplace(name).second) Debug::Log("no operation named " + std::string(name));
        return nullptr;
    }

    std::size_t size() const { return operations_.size(); }

private:
    /// Lets lookups by string_view avoid building a std::string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::unordered_map<std::string, Operation, NameHash, std::equal_to<>> operations_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;
};

}  // namespace core
