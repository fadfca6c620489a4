/*
 * Builds, copies, looks up, moves and tears down the nodes of a scene tree and drives the
 * callbacks of their components. A node is owned by its parent's child list or by its scene's root
 * list, so a move takes the owning pointer out of one list before it goes into another. Changes to
 * the tree usually run in one order: the links and cached active flag are updated, Touch records
 * the change, and then, in a live scene, Awaken or Deactivate calls the components.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/content/Link.h"
#include "engine/content/LinkCopies.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), transform_(*this), scene_(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent) {
        auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
        child->parent_ = parent;
        // A new object starts with the cached flag true, so under an inactive parent this turns it
        // false.
        child->RefreshActiveInHierarchy();
        GameObject* raw = child.get();
        parent->children_.push_back(std::move(child));
        raw->Touch();
        return raw;
    }
    SceneManager& scenes = Engine::Current().scenes();
    Scene* target = scenes.building() ? scenes.building() : &scenes.active();
    return target->CreateObject(std::move(name));
}

// Copies depth first and returns a tree with no parent that no list owns yet. No component is
// awakened here; Instantiate does that once the copy is in place.
std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& original, Scene* scene) {
    auto copy = std::unique_ptr<GameObject>(new GameObject(original.name_, scene));
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->activeInHierarchy_ = original.activeSelf_;  // a detached root until attached
    copy->transform_.SetLocalPosition(original.transform_.localPosition());
    copy->transform_.SetLocalRotation(original.transform_.localRotation());
    copy->transform_.SetLocalScale(original.transform_.localScale());
    for (const auto& c : original.components_) {
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        // Whatever Clone handed over, the copy has run no callbacks yet. A flag left set would
        // make Awaken skip Awake or OnEnable on it.
        cc->awoken_ = cc->started_ = cc->enableCalled_ = cc->listed_ = false;
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : original.children_) {
        std::unique_ptr<GameObject> cc = CloneTree(*child, scene);
        cc->parent_ = copy.get();
        cc->activeInHierarchy_ = cc->activeSelf_ && copy->activeInHierarchy_;
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}

// Walks both trees in step to map each original object and component to its copy. This relies on
// CloneTree keeping children and components in the same order.
void GameObject::RetargetLinks(const GameObject& original, GameObject& copy, const std::vector<LinkBase*>& links) {
    std::unordered_map<const Object*, Object*> copies;
    // The lambda receives itself as a parameter because it cannot call itself by name.
    auto pair = [&copies](auto& self, const GameObject& from, GameObject& to) -> void {
        copies[&from] = &to;
        for (std::size_t i = 0; i < from.components_.size() && i < to.components_.size(); ++i)
            copies[from.components_[i].get()] = to.components_[i].get();
        for (std::size_t i = 0; i < from.children_.size() && i < to.children_.size(); ++i)
            self(self, *from.children_[i], *to.children_[i]);
    };
    pair(pair, original, copy);
    for (LinkBase* link : links) {
        auto it = copies.find(link->target_.Get());
        // A target outside the original tree is not in the map, so that link keeps its target.
        if (it != copies.end()) link->Retarget(it->second);
    }
}

GameObject* GameObject::Instantiate(const GameObject& original, std::optional<Vec2> position, float rotation,
                                    GameObject* parent) {
    SceneManager& scenes = Engine::Current().scenes();
    Scene* scene = parent ? parent->scene_ : (scenes.building() ? scenes.building() : &scenes.active());
    // Links copied with the components may point into the original tree; they are pointed at
    // the copy's own objects once the whole copy exists.
    std::vector<LinkBase*> copiedLinks;
    LinkCopies& noting = Engine::Current().Service<LinkCopies>();
    std::vector<LinkBase*>* outer = noting.Begin(copiedLinks);
    std::unique_ptr<GameObject> copy = CloneTree(original, scene);
    noting.End(outer);
    if (!copiedLinks.empty()) RetargetLinks(original, *copy, copiedLinks);
    copy->name_ = original.name_ + "(Clone)";
    GameObject* raw = copy.get();
    if (parent) {
        copy->parent_ = parent;
        copy->RefreshActiveInHierarchy();
        parent->children_.push_back(std::move(copy));
    } else {
        scene->roots_.push_back(std::move(copy));
    }
    raw->Touch();
    // The rotation counts only together with a position. Without one, the copy keeps the local
    // position, rotation and scale of the original.
    if (position) {
        raw->transform_.SetPosition(*position);
        raw->transform_.SetRotation(rotation);
    }
    // Comes last so that Awake and OnEnable already see the final name, parent and position.
    if (raw->Live() && raw->activeInHierarchy()) raw->Awaken();
    return raw;
}

void GameObject::Destroy(Object* target) {
    if (!target) return;
    Engine::Current().ScheduleDestroy(*target);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Any object stands for its whole tree: given C in A/B/C, the climb ends at A and A is marked.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Engine::Current().scenes().MarkPersistent(*root);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (Scene* scene : Scene::Running()) {
            for (const auto& r : scene->roots()) {
                if (r->name() != rootName || !r->activeInHierarchy()) continue;
                // For "A/B/C" the root must be named A and FindChild receives "B/C". If that gives
                // no active object, the next root named A is tried.
                GameObject* g = r->FindChild(nameOrPath.substr(slash + 1));
                if (g && g->activeInHierarchy()) return g;
            }
        }
        return nullptr;
    }
    ForEachObject([&](GameObject& o) {
        // The walk goes on after a hit, so the test of found keeps the first match.
        if (!found && !o.destroyPending_ && o.name_ == nameOrPath && o.activeInHierarchy()) found = &o;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && !o.destroyPending_ && o.tag_ == tag && o.activeInHierarchy()) found = &o;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (!o.destroyPending_ && o.tag_ == tag && o.activeInHierarchy()) out.push_back(&o);
    });
    return out;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("layer out of range 0-31 on " + name_);
        return;
    }
    layer_ = layer;
}

// Reads only the parent's cached flag, so the parent must be up to date first; the recursion
// therefore goes from the top down. A child that is switched off itself stays false, and the walk
// stops there.
void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then nothing below changes either
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::Touch() {
    if (!scene_) return;
    // The scene is told first because Stamp then reads the scene's change count.
    scene_->Touch(*this);
    Stamp();
}

// Climbs from this object to its root. In A/B/C, stamping B sets selfChanges_ on B and
// treeChanges_ on B and A, while C keeps its old values.
void GameObject::Stamp() {
    const std::uint64_t now = scene_ ? scene_->changes() : 0;
    selfChanges_ = now;
    for (GameObject* o = this; o; o = o->parent_) o->treeChanges_ = now;
}

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    Touch();  // a lookup by path may now find it
}

bool GameObject::Live() const { return scene_ && scene_->live(); }

// Under an inactive parent only the flag is stored, and no component is called until the parents
// become active.
void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!active) {
        // Runs before the flags change, so OnDisable still sees the object as active.
        if (parentActive && Live()) Deactivate();
        activeSelf_ = false;
        RefreshActiveInHierarchy();
        Touch();
    } else {
        activeSelf_ = true;
        RefreshActiveInHierarchy();
        Touch();
        // Runs after the flags change, because Awaken returns early on an object that is not
        // active in the hierarchy.
        if (parentActive && Live()) Awaken();
    }
}

// Gives each component its Awake and then its OnEnable before the next component's turn, and goes
// on to the children afterwards. The awoken_ and enableCalled_ flags are set before the calls, so
// a nested Awaken does not repeat them.
void GameObject::Awaken() {
    Touch();  // components become awoken
    // Index loops: Awake and OnEnable may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The reference is to the component itself, not to its slot, so it survives growth of the
        // vector during a callback.
        Component& c = *components_[i];
        // An earlier callback may have switched this object off; the remaining components then
        // wait for a later Awaken.
        if (!activeInHierarchy()) return;
        if (!c.awoken_) {
            c.awoken_ = true;
            c.Awake();
        }
        if (c.enabled_ && !c.enableCalled_ && activeInHierarchy()) {
            c.enableCalled_ = true;
            c.OnEnable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        GameObject& child = *children_[i];
        if (child.activeSelf_ && activeInHierarchy()) child.Awaken();
    }
}

// Leaves awoken_ set, so a component that is switched on again gets OnEnable but no second Awake.
// Children that are switched off themselves are skipped.
void GameObject::Deactivate() {
    Scheduler& scheduler = Engine::Current().scheduler();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        scheduler.StopAllOf(c);
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->Deactivate();
}

// Makes the final calls only and frees nothing. A component that never awoke gets no OnDestroy.
void GameObject::DestroyNow() {
    for (auto& c : components_) {
        Engine::Current().scheduler().StopAllOf(*c);
        if (c->awoken_) c->OnDestroy();
    }
    for (auto& child : children_) child->DestroyNow();
}

// Hands ownership to the caller, who must store the result or the object is deleted with it.
// Returns null when no owner is found.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
        if (it == siblings.end()) return nullptr;
        // Ownership moves out before the erase, which would otherwise delete this object.
        std::unique_ptr<GameObject> out = std::move(*it);
        siblings.erase(it);
        // Must run while parent_ is still set, since Stamp climbs through it.
        Stamp();  // the parents it leaves change below too
        parent_ = nullptr;
        RefreshActiveInHierarchy();
        Touch();
        return out;
    }
    return scene_ ? scene_->Release(this) : nullptr;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Climbs from the new parent to refuse a cycle: with A/B, moving A under B visits B, then A,
    // and stops.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            Log::Warning("cannot parent " + name_ + " under its own child");
            return;
        }
    // Position, rotation and active state are read before detaching, which changes what they are
    // relative to.
    Vec2 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = DetachFromOwner();
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        // The scene is set before Touch so that the change is recorded in the scene the object now
        // belongs to.
        SetSceneRecursive(newParent->scene_);
        RefreshActiveInHierarchy();
        newParent->children_.push_back(std::move(self));
        Touch();
    } else {
        scene_->Adopt(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    } else {
        transform_.SetLocalPosition(transform_.localPosition());
    }
    bool nowActive = activeInHierarchy();
    // Only a change of state leads to calls; an object active both before and after the move gets
    // neither OnDisable nor OnEnable.
    if (Live() && wasActive && !nowActive) Deactivate();
    if (Live() && !wasActive && nowActive) Awaken();
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // Several children may share a name: for "A/B", a first A without a B is passed over and
        // the next A is tried.
        if (GameObject* g = c->FindChild(nameOrPath.substr(slash + 1))) return g;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    // A root object is counted among the roots of its scene.
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// Takes ownership; the component must not be null. If the object is inactive or its scene is not
// live, Awake and OnEnable are left to a later Awaken.
Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Touch();
    if (Live() && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        // Checked after Awake, which may have disabled the component or switched the object off.
        if (raw->enabled_ && !raw->enableCalled_ && activeInHierarchy()) {
            raw->enableCalled_ = true;
            raw->OnEnable();
        }
    }
    return raw;
}

}  // namespace engine
