/*
 * Moves the character to a floor above or below it. Each direction casts a ray from the detector,
 * turns the platform it hits into a landing height and passes that to Arrive, which moves the
 * parent character and plays the effects. When the ray hits nothing, or something without the
 * platform tag, the player only gets the information line.
 */
#include "player/PlatformDetect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "player/Player_Move.h"
#include "ui/InfoText.h"
#include "ui/Sfx.h"
#include "world/GameAssets.h"

namespace player {
namespace {
constexpr const char* kPlatformTag = "Platform";
constexpr const char* kBottomName = "BottomGround";

void TooFar() {
    if (ui::InfoText* info = ui::InfoText::Instance()) info->Info("tooFar");
}
}  // namespace

void PlatformDetect::TeleportUp() {
    const engine::Vec2 origin = gameObject().transform().position();
    // Only layer 9 is searched on the way up; the downward ray also accepts layer 8.
    const engine::RaycastHit2D hit =
        engine::Engine::Current().physics().Raycast(origin, {0.0f, 1.0f}, kRayLength, engine::LayerBit(9));
    if (hit && hit.collider->gameObject().tag() == kPlatformTag) {
        // Straight up: the ray found the floor right above, so the character keeps its x.
        Arrive(origin.x, hit.collider->gameObject().transform().position().y + kStandHeight);
    } else {
        TooFar();
    }
}

void PlatformDetect::TeleportDown() {
    const engine::Vec2 p = gameObject().transform().position();
    // With the detector at y 5 the ray runs from 1.8 down to -8.2.
    const engine::RaycastHit2D hit = engine::Engine::Current().physics().Raycast(
        {p.x, p.y - kDownStart}, {0.0f, -1.0f}, kRayLength, engine::LayerBit(8) | engine::LayerBit(9));
    if (hit && hit.collider->gameObject().tag() == kPlatformTag) {
        const engine::GameObject& floorObject = hit.collider->gameObject();
        // Matched as part of the name, so a numbered copy of the bottom floor counts too.
        const bool bottom = floorObject.name().find(kBottomName) != std::string::npos;
        // Straight down onto the floor the ray found below, at the character's own x.
        Arrive(p.x, bottom ? kBottomY : floorObject.transform().position().y + kStandHeight);
    } else {
        TooFar();
    }
}

void PlatformDetect::Arrive(float x, float y) {
    // The detector sits on the character.
    Player_Move* character = gameObject().GetComponentInParent<Player_Move>();
    if (!character) return;
    engine::Transform& t = character->gameObject().transform();
    const world::GameAssets* assets = world::GameAssets::Instance();
    engine::GameObject* puff = assets ? assets->teleportPuff.Get() : nullptr;
    // One burst at the old place, then one at the new: both read the same transform, so the move
    // must stay between them.
    if (puff) world::GameAssets::Burst(*puff, t.position());
    t.SetPosition({x, y});
    if (puff) world::GameAssets::Burst(*puff, t.position());
    if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayDash();
}

}  // namespace player
