#pragma once
// A named set of root objects. A scene is "live" once activated: objects created in it
// are awakened at once. While a scene is being built in the background it is not live,
// so nothing in it runs until it is activated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool live() const { return live_; }

    /// Notes a change to what runs at or below `changed`: an object created, destroyed,
    /// moved, renamed, activated or deactivated, a component added, removed, awoken, enabled
    /// or disabled. The engine's running components patch that subtree at the next phase.
    void Touch(GameObject& changed);
    /// Notes a change to the whole scene (activated, torn down).
    void Touch();
    /// The count of such changes so far (shared by the scenes of one scene manager).
    std::uint64_t changes() const { return *changes_; }

    /// Creates a root object of this scene.
    GameObject* CreateObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    GameObject* FindRoot(const std::string& name) const;

    /// Visits every object of the scene, depth first, parents before children.
    template <class F>
    void ForEachObject(F&& visit);

    /// The scenes whose objects run: the active scene, then the survivors of scene changes.
    static std::vector<Scene*> Running();

private:
    friend class GameObject;
    friend class SceneManager;

    void Adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Release(GameObject* root);
    /// Makes the scene live and awakens its active objects.
    void Activate();
    /// Disables and destroys every object (OnDisable, then OnDestroy).
    void Teardown();

    std::string name_;
    bool live_ = false;
    // Counts changes; the scene manager points every scene it makes at its own counter.
    std::uint64_t ownChanges_ = 0;
    std::uint64_t* changes_ = &ownChanges_;
    SceneManager* manager_ = nullptr;  // told which objects changed
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine

#include "engine/GameObject.h"

namespace engine {
namespace detail {
template <class F>
void VisitTree(GameObject& object, F& visit) {
    visit(object);
    for (std::size_t i = 0; i < object.children().size(); ++i) VisitTree(*object.children()[i], visit);
}
}  // namespace detail

template <class F>
void Scene::ForEachObject(F&& visit) {
    for (std::size_t i = 0; i < roots_.size(); ++i) detail::VisitTree(*roots_[i], visit);
}
}  // namespace engine
