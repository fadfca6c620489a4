/*
 * Holds a scene's root objects and carries them from creation through activation to teardown.
 * Changes to the roots raise a counter, which makes the running components' lists stale, and tell
 * the manager which subtree to patch or that everything must be walked. A root moves between
 * scenes by Release on one and Adopt on the other.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/SceneManager.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

void Scene::Touch(GameObject& changed) {
    ++*changes_;
    if (manager_) manager_->NoteChanged(*this, changed);
}

void Scene::Touch() {
    ++*changes_;
    if (manager_) manager_->NoteEverythingChanged();
}

GameObject* Scene::CreateObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), this));
    GameObject* raw = object.get();
    roots_.push_back(std::move(object));
    Touch(*raw);
    return raw;
}

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

std::vector<Scene*> Scene::Running() {
    if (!Engine::HasCurrent()) return {};
    return Engine::Current().scenes().Running();
}

void Scene::Adopt(std::unique_ptr<GameObject> root) {
    root->parent_ = nullptr;
    root->SetSceneRecursive(this);
    root->RefreshActiveInHierarchy();
    GameObject& raw = *root;
    roots_.push_back(std::move(root));
    Touch(raw);
}

std::unique_ptr<GameObject> Scene::Release(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == root; });
    // An object that is not a root matches nothing: null comes back and no change is noted.
    if (it == roots_.end()) return nullptr;
    Touch(*root);
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::Activate() {
    live_ = true;
    Touch();
    // Awakening may create more roots; index iteration sees them, and they awaken on creation.
    std::vector<GameObject*> initial;
    for (auto& r : roots_) initial.push_back(r.get());
    for (GameObject* r : initial)
        if (r->activeSelf()) r->Awaken();
}

void Scene::Teardown() {
    Touch();
    for (auto& r : roots_)
        if (r->activeInHierarchy()) r->Deactivate();
    while (!roots_.empty()) {
        // Out of the list before its destruction runs; a root added meanwhile is taken by a later
        // turn of the loop.
        std::unique_ptr<GameObject> r = std::move(roots_.back());
        roots_.pop_back();
        Touch();
        r->DestroyNow();
        // Frees the coroutines whose owners went with this root; within a scheduler pass this
        // waits until the outermost pass ends.
        Engine::Current().scheduler().Collect();
    }
    live_ = false;
    Touch();
}

}  // namespace engine
