#include "world/WorldLayers.h"

#include <initializer_list>

#include "engine/physics/Physics2D.h"

namespace world {

namespace {

bool In(int layer, std::initializer_list<int> set) {
    for (int l : set) {
        if (l == layer) return true;
    }
    return false;
}

/// Makes `layer` touch only the layers of `partners`.
void OnlyWith(engine::Physics2D& physics, int layer, std::initializer_list<int> partners) {
    for (int other = 0; other < 32; ++other) physics.IgnoreLayerCollision(layer, other, !In(other, partners));
}

}  // namespace

void ConfigureWorldLayers(engine::Physics2D& physics) {
    // Bodies that only stand on floors, held on the map by its edges.
    OnlyWith(physics, kLayerMonsterRoot, {kLayerFloor, kLayerFloor2, kLayerFloor3, kLayerEdge});
    OnlyWith(physics, kLayerDropBody, {kLayerFloor, kLayerFloor2, kLayerFloor3, kLayerEdge});
    OnlyWith(physics, kLayerEdge, {kLayerMonsterRoot, kLayerDropBody});
    // A monster walks on the lowest floor, under the floors above it and through their ends
    // (the character comes and goes there), and stands on a floor it was put on or lands on.
    physics.SetOneWayCollision(kLayerMonsterRoot, kLayerFloor2);
    physics.SetOneWayCollision(kLayerMonsterRoot, kLayerFloor3);
    // The character's sides only stop at walls.
    OnlyWith(physics, kLayerPlayerSides, {kLayerWall});
    // The weapon and the skills only look for monster bodies; pickups for the character and
    // the pets, attack objects only for the character.
    OnlyWith(physics, kLayerWeapon, {kLayerMonsterBody});
    OnlyWith(physics, kLayerItemPickup, {kLayerPlayer, kLayerPet});
    OnlyWith(physics, kLayerPet, {kLayerItemPickup});
    OnlyWith(physics, kLayerSkill, {kLayerMonsterBody});
    OnlyWith(physics, kLayerMonsterAttack, {kLayerPlayer});
    // Monster bodies meet the character, the weapon and skill objects (other layers), never
    // floors or each other.
    for (int other : {kLayerFloor, kLayerFloor2, kLayerFloor3, kLayerMonsterBody, kLayerBuilding})
        physics.IgnoreLayerCollision(kLayerMonsterBody, other, true);
}

}  // namespace world
