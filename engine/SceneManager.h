#pragma once
// Scenes by name. A builder registered under a name fills a fresh scene with objects
// (usually from a content file). Loading is asynchronous: the new scene is built while
// the old one runs, its progress holds at 0.9 until activation is allowed, then it
// replaces the active scene. Objects marked to survive scene loads stay.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;
class Object;

using SceneBuilder = std::function<void(Scene&)>;

/// A scene load in progress.
class AsyncOperation {
public:
    /// 0 to 0.9 while building, held at 0.9 until activation is allowed, 1 once active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    /// When false, the built scene waits at progress 0.9.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(std::string name, SceneBuilder builder);
    bool Has(const std::string& name) const;
    std::vector<std::string> Names() const;

    /// Starts building `name`; it replaces the active scene once built and allowed. A later
    /// request replaces a pending one. Returns null (and logs) for an unknown name.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    /// Builds and activates `name` at the next frame start.
    void LoadScene(const std::string& name) { LoadSceneAsync(name); }
    /// Builds and activates `name` right now (start-up and tests).
    bool LoadSceneNow(const std::string& name);

    /// Builds `name` into a scene of its own that is never activated, so nothing in it
    /// awakens or runs (content checks). Null for an unknown name.
    std::unique_ptr<Scene> BuildDetached(const std::string& name);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    /// The scene a builder is filling right now, else null.
    Scene* building() const { return building_; }
    std::vector<Scene*> Running() const;
    /// Changes to the objects and components of every scene of this manager so far (see
    /// Scene::Touch); equal values mean nothing that decides what runs has changed.
    std::uint64_t changes() const { return changes_; }
    /// Notes that what runs at or below `object` of `scene` may have changed (Scene::Touch).
    void NoteChanged(const Scene& scene, GameObject& object);
    /// Notes a change that the running components must be found again for from the roots.
    void NoteEverythingChanged() { everythingChanged_ = true; }
    /// Appends the live objects noted since the last call and forgets them; false when
    /// everything changed since (the objects are then left out).
    bool TakeChanged(std::vector<GameObject*>& out);

    /// Called by the engine at the start of each frame: builds and activates pending loads.
    void Update();
    /// Moves a root object into the survivors.
    void MarkPersistent(GameObject& root);
    /// Tears down every scene (engine shutdown).
    void Shutdown();

private:
    void Activate(std::unique_ptr<Scene> scene);
    std::unique_ptr<Scene> Build(const std::string& name);

    // First member: the scenes below point at it until they are gone.
    std::uint64_t changes_ = 0;
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* building_ = nullptr;
    // Noted since the running components were last brought up to date (weak: a noted
    // object may be destroyed before then).
    std::vector<std::shared_ptr<Object*>> changed_;
    bool everythingChanged_ = true;

    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        std::unique_ptr<Scene> scene;  // built, waiting for activation
    };
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
