/*
 * Loads animation sets by name and ticks the registered animators on each Step. Find reads a file
 * at the first request and answers later ones from the cache, while Add puts a set there directly.
 * Animators are held as plain pointers and each stores its own place in the list, so they must
 * unregister before they are freed.
 */
#include "engine/anim/AnimationSystem.h"

#include <filesystem>

#include "engine/anim/AnimationSet.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"

namespace engine {

AnimationSystem::AnimationSystem() = default;

AnimationSystem::~AnimationSystem() {
    // An animator may outlive the system; clearing its pointer keeps it from reaching a destroyed
    // one.
    for (Animator* a : animators_) a->system_ = nullptr;
}

void AnimationSystem::Step(float dt) {
    // Ticking runs no game code, so the list cannot change underneath.
    for (Animator* a : animators_) a->Tick(dt);
}

bool AnimationSystem::Has(const std::string& name) const {
    // A cached null records a failed load, so the name counts as absent even though its file may
    // exist.
    if (auto it = sets_.find(name); it != sets_.end()) return it->second != nullptr;
    std::error_code error;
    return std::filesystem::is_regular_file(SceneLoader::ContentPath("animations/" + name + ".json"), error);
}

const AnimationSet* AnimationSystem::Find(const std::string& name) {
    auto it = sets_.find(name);
    if (it != sets_.end()) return it->second.get();
    std::string relative = "animations/" + name + ".json";
    ContentErrors errors;
    std::unique_ptr<AnimationSet> set;
    nlohmann::json doc = ReadJsonFile(SceneLoader::ContentPath(relative), errors);
    if (!doc.is_null()) {
        ContentReader reader(doc, relative, "", errors);
        set = AnimationSet::Read(reader);
        if (set && !set->name().empty() && set->name() != name)
            reader.Error("name \"" + set->name() + "\" does not match the file name \"" + name + "\"");
    }
    errors.Report();
    // A failed load is stored as null too, so the file is read and its errors are reported once,
    // not at every request.
    return sets_.emplace(name, std::move(set)).first->second.get();
}

const AnimationSet* AnimationSystem::Add(std::unique_ptr<AnimationSet> set) {
    if (!set) return nullptr;
    std::string name = set->name();
    auto& slot = sets_[name];
    // A replaced set stays alive: animators playing it keep valid pointers.
    if (slot) retired_.push_back(std::move(slot));
    slot = std::move(set);
    return slot.get();
}

const AnimationSet* AnimationSystem::Add(const nlohmann::json& doc, const std::string& origin) {
    ContentErrors errors;
    ContentReader reader(doc, origin, "", errors);
    std::unique_ptr<AnimationSet> set = AnimationSet::Read(reader);
    errors.Report();
    return Add(std::move(set));
}

void AnimationSystem::Register(Animator& animator) {
    if (animator.system_ == this) return;
    animator.system_ = this;
    animator.index_ = animators_.size();
    animators_.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
    if (animator.system_ != this) return;
    std::size_t i = animator.index_;
    // The last animator fills the gap, which needs no search but changes the order: removing B
    // from A, B, C, D leaves A, D, C. The moved one must get its new index, or its own removal
    // would later take out the wrong entry.
    animators_[i] = animators_.back();
    animators_[i]->index_ = i;
    animators_.pop_back();
    animator.system_ = nullptr;
}

}  // namespace engine
