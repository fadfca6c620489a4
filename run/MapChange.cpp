#include "run/MapChange.h"

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace run {
namespace {

/// The overlay found last, kept in the running engine: the tutorial asks whether the screen
/// is clear on every frame, and a search of every object is the price of a cold look-up.
struct OverlayCache {
    engine::Ref<engine::Component> component;
    MapChangeOverlay* overlay = nullptr;
};

// The first overlay of an active object, as a search of the running scenes finds it; the
// cached one while it lives on an active object.
MapChangeOverlay* Overlay() {
    if (!engine::Engine::HasCurrent()) return engine::GameObject::FindObjectOfType<MapChangeOverlay>();
    OverlayCache& cache = engine::Engine::Current().Service<OverlayCache>();
    if (const engine::Component* held = cache.component.Get()) {
        const engine::GameObject& object = held->gameObject();
        if (object.activeInHierarchy() && !object.destroyPending()) return cache.overlay;
    }
    MapChangeOverlay* found = engine::GameObject::FindObjectOfType<MapChangeOverlay>();
    cache.component = dynamic_cast<engine::Component*>(found);
    cache.overlay = cache.component ? found : nullptr;
    return found;
}

}  // namespace

Arrival MapChange::Back() { return {0.0f, -2.845f, -1.0f}; }

Arrival MapChange::ReturnFromSpecialStage() { return {0.0f, 0.0f, 1.0f}; }

Arrival MapChange::Portal(float portalX, float portalY) { return {portalX, portalY, portalX >= 0.0f ? -1.0f : 1.0f}; }

Arrival MapChange::ReturnScroll() { return {0.0f, 0.0f, std::nullopt}; }

Arrival MapChange::SpecialStage() { return {-5.0f, 0.0f, 1.0f}; }

void MapChange::Go(const Arrival& arrival) {
    if (MapChangeOverlay* fade = Overlay()) fade->FadeOutTo(arrival);
}

bool MapChange::ScreenClear() {
    const MapChangeOverlay* fade = Overlay();
    return !fade || fade->screenClear();
}

}  // namespace run
