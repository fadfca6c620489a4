#pragma once
// Marks an object that lives through every scene change, once: the first object carrying
// Always survives scene loads, and any later copy (a scene loaded again brings its own)
// destroys itself as it wakes.
#include "engine/Component.h"

namespace core {

/// Keeps its object alive across scene loads and removes duplicates of it.
class Always : public engine::ComponentOf<Always> {
public:
    /// The surviving Always, or null before the first one woke (or after it was destroyed).
    static Always* instance();

    /// The first Always to wake becomes `instance` and marks its root object to survive scene
    /// loads; every later one destroys its own object at the end of the frame.
    void Awake() override;

private:
    /// The engine service holding the shared reference.
    struct Shared {
        engine::Ref<Always> instance;
    };
};

}  // namespace core
