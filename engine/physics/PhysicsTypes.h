#pragma once
// Small value types of the physics layer that gameplay code names: body types, force
// modes, layer masks and how queries treat trigger colliders.
#include <cstdint>

namespace engine {

/// How a body moves. Dynamic bodies fall and are pushed; kinematic bodies move only by
/// their velocity (or by code) and push dynamic ones; static bodies never move by physics.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// `Force` is applied over the next step (newtons); `Impulse` changes the velocity at once
/// by impulse / mass.
enum class ForceMode2D { Force, Impulse };

/// Whether a query sees trigger colliders: as `Physics2D::queriesHitTriggers()` says, never,
/// or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// Layer masks: bit n set means layer n is included.
using LayerMask = std::uint32_t;
/// Every layer.
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// The mask of one layer (0 to 31).
constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? LayerMask{1} << layer : 0; }

}  // namespace engine
