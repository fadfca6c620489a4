/*
 * Emits, moves and draws short-lived particles. Update ages and moves the live ones, removes the
 * expired and then emits what has come due, while DrawWorld derives size and colour from age.
 * Play, Stop and Clear change the run state in state_, kept apart from the settings that Load
 * reads. Random draws come from one sequence in a fixed order, so adding or reordering a draw in
 * Emit changes the particles that follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/ContentReader.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Reads a number or a [min, max] pair.
void ReadRange(const ContentReader& reader, const std::string& key, float& lo, float& hi) {
    if (!reader.Has(key)) return;
    if (reader.node()[key].is_array()) {
        std::vector<float> v = reader.GetFloats(key);
        if (v.size() == 2) {
            // Sorting accepts a pair in either order: [3, 1] gives lo 1 and hi 3.
            lo = std::min(v[0], v[1]);
            hi = std::max(v[0], v[1]);
        } else {
            reader.Error(key + " must be a number or [min, max]");
        }
    } else {
        lo = hi = reader.GetFloat(key, lo);
    }
}

// SplitMix64: small, fast, and good enough for effects.
std::uint64_t Mix(std::uint64_t& state) {
    // The state steps by an odd constant and wraps round, so it passes through all 2^64 values
    // before repeating; the lines below scramble only the returned copy.
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void ParticleSystem::Load(const ContentReader& reader) {
    playOnAwake = reader.GetBool("playOnAwake", playOnAwake);
    loop = reader.GetBool("loop", loop);
    duration = std::max(reader.GetFloat("duration", duration), 0.001f);
    rate = std::max(reader.GetFloat("rate", rate), 0.0f);
    burst = std::max(reader.GetInt("burst", burst), 0);
    maxParticles = std::max(reader.GetInt("maxParticles", maxParticles), 0);
    ReadRange(reader, "lifetime", lifetimeMin, lifetimeMax);
    // The minimum is raised first because the maximum is then held to it; a lifetime of 0 makes
    // both 0.001.
    lifetimeMin = std::max(lifetimeMin, 0.001f);
    lifetimeMax = std::max(lifetimeMax, lifetimeMin);
    ReadRange(reader, "speed", speedMin, speedMax);
    angle = reader.GetFloat("angle", angle);
    spread = reader.GetFloat("spread", spread);
    radius = std::max(reader.GetFloat("radius", radius), 0.0f);
    gravity = reader.GetFloat("gravity", gravity);
    // The shared key sets both ends before the specific ones are read, so "size" 0.2 with
    // "endSize" 0 shrinks from 0.2 to nothing. The colours below work the same way.
    if (reader.Has("size")) startSize = endSize = reader.GetFloat("size", startSize);
    startSize = reader.GetFloat("startSize", startSize);
    endSize = reader.GetFloat("endSize", endSize);
    if (reader.Has("color")) startColor = endColor = reader.GetColor("color", startColor);
    startColor = reader.GetColor("startColor", startColor);
    endColor = reader.GetColor("endColor", endColor);
    if (reader.Has("shape")) {
        const std::string s = reader.GetString("shape", "square");
        if (s == "circle") shape = ParticleShape::Circle;
        else if (s == "square") shape = ParticleShape::Square;
        else reader.Error("shape must be \"square\" or \"circle\"");
    }
    sprite = reader.GetName("sprite", "picture", sprite);
    if (reader.Has("space")) {
        const std::string s = reader.GetString("space", "world");
        if (s == "world" || s == "local") worldSpace = s == "world";
        else reader.Error("space must be \"world\" or \"local\"");
    }
    sortingOrder = reader.GetInt(reader.Has("sortingOrder") ? "sortingOrder" : "order", sortingOrder);
    seed = static_cast<std::uint32_t>(reader.GetInt("seed", static_cast<int>(seed)));
}

void ParticleSystem::OnEnable() {
    ShowInWorld();
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    HideFromWorld();
    // Stop leaves live particles in place, so Clear is needed too, or they would show again on the
    // next enable.
    Stop();
    Clear();
}

float ParticleSystem::Random01() {
    // Seeding waits for the first draw and happens once: later changes to seed have no effect, and
    // Play continues the sequence rather than restarting it.
    if (!state_.seeded) {
        // Systems cloned from one prefab differ by the order in which they appeared.
        state_.random = (static_cast<std::uint64_t>(seed) << 32) ^ (appearance() * 0xD1B54A32D192ED03ull);
        state_.seeded = true;
    }
    // Keeps the top 24 bits, which a float holds exactly, so the result can be 0 but never reaches
    // 1.
    return static_cast<float>(Mix(state_.random) >> 40) / static_cast<float>(1u << 24);
}

float ParticleSystem::RandomRange(float lo, float hi) { return lo + (hi - lo) * Random01(); }

void ParticleSystem::Play() {
    state_.playing = state_.emitting = true;
    state_.cycleTime = 0.0f;
    state_.emitDebt = 0.0f;
    // Particles still alive from an earlier run are kept and count towards maxParticles, so the
    // burst may come out smaller.
    Emit(burst);
}

void ParticleSystem::Stop() { state_.playing = state_.emitting = false; }

void ParticleSystem::Clear() { state_.particles.clear(); }

void ParticleSystem::Emit(int count) {
    // Local particles are stored relative to the object, so they start around zero and DrawWorld
    // places them.
    const Vec2 origin = worldSpace ? transform().position() : Vec2{};
    // Particles over the limit are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(state_.particles.size()) < maxParticles; ++i) {
        Particle p;
        if (radius > 0.0f) {
            const float a = Random01() * 360.0f * kDegToRad;
            // The square root spreads particles evenly over the disk: a draw of 0.25 gives half
            // the radius, which encloses a quarter of the area.
            const float r = radius * std::sqrt(Random01());
            p.position = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
        } else {
            p.position = origin;
        }
        // Half the spread falls on each side: angle 90 with spread 60 gives directions from 60 up
        // to just under 120 degrees.
        const float direction = (angle + (Random01() - 0.5f) * spread) * kDegToRad;
        const float speed = RandomRange(speedMin, speedMax);
        p.velocity = {std::cos(direction) * speed, std::sin(direction) * speed};
        // A system turned round by its own x scale throws to the other side (local ones
        // are mirrored with their object when drawn).
        if (worldSpace && transform().localScale().x < 0.0f) p.velocity.x = -p.velocity.x;
        p.lifetime = std::max(RandomRange(lifetimeMin, lifetimeMax), 0.001f);
        state_.particles.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    auto& ps = state_.particles;
    for (Particle& p : ps) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, so their places under maxParticles can be
    // filled in the same update.
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.lifetime; }), ps.end());

    if (state_.emitting) {
        state_.cycleTime += dt;
        // The fraction left over is carried on, or low rates would never emit: rate 10 at 0.016 s
        // adds 0.16 per update, so the seventh reaches 1.12, emits one and keeps 0.12.
        state_.emitDebt += rate * dt;
        const int due = static_cast<int>(state_.emitDebt);
        state_.emitDebt -= static_cast<float>(due);
        Emit(due);
        if (state_.cycleTime >= duration) {
            if (loop) {
                // Subtracting rather than zeroing keeps the overshoot, so cycles do not drift:
                // 1.01 with duration 1 starts the next at 0.01.
                state_.cycleTime -= duration;
                Emit(burst);
            } else {
                state_.emitting = false;
            }
        }
    }
    // A system that does not loop counts as playing until its last particle dies, which is why
    // playing and emitting are separate flags.
    if (state_.playing && !state_.emitting && ps.empty()) state_.playing = false;
}

void ParticleSystem::DrawWorld(Renderer& renderer) {
    if (state_.particles.empty()) return;
    float spriteWidth = 0.0f;
    if (!sprite.empty()) spriteWidth = renderer.SpriteWorldSize(sprite).x;
    const Transform& t = transform();
    // Pictures face the way the system's own x scale says; like sizes, they ignore the
    // parents' scales (a trail under a character that faces left is turned on its own).
    const float mirror = t.localScale().x < 0.0f ? -1.0f : 1.0f;
    for (const Particle& p : state_.particles) {
        // Share of life used up: age 0.5 of lifetime 2 gives 0.25, so a size going from 0.1 to 0.5
        // is now 0.2.
        const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        const float size = startSize + (endSize - startSize) * k;
        const Color c = Lerp(startColor, endColor, k);
        if (size <= 0.0f || c.a <= 0.0f) continue;
        const Vec2 at = worldSpace ? p.position : t.TransformPoint(p.position);
        if (!sprite.empty() && spriteWidth > 0.0f) {
            // Scales the picture so its width equals size: 0.5 for a picture 2 units wide gives
            // 0.25, used for the height too, which keeps the proportions. A width of 0 falls back
            // to the shape.
            const float s = size / spriteWidth;
            renderer.DrawSprite(sprite, at, {s * mirror, s}, 0.0f, c);
        } else {
            renderer.DrawWorldShape(shape, at, size, c);
        }
    }
}

}  // namespace engine
