/*
 * Eases a camera toward a point above the character in the physics step and lays a decaying shake
 * over the view in LateUpdate. The two stay apart: easing changes the object's position, the shake
 * changes the camera's viewOffset, so a jolt never feeds back into the smoothing. Awake must run
 * first, as it settles which follower is live; a duplicate sets a flag that turns its other steps
 * and Shake into no-ops.
 */
#include "world/SmoothFollow2d.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace world {

void SmoothFollow2d::Load(const engine::ContentReader& r) {
    dampTime = r.GetFloat("dampTime", dampTime);
    height = r.GetFloat("height", height);
}

SmoothFollow2d* SmoothFollow2d::Live() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return engine::Engine::Current().Service<LiveCell>().follower.Get();
}

void SmoothFollow2d::Awake() {
    LiveCell& cell = engine::Engine::Current().Service<LiveCell>();
    SmoothFollow2d* live = cell.follower.Get();
    // A follower already marked for destruction does not count as live, so a new one can take over
    // from it.
    if (live && live != this && !live->gameObject().destroyPending()) {
        // The surviving camera stays the one the world is seen through.
        duplicate_ = true;
        if (auto* camera = GetComponent<engine::Camera>()) camera->SetEnabled(false);
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    cell.follower = this;
    cameras = GetComponent<engine::Camera>();
    // The topmost parent is the one kept across loads, so the camera's whole hierarchy survives
    // with it.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject::DontDestroyOnLoad(root);
}

float SmoothFollow2d::VisibleWidth() {
    engine::Renderer& renderer = engine::Engine::Current().renderer();
    // Both points lie on the top edge, 1280 screen pixels apart; at 100 pixels a unit the width is
    // 12.8.
    const engine::Vec2 left = renderer.ScreenToWorld({0.0f, 0.0f});
    const engine::Vec2 right = renderer.ScreenToWorld({1280.0f, 0.0f});
    return right.x - left.x;
}

void SmoothFollow2d::Start() {
    if (duplicate_) return;
    target = engine::GameObject::Find("Player");
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetSize({VisibleWidth(), 1.0f});
}

float SmoothFollow2d::SmoothDamp(float current, float goal, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // With smoothTime 0.15 and dt 0.02, omega is 13.33, x about 0.267 and decay about 0.766. From
    // rest at 0 toward 1, the first step reaches about 0.03 and leaves vel near 2.7, so the motion
    // starts softly and gathers speed.
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never overshoot the goal.
    if ((goal - current > 0.0f) == (out > goal)) {
        out = goal;
        // out already equals the goal here, so vel becomes 0 and the next step starts from rest;
        // the dt test avoids dividing by zero.
        vel = dt > 0.0f ? (out - goal) / dt : 0.0f;
    }
    return out;
}

void SmoothFollow2d::FixedUpdate() {
    if (duplicate_) return;
    // The character survives scene loads too; look again only when it is gone.
    if (!target) target = engine::GameObject::Find("Player");
    engine::GameObject* followed = target.Get();
    if (!followed) return;
    const engine::Vec2 p = followed->transform().position();
    const engine::Vec2 goal{p.x, p.y + height};
    const engine::Vec2 at = transform().position();
    const float dt = engine::Time::fixedDeltaTime();
    // Each axis carries its own velocity between steps; sharing one would mix the two motions.
    transform().SetPosition(
        {SmoothDamp(at.x, goal.x, velocity.x, dampTime, dt), SmoothDamp(at.y, goal.y, velocity.y, dampTime, dt)});
}

void SmoothFollow2d::Shake(float strength, float seconds) {
    if (duplicate_ || seconds <= 0.0f) return;
    const double now = engine::Engine::Current().clock().unscaledTime;
    // A shake of 0.3 over 0.4 s has 0.3 s left after 0.1 s and counts as 0.225, so a new 0.2 is
    // ignored and 0.25 replaces it. Before the first shake left is not above 0, so the division by
    // zero seconds is never reached.
    const double left = shake_.seconds - (now - shake_.started);
    // A running shake at least as strong goes on as it was.
    if (left > 0.0 && shake_.strength * static_cast<float>(left / shake_.seconds) >= strength) return;
    shake_ = {strength, seconds, now};
}

void SmoothFollow2d::LateUpdate() {
    engine::Camera* camera = cameras.Get();
    if (duplicate_ || !camera) return;
    const double t = engine::Engine::Current().clock().unscaledTime - shake_.started;
    // The offset is put back to zero once the time is up, or the view would stay shifted by the
    // last wobble.
    if (shake_.seconds <= 0.0f || t >= shake_.seconds) {
        camera->viewOffset = {};
        return;
    }
    // A fixed wobble, not a random one: the run's random draws stay the game's own.
    const float left = 1.0f - static_cast<float>(t / shake_.seconds);
    // Squaring makes the shake fade fast at first: halfway through, a strength of 0.3 is down to
    // 0.075.
    const float amount = shake_.strength * left * left;
    const float phase = static_cast<float>(t) * 70.0f;
    camera->viewOffset = {amount * std::sin(phase), amount * 0.6f * std::cos(phase * 1.3f)};
}

}  // namespace world
