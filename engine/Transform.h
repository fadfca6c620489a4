#pragma once
// Position, z rotation and scale of a game object, relative to its parent. World values
// follow the parent chain. Negative x scale mirrors a sprite (facing left).
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec2 localPosition() const { return localPosition_; }
    /// Local rotation around z, in degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p) {
        localPosition_ = p;
        Touch();
    }
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Touch();
    }
    void SetLocalScale(Vec2 s) {
        localScale_ = s;
        Touch();
    }

    /// World position, in world units.
    Vec2 position() const;
    void SetPosition(Vec2 world);
    /// World rotation in degrees.
    float rotation() const;
    void SetRotation(float degrees);
    /// World scale (product of the chain; rotation is ignored, as for sprites that only turn).
    Vec2 lossyScale() const;

    /// Maps a point from this transform's local space to world space.
    Vec2 TransformPoint(Vec2 local) const;
    /// Maps a world point into this transform's local space.
    Vec2 InverseTransformPoint(Vec2 world) const;

    /// Rises whenever this transform or an ancestor is changed by code, so that physics
    /// bodies know to follow a teleport.
    std::uint64_t ChangeStamp() const;
    /// This transform's own stamp (rises when it alone is changed by code).
    std::uint64_t OwnStamp() const { return stamp_; }

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    /// Physics writes simulated poses through here without counting them as a teleport.
    void SetWorldPoseFromPhysics(Vec2 world, float degrees);

private:
    void Touch();

    GameObject* owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
    std::uint64_t stamp_ = 1;
};

}  // namespace engine
