#pragma once
// The one-instance rule: every manager is a scene component with at most one live
// instance, reached through `Manager::Instance()`. A manager class opts in by also
// deriving from Singleton of itself:
//
//   class GameManager : public engine::ComponentOf<GameManager>, public core::Singleton<GameManager> {...};
//
// The cached reference is weak and lives in the running engine (one per class), so a
// manager destroyed by a scene change is looked up again in the new scene.
#include <type_traits>

#include "core/Debug.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace core {

/// Gives a component class T its shared accessor Instance().
template <class T>
class Singleton {
public:
    /// The live instance of T: the cached one while it lives, else the first active T found
    /// in the running scenes (then cached). Null, with the log line "Nothing", when there is
    /// none (or no engine runs).
    static T* Instance() {
        static_assert(std::is_base_of_v<engine::Component, T>, "Singleton<T> needs a component class T");
        if (!engine::Engine::HasCurrent()) {
            Debug::Log("Nothing");
            return nullptr;
        }
        Cache& cache = engine::Engine::Current().Service<Cache>();
        if (T* cached = cache.instance.Get()) return cached;
        T* found = engine::GameObject::FindObjectOfType<T>();
        if (!found) {
            Debug::Log("Nothing");
            return nullptr;
        }
        cache.instance = found;
        return found;
    }

private:
    /// The engine service holding the cached reference of class T.
    struct Cache {
        engine::Ref<T> instance;
    };
};

}  // namespace core
