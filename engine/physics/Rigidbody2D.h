#pragma once
// A physics body for its object: the object's transform follows the simulation, and every
// collider on the object or its children (up to the next body below) moves with it.
//
// Settings (type, mass, gravity scale, ...) may be changed at any time. The body exists
// while the component is enabled on an active object; velocities and forces given before
// that are kept and applied when it appears. A copy (Instantiate) takes the settings only
// and starts at rest with a body of its own.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
struct BodyRecord;
class PhysicsWorld;
}  // namespace detail

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    /// Reads "bodyType" ("dynamic", "kinematic", "static"), "gravityScale", "mass",
    /// "freezeRotation", "simulated", "drag" and "angularDrag".
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;

    RigidbodyType2D bodyType() const { return settings_.type; }
    void SetBodyType(RigidbodyType2D type);

    /// Linear velocity in world units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    /// Angular velocity in degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Pushes the body at its centre of mass. Force: over the next step (newtons, kept
    /// until then). Impulse: velocity changes at once by impulse / mass. Dynamic bodies only.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    /// Multiplies world gravity for this body (1 = normal, 0 = floats).
    float gravityScale() const { return settings_.gravityScale; }
    void SetGravityScale(float scale);
    /// Mass in kilograms, whatever the collider sizes (1 by default). Rotational inertia
    /// follows the colliders' shapes.
    float mass() const { return settings_.mass; }
    void SetMass(float mass);
    /// Linear and angular damping (0 = none).
    float drag() const { return settings_.drag; }
    void SetDrag(float drag);
    float angularDrag() const { return settings_.angularDrag; }
    void SetAngularDrag(float drag);
    /// Keeps the body from turning (characters stand upright).
    bool freezeRotation() const { return settings_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// The simulation switch: while off the body does not move and touches nothing (pairs
    /// touching it get their Exit at once, on both sides).
    bool simulated() const { return settings_.simulated; }
    void SetSimulated(bool simulated);

    /// World position of the body, in world units (the transform's while it has no body).
    Vec2 position() const;
    /// World rotation in degrees.
    float rotation() const;
    /// Moves the body to `position` during the next step, sweeping through what lies
    /// between (kinematic bodies push what they meet). Static bodies jump there.
    void MovePosition(Vec2 position);
    /// Turns the body to `degrees` during the next step.
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();

private:
    friend class detail::PhysicsWorld;

    struct Settings {
        RigidbodyType2D type = RigidbodyType2D::Dynamic;
        float gravityScale = 1.0f;
        float mass = 1.0f;
        float drag = 0.0f;
        float angularDrag = 0.05f;
        bool freezeRotation = false;
        bool simulated = true;
    };
    // Velocities and pushes given while there is no body yet.
    struct Pending {
        std::optional<Vec2> velocity;
        std::optional<float> angularVelocity;
        Vec2 impulse;
        Vec2 force;
    };

    Settings settings_;
    Pending pending_;
    detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
