#pragma once
// Finding the component that answers an event: on the object under the pointer, or on the
// nearest parent that has one (a click on a button's label reaches the button).
#include "engine/GameObject.h"

namespace engine::ui {

/// First active and enabled component of `object` implementing `H`, or null.
template <class H>
H* HandlerOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled()) return h;
    return nullptr;
}

/// The nearest handler `H` on `from` or its parents, with the object it sits on.
template <class H>
H* HandlerUp(GameObject* from, GameObject** owner = nullptr) {
    for (GameObject* o = from; o; o = o->parent())
        if (H* h = HandlerOn<H>(*o)) {
            if (owner) *owner = o;
            return h;
        }
    if (owner) *owner = nullptr;
    return nullptr;
}

}  // namespace engine::ui
