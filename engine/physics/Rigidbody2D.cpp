/*
 * Holds a body's settings and forwards calls to its Box2D body while it has one. record_ tells the
 * two states apart: PhysicsWorld sets it in AddBody and clears it in RemoveBody. Without a record,
 * values wait in settings_ or pending_ for AddBody, and moves go straight to the transform.
 * Settings are stored before the body is touched, because ApplySettings reads them from here.
 * Angles are in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::FromB2;
using detail::kDegreesPerRadian;
using detail::kRadiansPerDegree;
using detail::ToB2;

// pending_ and record_ keep their defaults, so the copy does not share the other's body.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : ComponentOf<Rigidbody2D>(other), settings_(other.settings_) {}

Rigidbody2D::~Rigidbody2D() {
    if (record_) record_->world->RemoveBody(*this, true, true);
}

// Absent keys keep the current value; a bad value is reported and the old one stays. This writes
// settings_ alone, which AddBody reads when it makes the body.
void Rigidbody2D::Load(const ContentReader& reader) {
    if (reader.Has("bodyType")) {
        std::string type = reader.GetString("bodyType");
        if (type == "dynamic") settings_.type = RigidbodyType2D::Dynamic;
        else if (type == "kinematic") settings_.type = RigidbodyType2D::Kinematic;
        else if (type == "static") settings_.type = RigidbodyType2D::Static;
        else reader.Error("bodyType must be \"dynamic\", \"kinematic\" or \"static\"");
    }
    settings_.gravityScale = reader.GetFloat("gravityScale", settings_.gravityScale);
    float mass = reader.GetFloat("mass", settings_.mass);
    if (mass > 0.0f) settings_.mass = mass;
    else reader.Error("mass must be positive");
    float drag = reader.GetFloat("drag", settings_.drag);
    float angularDrag = reader.GetFloat("angularDrag", settings_.angularDrag);
    // The two are checked together: if one is negative, neither is taken.
    if (drag < 0.0f || angularDrag < 0.0f) reader.Error("drag must not be negative");
    else {
        settings_.drag = drag;
        settings_.angularDrag = angularDrag;
    }
    settings_.freezeRotation = reader.GetBool("freezeRotation", settings_.freezeRotation);
    settings_.simulated = reader.GetBool("simulated", settings_.simulated);
}

void Rigidbody2D::OnEnable() { Engine::Current().physics().world().AddBody(*this); }

void Rigidbody2D::OnDisable() {
    // Still enabled here means the object is being deactivated: its own side hears nothing.
    if (record_) record_->world->RemoveBody(*this, enabled());
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    settings_.type = type;
    if (record_) record_->world->ApplySettings(*record_);
}

Vec2 Rigidbody2D::velocity() const {
    if (record_) return FromB2(record_->body->GetLinearVelocity());
    // Works out the speed AddBody will give a dynamic body: with mass 2, velocity (1, 0) and
    // impulse (4, 0) it is (3, 0). A pending force is not counted, as it acts over a step.
    return pending_.velocity.value_or(Vec2{}) + pending_.impulse / settings_.mass;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (record_) {
        record_->body->SetLinearVelocity(ToB2(velocity));
        return;
    }
    pending_.velocity = velocity;
    // On a live body a new velocity replaces what earlier impulses did, so stored ones are dropped
    // as well. Stored forces stay.
    pending_.impulse = {};
}

float Rigidbody2D::angularVelocity() const {
    if (record_) return record_->body->GetAngularVelocity() * kDegreesPerRadian;
    return pending_.angularVelocity.value_or(0.0f);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (settings_.freezeRotation) degreesPerSecond = 0.0f;
    if (record_) record_->body->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
    else pending_.angularVelocity = degreesPerSecond;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (record_) {
        if (mode == ForceMode2D::Impulse) record_->body->ApplyLinearImpulseToCenter(ToB2(force), true);
        else record_->body->ApplyForceToCenter(ToB2(force), true);
        return;
    }
    if (mode == ForceMode2D::Impulse) pending_.impulse += force;
    else pending_.force += force;
}

void Rigidbody2D::SetGravityScale(float scale) {
    settings_.gravityScale = scale;
    if (record_) {
        record_->body->SetGravityScale(scale);
        // A sleeping body would not feel the new gravity until something woke it.
        record_->body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Written this way round so that NaN is refused along with zero and negative values.
    if (!(mass > 0.0f)) return;
    settings_.mass = mass;
    if (record_) record_->world->ApplySettings(*record_);
}

void Rigidbody2D::SetDrag(float drag) {
    settings_.drag = drag < 0.0f ? 0.0f : drag;
    if (record_) record_->body->SetLinearDamping(settings_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    settings_.angularDrag = drag < 0.0f ? 0.0f : drag;
    if (record_) record_->body->SetAngularDamping(settings_.angularDrag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    settings_.freezeRotation = freeze;
    // Box2D recomputes the mass when the lock changes, so ApplySettings is used to set the given
    // mass again.
    if (record_) record_->world->ApplySettings(*record_);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    settings_.simulated = simulated;
    if (record_) record_->world->SetSimulated(*record_, simulated);
}

// After code moves the transform, this still gives the body's old place until the next
// SyncTransforms.
Vec2 Rigidbody2D::position() const { return record_ ? FromB2(record_->body->GetPosition()) : transform().position(); }

float Rigidbody2D::rotation() const {
    return record_ ? record_->body->GetAngle() * kDegreesPerRadian : transform().rotation();
}

void Rigidbody2D::MovePosition(Vec2 position) {
    if (!record_) {
        transform().SetPosition(position);
        return;
    }
    // Nothing moves yet: Step picks up the target. A second call before then replaces the first.
    record_->moving = true;
    record_->moveTarget = ToB2(position);
    record_->world->RequestMove();
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!record_) {
        transform().SetRotation(degrees);
        return;
    }
    record_->turning = true;
    record_->turnTarget = degrees * kRadiansPerDegree;
    record_->world->RequestMove();
}

bool Rigidbody2D::IsAwake() const { return record_ && record_->body->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (record_) record_->body->SetAwake(true);
}

}  // namespace engine
