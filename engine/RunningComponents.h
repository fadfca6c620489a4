#pragma once
// The components the frame calls: the awoken, enabled components of the active objects
// of the running scenes, in scene tree order (scenes in running order, roots in order,
// parents before children, an object's components in order), kept to those whose class
// overrides FixedUpdate, Update or LateUpdate and to those whose Start is still to come.
//
// The set is kept up to date by patching rather than walking every object again: the
// scene manager notes each object whose subtree may run differently (created, destroyed,
// moved, activated or deactivated, a component added, enabled or disabled), and the next
// Lists() takes that subtree's components out and puts its fresh ones back at their place
// in tree order. A hunting ground runs about 1,200 components on 2,000 objects and creates
// or destroys a damage number or an effect on most frames with skills, each a few objects.
// A change to the running scenes themselves (a scene activated or torn down) walks
// everything again.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class SceneManager;

class RunningComponents {
public:
    /// The lists the phases walk, each in scene tree order.
    struct Lists {
        std::vector<Component*> fixed, update, late, unstarted;
    };

    explicit RunningComponents(SceneManager& scenes) : scenes_(scenes) {}

    /// The lists as the scenes stand now. A list still held by a phase further up the stack
    /// is left as it is: the new lists go to a fresh copy.
    std::shared_ptr<const Lists> Current();
    /// True when some component on the current lists has not had its Start (checked again
    /// by the caller after the Starts ran, see NoteStarts).
    bool startsPending() const { return startsPending_; }
    void NoteStarts(bool pending) { startsPending_ = pending; }
    /// SceneManager::changes() when the current lists were made.
    std::uint64_t madeAt() const { return madeAt_; }

    /// Takes out every component of `tree` (about to be deleted with its children).
    void Forget(GameObject& tree);
    /// Takes out `component` (about to be deleted).
    void Forget(Component& component);

private:
    void WalkEverything();
    void Patch(const std::vector<GameObject*>& changed);
    /// False when no component at or below `tree` is on the lists (true may be wrong).
    static bool MayHaveListed(const GameObject& tree);
    /// Appends the running components of `object` and the objects below it, in tree order.
    void Collect(GameObject& object, std::vector<Component*>& out);
    /// True when `object` comes before `chain.back()` in tree order (chain: the root down
    /// to that object; `object` is not below it).
    bool Before(const GameObject& object, const std::vector<GameObject*>& chain);
    void Derive();

    SceneManager& scenes_;
    // Every running component with a hook or a Start to come, in tree order: the phase
    // lists are cut from it.
    std::vector<Component*> all_;
    bool walked_ = false;
    std::shared_ptr<Lists> lists_;
    std::uint64_t madeAt_ = 0;
    bool startsPending_ = true;
    // Scratch space, kept to spare allocations.
    std::vector<Component*> block_;
    std::vector<GameObject*> chain_, other_, changed_;
};

}  // namespace engine
