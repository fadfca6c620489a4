#pragma once
// One copy for the whole run: an object that must outlive every change of map is kept the
// first time one of its components wakes; a copy brought by a scene loaded again (a test
// that starts over at the title) hides and removes itself before anything else sees it.
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace core {

/// Keeps `self`'s root object across scene loads when `self` is the first live T of the
/// run, and returns true. A later T hides its root, destroys it and returns false.
template <class T>
bool KeepFirst(T& self) {
    struct Live {
        engine::Ref<T> instance;
    };
    Live& live = engine::Engine::Current().Service<Live>();
    engine::GameObject* root = &self.gameObject();
    while (root->parent()) root = root->parent();
    if (T* current = live.instance.Get(); current && current != &self && !current->gameObject().destroyPending()) {
        root->SetActive(false);
        engine::GameObject::Destroy(root);
        return false;
    }
    live.instance = &self;
    engine::GameObject::DontDestroyOnLoad(root);
    return true;
}

}  // namespace core
