#pragma once
// Template members of GameObject; included at the end of GameObject.h.
#include "engine/Component.h"
#include "engine/Scene.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (detail::TypedComponent<T>) {
        for (const auto& c : components_)
            if (c->IsA(T::kComponentType)) return static_cast<T*>(c.get());
    } else {
        // Interfaces and bases that are not ComponentOf classes.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    if constexpr (detail::TypedComponent<T>) {
        for (const auto& c : components_)
            if (c->IsA(T::kComponentType)) out.push_back(static_cast<T*>(c.get()));
    } else {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (T* t : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class F>
void GameObject::ForEachObject(F&& visit) {
    for (Scene* scene : Scene::Running()) scene->ForEachObject(visit);
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (found || o.destroyPending_ || (!includeInactive && !o.activeInHierarchy())) return;
        found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    ForEachObject([&](GameObject& o) {
        if (o.destroyPending_ || (!includeInactive && !o.activeInHierarchy())) return;
        for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
}

}  // namespace engine
