#pragma once
// The scene layouts of the controls name their parts by child index (a button's icon is its
// child 0, its cooldown overlay child 1, ...); this reads one, or nothing when it is missing.
#include "engine/GameObject.h"

namespace controls {

/// Child `index` of `object`, or null when either is missing.
inline engine::GameObject* ChildAt(const engine::GameObject* object, int index) {
    return object && index >= 0 && index < object->childCount() ? object->GetChild(index) : nullptr;
}

}  // namespace controls
