#pragma once
// Advances every enabled animator by the fixed step, so that hit windows line up with
// physics, and keeps the animation sets by name: each is read from
// content/animations/<name>.json the first time it is asked for, and stays (a set that
// failed to load is reported once and stays missing).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AnimationSet;
class Animator;

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    /// Advances every enabled animator on an active object by `dt` seconds (× its speed).
    void Step(float dt);

    /// The named set, loaded on first use; null when its file is missing or unusable (the
    /// problems are logged as warnings with file and JSON path). The pointer stays valid.
    const AnimationSet* Find(const std::string& name);
    /// True when a set of that name was added or its file exists (nothing is loaded).
    bool Has(const std::string& name) const;
    /// Adds a set made elsewhere (code, tests) under its own name, replacing any set of that
    /// name for animators that start later. Returns the stored set.
    const AnimationSet* Add(std::unique_ptr<AnimationSet> set);
    /// Reads a set written in code as JSON (the same form as a file) and adds it; problems
    /// are logged with `origin` as the file name. Returns the stored set, or null.
    const AnimationSet* Add(const nlohmann::json& doc, const std::string& origin);

    /// Animators that take part in Step (the Animator component registers itself).
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t animatorCount() const { return animators_.size(); }

private:
    std::map<std::string, std::unique_ptr<AnimationSet>, std::less<>> sets_;
    std::vector<std::unique_ptr<AnimationSet>> retired_;
    std::vector<Animator*> animators_;
};

}  // namespace engine
