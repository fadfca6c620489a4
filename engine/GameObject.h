#pragma once
// A node of a scene: name, tag, layer, active flag, transform, ordered children and
// components. Parents own their children; scenes own their root objects.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

class Component;
class LinkBase;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- creation and destruction -------------------------------------------------

    /// Creates an object under `parent`, or at the root of the scene being built (while a
    /// scene builder runs) or else of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    /// Deep-copies `original` with its children and component values. The copy is named
    /// like the original plus "(Clone)" and is awakened at once if it ends up active.
    static GameObject* Instantiate(const GameObject& original, std::optional<Vec2> position = std::nullopt,
                                   float rotation = 0.0f, GameObject* parent = nullptr);
    /// Destroys an object (with its children) or a component at the end of this frame.
    static void Destroy(Object* target);
    /// Keeps a root object (and its children) alive across scene changes.
    static void DontDestroyOnLoad(GameObject* object);

    // --- lookup across the running scenes (active objects only) -------------------

    /// Finds an active object by name, or by a path "Root/Child/Grandchild".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    /// Visits every object of the running scenes (active scene, then survivors), depth first.
    template <class F>
    static void ForEachObject(F&& visit);

    // --- identity and state ---------------------------------------------------------

    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    /// Physics layer, 0 to 31.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active (kept up to date on every
    /// change of an active flag or a parent, so reading it costs nothing).
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating awakens and enables components; deactivating disables them and stops
    /// every timed sequence running on this object and its children.
    void SetActive(bool active);
    bool destroyPending() const { return destroyPending_; }
    /// SceneManager::changes() at the last change noted on this object itself (see
    /// Scene::Touch), and at the last one noted on it or anything below it (a child or a
    /// component come, gone, renamed, moved or switched). Caches of what lies below an
    /// object compare these instead of every change to the scenes.
    std::uint64_t selfChanges() const { return selfChanges_; }
    std::uint64_t treeChanges() const { return treeChanges_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // --- hierarchy ------------------------------------------------------------------

    GameObject* parent() const { return parent_; }
    /// Moves this object under `newParent` (null: the root of its scene), keeping its
    /// world position unless told otherwise.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    /// Child by name or path "A/B", searched among direct children first.
    GameObject* FindChild(std::string_view nameOrPath) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    /// Slash-separated names from the root down to this object.
    std::string Path() const;

    // --- components -----------------------------------------------------------------

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Attaches a component made elsewhere (a content loader, a clone).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class RunningComponents;

    GameObject(std::string name, Scene* scene);

    static std::unique_ptr<GameObject> CloneTree(const GameObject& original, Scene* scene);
    /// Points the links copied into `copy` that target objects or components of `original`
    /// at their copies.
    static void RetargetLinks(const GameObject& original, GameObject& copy, const std::vector<LinkBase*>& links);
    void SetSceneRecursive(Scene* scene);
    /// Recomputes activeInHierarchy for this object and, where it changed, its children.
    void RefreshActiveInHierarchy();
    /// Tells the scene that what runs may have changed (see Scene::Touch).
    void Touch();
    /// Marks this object and its parents changed now (selfChanges, treeChanges).
    void Stamp();
    bool Live() const;
    void Awaken();
    void Deactivate();
    void DestroyNow();
    std::unique_ptr<GameObject> DetachFromOwner();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // activeSelf_ of this object and every parent
    bool destroyPending_ = false;
    bool runMark_ = false;  // RunningComponents: changed, its components are found again
    std::uint64_t selfChanges_ = 0;
    std::uint64_t treeChanges_ = 0;
    Transform transform_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/GameObject.inl"
