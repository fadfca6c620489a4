/*
 * The reference lives in an engine service, so every copy's Awake() checks the same one; once the
 * holder is destroyed, the next to wake takes its place.
 */
#include "core/Always.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace core {

Always* Always::instance() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<Shared>().instance.Get();
}

void Always::Awake() {
    Shared& shared = engine::Engine::Current().Service<Shared>();
    Always* current = shared.instance.Get();
    if (!current) {
        shared.instance = this;
        engine::GameObject::DontDestroyOnLoad(&gameObject());
        return;
    }
    if (current != this) engine::GameObject::Destroy(&gameObject());
}

}  // namespace core
