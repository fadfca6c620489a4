#pragma once
// Simple particles: bursts or a steady rate of coloured squares, disks or a named picture
// that fly out from the object, fall under gravity, and shrink or grow and fade over their
// lifetime. Random draws come from its own seeded generator (mixed with the order in which
// the system first appeared), so the same run draws the same particles.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldDrawable.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem>, public WorldDrawable {
public:
    /// Reads "playOnAwake", "loop", "duration", "rate", "burst", "maxParticles", "lifetime",
    /// "speed" (each a number or [min, max]), "angle", "spread", "radius", "gravity",
    /// "size" / "startSize" / "endSize", "color" / "startColor" / "endColor", "shape"
    /// ("square" or "circle"), "sprite", "space" ("world" or "local"), "order", "seed".
    void Load(const ContentReader& reader) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts emitting from the beginning of a cycle (the burst comes at once).
    void Play();
    /// Stops emitting; particles already out live on.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now (up to maxParticles alive).
    void Emit(int count);
    /// True from Play until Stop, or until a system that does not loop has ended its cycle
    /// and its last particle has died.
    bool isPlaying() const { return state_.playing; }
    int particleCount() const { return static_cast<int>(state_.particles.size()); }

    bool playOnAwake = true;
    bool loop = true;
    /// Length of one emission cycle in seconds.
    float duration = 1.0f;
    /// Particles per second while playing.
    float rate = 10.0f;
    /// Particles emitted at once at the start of each cycle.
    int burst = 0;
    int maxParticles = 200;
    /// Seconds each particle lives, drawn between the two.
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    /// Start speed in world units per second, drawn between the two.
    float speedMin = 1.0f, speedMax = 1.0f;
    /// Direction of emission in degrees (0 right, 90 up) and the full spread around it; a
    /// world-space system whose own x scale is negative throws to the left instead.
    float angle = 90.0f;
    float spread = 360.0f;
    /// Particles start anywhere within this many world units of the object.
    float radius = 0.0f;
    /// Downward acceleration in world units per second squared.
    float gravity = 0.0f;
    /// Width in world units at birth and at death.
    float startSize = 0.1f, endSize = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    ParticleShape shape = ParticleShape::Square;
    /// A named picture instead of the shape (its width becomes the particle size), mirrored
    /// while the system's own x scale is negative.
    std::string sprite;
    /// World space: particles stay where they were emitted. Local: they move with the object.
    bool worldSpace = true;
    int sortingOrder = 0;
    std::uint32_t seed = 1;

    int drawOrder() const override { return sortingOrder; }
    void DrawWorld(Renderer& renderer) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    // What runs, as opposed to the settings: a copy (a clone) starts from nothing.
    struct State {
        State() = default;
        State(const State&) {}
        State& operator=(const State&) = delete;
        std::vector<Particle> particles;
        bool playing = false;
        bool emitting = false;
        float cycleTime = 0.0f;
        float emitDebt = 0.0f;
        std::uint64_t random = 0;
        bool seeded = false;
    };

    float Random01();
    float RandomRange(float lo, float hi);

    State state_;
};

}  // namespace engine
