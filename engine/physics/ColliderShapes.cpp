/*
 * Converts a collider's unscaled shape into fixtures placed in its body's own space. Compute works
 * out the geometry from the object's transform and the body's pose, Same tells whether two results
 * differ enough to matter, and Create or Reshape applies one to the body and stores it in the
 * record. Create fixes the order of the fixtures, box first and then the two end circles, and
 * Reshape relies on it.
 */
#include "engine/physics/ColliderShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::detail {
namespace {
// Shapes thinner than this (world units) would have no area for Box2D.
constexpr float kMinExtent = 0.001f;

b2Vec2 Rotate(b2Vec2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// An absolute tolerance, so rounding in the sines and cosines does not count as a move.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f; }
bool Near(b2Vec2 a, b2Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

b2FixtureDef DefinitionFor(ColliderRecord& record) {
    b2FixtureDef def;
    def.density = 1.0f;  // the body's mass is set afterwards, whatever the shapes weigh
    def.friction = record.owner->friction();
    def.restitution = record.owner->bounciness();
    def.isSensor = record.owner->isTrigger();
    // Contact callbacks get back from a fixture to its collider through this pointer, so the
    // record must stay at one address while its fixtures live.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    return def;
}
}  // namespace

FixtureGeometry ColliderShapes::Compute(const Collider2D& collider, Vec2 bodyPosition, float bodyDegrees) {
    const Transform& t = collider.gameObject().transform();
    ColliderShape shape = collider.shape();
    Vec2 scale = t.lossyScale();
    // Sizes use the scale without its sign; a mirrored object shows only in the centre, through
    // TransformPoint.
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Vec2 centerWorld = t.TransformPoint(collider.offset());
    float bodyRadians = bodyDegrees * kRadiansPerDegree;

    FixtureGeometry g;
    g.kind = shape.kind;
    // Undoes the body's position, then its turn. With the body at (10, 0) turned 90 degrees, a
    // centre at (10, 2) becomes (0, 2) and then (2, 0).
    g.center = Rotate(ToB2(centerWorld - bodyPosition), -bodyRadians);
    g.angle = (t.rotation() - bodyDegrees) * kRadiansPerDegree;
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            g.half = {std::max(shape.size.x * sx * 0.5f, kMinExtent), std::max(shape.size.y * sy * 0.5f, kMinExtent)};
            break;
        // A circle cannot become an ellipse, so scale (2, 3) triples the radius.
        case ColliderShape::Kind::Circle: g.radius = std::max(shape.radius * std::max(sx, sy), kMinExtent); break;
        case ColliderShape::Kind::Capsule: {
            float w = shape.size.x * sx, h = shape.size.y * sy;
            float thickness = shape.vertical ? w : h;
            float length = shape.vertical ? h : w;
            g.radius = std::max(thickness * 0.5f, kMinExtent);
            // A standing 0.5 by 1 capsule at scale 1 has radius 0.25 and straight part 0.5, so its
            // ends sit 0.25 from the centre and the total is 1 again. At scale (2, 1) the straight
            // part is 0.
            float straight = std::max(length - thickness, 0.0f);
            // When the capsule is no longer than thick, the ends meet and the box part is a
            // sliver inside them; it stays so that the fixture count never changes.
            float halfStraight = std::max(straight * 0.5f, g.radius * 0.01f);
            g.half = shape.vertical ? b2Vec2{g.radius, halfStraight} : b2Vec2{halfStraight, g.radius};
            b2Vec2 axis = Rotate(shape.vertical ? b2Vec2{0.0f, 1.0f} : b2Vec2{1.0f, 0.0f}, g.angle);
            g.end1 = g.center + (straight * 0.5f) * axis;
            g.end2 = g.center - (straight * 0.5f) * axis;
            break;
        }
    }
    return g;
}

bool ColliderShapes::Same(const FixtureGeometry& a, const FixtureGeometry& b) {
    return a.kind == b.kind && Near(a.center, b.center) && Near(a.angle, b.angle) && Near(a.half, b.half) &&
           Near(a.radius, b.radius) && Near(a.end1, b.end1) && Near(a.end2, b.end2);
}

void ColliderShapes::Create(ColliderRecord& record, b2Body& body, const FixtureGeometry& g) {
    b2FixtureDef def = DefinitionFor(record);
    // Earlier fixtures are not destroyed here, only forgotten, so the record must have none on a
    // body by now.
    record.fixtureCount = 0;
    if (g.kind == ColliderShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = g.center;
        circle.m_radius = g.radius;
        // CreateFixture copies the shape, so a local one is enough.
        def.shape = &circle;
        record.fixtures[record.fixtureCount++] = body.CreateFixture(&def);
        record.geometry = g;
        return;
    }
    b2PolygonShape box;
    box.SetAsBox(g.half.x, g.half.y, g.center, g.angle);
    def.shape = &box;
    record.fixtures[record.fixtureCount++] = body.CreateFixture(&def);
    if (g.kind == ColliderShape::Kind::Capsule) {
        for (b2Vec2 end : {g.end1, g.end2}) {
            b2CircleShape circle;
            circle.m_p = end;
            circle.m_radius = g.radius;
            def.shape = &circle;
            record.fixtures[record.fixtureCount++] = body.CreateFixture(&def);
        }
    }
    record.geometry = g;
}

// The casts trust that the geometry has the kind the fixtures were created with; a box turned into
// a circle here would be read as the wrong type.
void ColliderShapes::Reshape(ColliderRecord& record, const FixtureGeometry& g) {
    if (record.fixtureCount == 0) return;
    if (g.kind == ColliderShape::Kind::Circle) {
        auto* circle = static_cast<b2CircleShape*>(record.fixtures[0]->GetShape());
        circle->m_p = g.center;
        circle->m_radius = g.radius;
    } else {
        static_cast<b2PolygonShape*>(record.fixtures[0]->GetShape())->SetAsBox(g.half.x, g.half.y, g.center, g.angle);
        if (g.kind == ColliderShape::Kind::Capsule && record.fixtureCount == 3) {
            // Same order as in Create: end1 is fixture 1, end2 is fixture 2.
            b2Vec2 ends[2] = {g.end1, g.end2};
            for (int i = 0; i < 2; ++i) {
                auto* circle = static_cast<b2CircleShape*>(record.fixtures[i + 1]->GetShape());
                circle->m_p = ends[i];
                circle->m_radius = g.radius;
            }
        }
    }
    // Keeps the stored geometry equal to what the fixtures now hold, for later comparison.
    record.geometry = g;
}

}  // namespace engine::detail
