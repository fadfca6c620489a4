#include "world/Background.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "world/HuntManager.h"

namespace world {

float Background::ScaleFor(float w, float h) {
    const float fw = w / 1280.0f;
    const float fh = h / 720.0f;
    return std::max(1.0f + (fw - std::floor(fw)), 1.0f + (fh - std::floor(fh)));
}

engine::Vec2 Background::Follow(engine::Vec2 camera) { return {camera.x / 1.1f, (camera.y + 1.0f) / 1.05f}; }

void Background::Start() {
    const float factor = ScaleFor(kScreenWidth, kScreenHeight);
    const engine::Vec2 s = transform().localScale();
    transform().SetLocalScale({s.x * factor, s.y * factor});
    // The map shown sets its own picture when it starts; the manager's picture is the
    // default until then, so only an empty renderer takes it here.
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    const HuntManager* manager = HuntManager::Instance();
    if (renderer && manager && renderer->sprite().empty()) renderer->SetSprite(manager->sprite);
}

void Background::FixedUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vec2 c = camera->transform().position();
    const engine::Vec2 goal = Follow(c);
    targetX = {goal.x, 0.0f};
    targetY = {0.0f, goal.y};
    // Smoothing time 0: the picture is at its goal at once.
    velocity = {};
    transform().SetPosition(goal);
}

}  // namespace world
