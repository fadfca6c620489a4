/*
 * Keeps two running scenes, the active one and the one for survivors, and builds others from
 * registered builders. An asynchronous load request just records a name; Update later builds the
 * scene, holds it until activation is allowed, then swaps it in. The scenes share one change
 * counter, and the objects they report gather in a list for the running components to take, or
 * give way to a flag asking for a full walk.
 */
#include "engine/SceneManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        scene->changes_ = &changes_;
        scene->manager_ = this;
    }
    // These two start empty and do not pass through Scene::Activate, so they are marked live here.
    active_->live_ = true;
    persistent_->live_ = true;
}

SceneManager::~SceneManager() { Shutdown(); }

void SceneManager::Shutdown() {
    pending_.reset();
    if (active_) active_->Teardown();
    if (persistent_) persistent_->Teardown();
}

void SceneManager::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::Has(const std::string& name) const { return builders_.count(name) > 0; }

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : builders_) out.push_back(name);
    return out;
}

std::vector<Scene*> SceneManager::Running() const { return {active_.get(), persistent_.get()}; }

void SceneManager::NoteChanged(const Scene& scene, GameObject& object) {
    // Scenes being built or built apart run nothing until activated, which walks everything.
    if (everythingChanged_ || (&scene != active_.get() && &scene != persistent_.get())) return;
    // More than a few dozen changes at once (a map being laid out) are walked faster whole.
    constexpr std::size_t kMostNoted = 64;
    // With 64 handles held, the next note empties the list and asks for a full walk; later notes
    // return early until TakeChanged clears the flag.
    if (changed_.size() >= kMostNoted) {
        changed_.clear();
        everythingChanged_ = true;
        return;
    }
    const std::shared_ptr<Object*>& handle = object.Handle();
    if (changed_.empty() || changed_.back() != handle) changed_.push_back(handle);
}

bool SceneManager::TakeChanged(std::vector<GameObject*>& out) {
    const bool patchable = !everythingChanged_;
    if (patchable)
        for (const auto& handle : changed_)
            if (*handle) out.push_back(static_cast<GameObject*>(*handle));
    changed_.clear();
    everythingChanged_ = false;
    return patchable;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return nullptr;
    }
    // A load still pending is dropped, along with its scene if already built; its operation then
    // never reports done.
    pending_ = std::make_unique<Pending>();
    pending_->name = name;
    pending_->operation = std::make_shared<AsyncOperation>();
    return pending_->operation;
}

std::unique_ptr<Scene> SceneManager::Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    scene->changes_ = &changes_;
    scene->manager_ = this;
    // Kept so that a build started from within a builder hands building_ back to the outer scene.
    Scene* previous = building_;
    building_ = scene.get();
    try {
        builders_.at(name)(*scene);
    } catch (const std::exception& e) {
        // The scene is still returned, with whatever objects the builder made before it threw.
        Log::Error("building scene \"" + name + "\" failed: " + e.what());
    }
    building_ = previous;
    return scene;
}

std::unique_ptr<Scene> SceneManager::BuildDetached(const std::string& name) {
    if (!Has(name)) return nullptr;
    return Build(name);
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Has(name)) {
        Log::Error("no scene named \"" + name + "\"");
        return false;
    }
    pending_.reset();
    Activate(Build(name));
    return true;
}

void SceneManager::Update() {
    if (!pending_) return;
    if (!pending_->scene) {
        pending_->scene = Build(pending_->name);
        pending_->operation->progress_ = 0.9f;
    }
    if (!pending_->operation->allowSceneActivation) return;
    // Taken out of pending_ first: a load requested by code that runs during the swap then stays
    // as the next pending one.
    std::unique_ptr<Pending> done = std::move(pending_);
    Activate(std::move(done->scene));
    done->operation->progress_ = 1.0f;
    done->operation->done_ = true;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene) {
    std::unique_ptr<Scene> old = std::move(active_);
    active_ = std::move(scene);
    ++changes_;
    everythingChanged_ = true;
    // The new scene is already active() here, though not yet live, so teardown code that asks for
    // the active scene gets the new one.
    old->Teardown();
    active_->Activate();
}

void SceneManager::MarkPersistent(GameObject& root) {
    Scene* from = root.scene();
    if (from == persistent_.get() || !from) return;
    std::unique_ptr<GameObject> owned = from->Release(&root);
    if (!owned) {
        Log::Warning("only root objects can survive scene loads: " + root.name());
        return;
    }
    persistent_->Adopt(std::move(owned));
}

}  // namespace engine
