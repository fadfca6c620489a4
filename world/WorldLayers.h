#pragma once
// Physics layers of the hunting grounds and the collision matrix between them.
namespace engine {
class Physics2D;
}

namespace world {

/// Floors (tag "Platform"; "BottomGround" is the lowest floor).
inline constexpr int kLayerFloor = 8;
inline constexpr int kLayerFloor2 = 9;
inline constexpr int kLayerFloor3 = 12;
/// The character and its children (Body, Foot, PlatformDetect).
inline constexpr int kLayerPlayer = 10;
/// The character's weapon hit box.
inline constexpr int kLayerWeapon = 11;
/// The map's walls (the default layer).
inline constexpr int kLayerWall = 0;
/// The character's sides: a solid box that meets only the walls, so the character stays on
/// the map while its foot is off (rising through floors, jumping, dashing).
inline constexpr int kLayerPlayerSides = 13;
/// A monster's root body: stands on the lowest floor and, from above only, on the other
/// floors (it walks under them and through their ends); kept on the map by the edges.
inline constexpr int kLayerMonsterRoot = 14;
/// A monster's body trigger (first child of a monster).
inline constexpr int kLayerMonsterBody = 15;
/// A field drop's physical body (collides with floors and edges only).
inline constexpr int kLayerDropBody = 16;
/// A field item's pickup trigger.
inline constexpr int kLayerItemPickup = 17;
/// The map's edges, a little beyond the character's walls: they keep monsters and drops on
/// the map, and nothing else meets them.
inline constexpr int kLayerEdge = 18;
/// A skill copy's reach (meets monster bodies only).
inline constexpr int kLayerSkill = 19;
/// Village buildings (tappable).
inline constexpr int kLayerBuilding = 20;
/// A pet's pickup trigger (meets field drops' pickup triggers only).
inline constexpr int kLayerPet = 21;
/// Monster attack objects.
inline constexpr int kLayerMonsterAttack = 23;

/// Sets the collision matrix of the hunting grounds: monster roots and drop bodies touch
/// floors and edges only, monster roots the upper floors from above only; the weapon
/// touches monster bodies only; monster bodies, attack objects and pickup triggers meet the
/// character.
void ConfigureWorldLayers(engine::Physics2D& physics);

}  // namespace world
