#pragma once
// The one-instance rule: every manager is a scene component with at most one live
// instance, reached through `Manager::Instance()`. A manager class opts in by also
// deriving from Singleton of itself:
//
//   class GameManager : public engine::ComponentOf<GameManager>, public core::Singleton<GameManager> {...};
//
// The cached reference is weak and lives in the running engine (one per class), so a
// manager destroyed by a scene change is looked up again in the new scene.
#include <cstdint>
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
        engine::Engine& engine = engine::Engine::Current();
        Cache& cache = engine.Service<Cache>();
        if (T* cached = cache.instance.Get()) return cached;
        // A search that found none is not repeated until an object or component comes, goes
        // or is switched (the answer cannot change before): a manager missing from a scene
        // may be asked for on every frame.
        const std::uint64_t changes = engine.scenes().changes();
        T* found = cache.missed && cache.missedAt == changes ? nullptr : engine::GameObject::FindObjectOfType<T>();
        if (!found) {
            cache.missed = true;
            cache.missedAt = changes;
            Debug::Log("Nothing");
            return nullptr;
        }
        cache.missed = false;
        cache.instance = found;
        return found;
    }

private:
    /// The engine service holding the cached reference of class T.
    struct Cache {
        engine::Ref<T> instance;
        bool missed = false;
        std::uint64_t missedAt = 0;  // SceneManager::changes() at the last search that found none
    };
};

}  // namespace core
