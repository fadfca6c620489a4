#include "engine/RunningComponents.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace engine {

std::shared_ptr<const RunningComponents::Lists> RunningComponents::Current() {
    if (lists_ && madeAt_ == scenes_.changes()) return lists_;
    changed_.clear();
    const bool patchable = scenes_.TakeChanged(changed_);
    if (!walked_ || !patchable) {
        WalkEverything();
    } else if (!changed_.empty()) {
        Patch(changed_);
    }
    Derive();
    madeAt_ = scenes_.changes();
    return lists_;
}

void RunningComponents::Collect(GameObject& object, std::vector<Component*>& out) {
    // Inactive objects are not entered: whatever lies below one is inactive in the hierarchy
    // too, and a hunting ground keeps large inactive trees (templates, pooled monsters,
    // closed panels). An object waiting for its destruction keeps its children running
    // until the end of the frame.
    if (!object.activeSelf_) return;
    if (!object.destroyPending_) {
        for (const auto& c : object.components_)
            if (c->enabled_ && c->awoken_ && !c->destroyPending_ &&
                (!c->started_ ||
                 (c->hooks() & (detail::kHookFixedUpdate | detail::kHookUpdate | detail::kHookLateUpdate)))) {
                c->listed_ = true;
                out.push_back(c.get());
            }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) Collect(*object.children_[i], out);
}

void RunningComponents::WalkEverything() {
    // Components dropped here may already be gone (a scene torn down): their marks stay,
    // and a stale mark only costs a search that finds nothing.
    all_.clear();
    for (Scene* scene : scenes_.Running())
        for (const auto& root : scene->roots()) Collect(*root, all_);
    walked_ = true;
}

bool RunningComponents::Before(const GameObject& object, const std::vector<GameObject*>& chain) {
    other_.clear();
    for (const GameObject* o = &object; o; o = o->parent_) other_.push_back(const_cast<GameObject*>(o));
    std::reverse(other_.begin(), other_.end());
    std::size_t i = 0;
    while (i < other_.size() && i < chain.size() && other_[i] == chain[i]) ++i;
    if (i == other_.size()) return true;  // an ancestor: its components come first
    if (i == chain.size()) return false;  // below the changed object (taken out before)
    const GameObject* a = other_[i];
    const GameObject* b = chain[i];
    const std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (i > 0) {
        siblings = &other_[i - 1]->children_;
    } else if (a->scene_ != b->scene_) {
        for (Scene* scene : scenes_.Running()) {
            if (scene == a->scene_) return true;
            if (scene == b->scene_) return false;
        }
        return false;
    } else {
        siblings = &a->scene_->roots();
    }
    for (const auto& s : *siblings) {
        if (s.get() == a) return true;
        if (s.get() == b) return false;
    }
    return false;
}

bool RunningComponents::MayHaveListed(const GameObject& tree) {
    // A large tree is not searched to the end: taking out finds what there is anyway.
    int budget = 32;
    auto search = [&](auto& self, const GameObject& o) -> bool {
        if (--budget < 0) return true;
        for (const auto& c : o.components_)
            if (c->listed_) return true;
        for (const auto& child : o.children_)
            if (self(self, *child)) return true;
        return false;
    };
    return search(search, tree);
}

void RunningComponents::Patch(const std::vector<GameObject*>& changed) {
    // Out go the components at or below a changed object: what is left keeps its order,
    // and that order is still the tree's (moving a subtree does not reorder the rest).
    // Objects just made (most changes) have none listed yet, which a short look shows.
    bool anyListed = false;
    for (GameObject* o : changed) {
        o->runMark_ = true;
        anyListed = anyListed || MayHaveListed(*o);
    }
    auto below = [](const Component* c) {
        for (const GameObject* o = c->owner_; o; o = o->parent_)
            if (o->runMark_) return true;
        return false;
    };
    if (anyListed)
        all_.erase(std::remove_if(all_.begin(), all_.end(),
                                  [&](Component* c) {
                                      if (!below(c)) return false;
                                      c->listed_ = false;
                                      return true;
                                  }),
                   all_.end());
    const std::vector<Scene*> running = scenes_.Running();
    for (GameObject* object : changed) {
        // A changed object below another changed one comes back with that one.
        bool nested = false;
        for (const GameObject* p = object->parent_; p && !nested; p = p->parent_) nested = p->runMark_;
        if (nested) continue;
        // Back in only when it hangs in a running scene under active parents.
        chain_.clear();
        bool active = true;
        for (GameObject* o = object; o; o = o->parent_) {
            chain_.push_back(o);
            if (o != object) active = active && o->activeSelf_;
        }
        std::reverse(chain_.begin(), chain_.end());
        const GameObject& root = *chain_.front();
        if (!active || std::find(running.begin(), running.end(), root.scene_) == running.end()) continue;
        const auto& roots = root.scene_->roots();
        if (std::none_of(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &root; })) continue;
        block_.clear();
        Collect(*object, block_);
        if (block_.empty()) continue;
        auto at = std::partition_point(all_.begin(), all_.end(),
                                       [&](const Component* c) { return Before(*c->owner_, chain_); });
        all_.insert(at, block_.begin(), block_.end());
    }
    for (GameObject* o : changed) o->runMark_ = false;
}

void RunningComponents::Derive() {
    if (!lists_ || lists_.use_count() > 1) {
        auto fresh = std::make_shared<Lists>();
        if (lists_) {
            for (auto which : {&Lists::fixed, &Lists::update, &Lists::late, &Lists::unstarted}) {
                const std::size_t size = ((*lists_).*which).size();
                ((*fresh).*which).reserve(size + size / 4);
            }
        }
        lists_ = std::move(fresh);
    }
    Lists& lists = *lists_;
    lists.fixed.clear();
    lists.update.clear();
    lists.late.clear();
    lists.unstarted.clear();
    // Started components without a hook have nothing more to be called for: they leave.
    std::size_t kept = 0;
    for (Component* c : all_) {
        const std::uint32_t hooks = c->hooks();
        if (!c->started_) {
            lists.unstarted.push_back(c);
        } else if (!(hooks & (detail::kHookFixedUpdate | detail::kHookUpdate | detail::kHookLateUpdate))) {
            c->listed_ = false;
            continue;
        }
        if (hooks & detail::kHookFixedUpdate) lists.fixed.push_back(c);
        if (hooks & detail::kHookUpdate) lists.update.push_back(c);
        if (hooks & detail::kHookLateUpdate) lists.late.push_back(c);
        all_[kept++] = c;
    }
    all_.resize(kept);
    startsPending_ = !lists.unstarted.empty();
}

void RunningComponents::Forget(GameObject& tree) {
    if (!MayHaveListed(tree)) return;
    all_.erase(std::remove_if(all_.begin(), all_.end(),
                              [&](const Component* c) {
                                  for (const GameObject* o = c->owner_; o; o = o->parent_)
                                      if (o == &tree) return true;
                                  return false;
                              }),
               all_.end());
}

void RunningComponents::Forget(Component& component) {
    if (!component.listed_) return;
    component.listed_ = false;
    auto it = std::find(all_.begin(), all_.end(), &component);
    if (it != all_.end()) all_.erase(it);
}

}  // namespace engine
