#include "run/MapChange.h"

#include "engine/GameObject.h"

namespace run {

Arrival MapChange::Back() { return {0.0f, -2.845f, -1.0f}; }

Arrival MapChange::ReturnFromSpecialStage() { return {0.0f, 0.0f, 1.0f}; }

Arrival MapChange::Portal(float portalX, float portalY) {
    return {portalX, portalY, portalX >= 0.0f ? -1.0f : 1.0f};
}

Arrival MapChange::ReturnScroll() { return {0.0f, 0.0f, std::nullopt}; }

Arrival MapChange::SpecialStage() { return {-5.0f, 0.0f, 1.0f}; }

void MapChange::Go(const Arrival& arrival) {
    if (MapChangeOverlay* fade = engine::GameObject::FindObjectOfType<MapChangeOverlay>()) fade->FadeOutTo(arrival);
}

bool MapChange::ScreenClear() {
    const MapChangeOverlay* fade = engine::GameObject::FindObjectOfType<MapChangeOverlay>();
    return !fade || fade->screenClear();
}

}  // namespace run
