#include "run/MapChange.h"

#include "flow/FadeInOut.h"

namespace flow {

Arrival MapChange::Back() { return {0.0f, -2.845f, -1.0f}; }

Arrival MapChange::ReturnFromSpecialStage() { return {0.0f, 0.0f, 1.0f}; }

Arrival MapChange::Portal(float portalX, float portalY) {
    return {portalX, portalY, portalX >= 0.0f ? -1.0f : 1.0f};
}

Arrival MapChange::ReturnScroll() { return {0.0f, 0.0f, std::nullopt}; }

Arrival MapChange::SpecialStage() { return {-5.0f, 0.0f, 1.0f}; }

void MapChange::Go(const Arrival& arrival) {
    FadeInOut* fade = FadeInOut::Instance();
    if (!fade) return;
    fade->x = arrival.x;
    fade->y = arrival.y;
    if (arrival.direction) fade->direction = *arrival.direction;
    fade->FadeOutPlay();
}

}  // namespace flow
