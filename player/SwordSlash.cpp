/*
 * Maps the mover's swing time to a picture and makes the sprite opaque, or transparent when there
 * is no frame to show.
 */
#include "player/SwordSlash.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "player/Player_Move.h"
#include "art/player/SlashArt.h"

namespace player {

int SwordSlash::FrameAt(float t) {
    if (t < kStart || t >= kEnd) return -1;
    const int frame = static_cast<int>((t - kStart) / (kEnd - kStart) * art::SlashArt::kFrames);
    // Rounding just below kEnd could give kFrames itself, one past the last picture. Halfway
    // through, at 0.5, the index is about kFrames / 2.
    return frame < art::SlashArt::kFrames ? frame : art::SlashArt::kFrames - 1;
}

void SwordSlash::LateUpdate() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    const Player_Move* mover = Player_Move::Instance();
    if (!sprite) return;
    const int frame = FrameAt(mover ? mover->SwingTime() : -1.0f);
    if (frame < 0) {
        sprite->color.a = 0.0f;
        return;
    }
    sprite->SetSprite("Player/Slash_" + std::to_string(frame));
    sprite->color.a = 1.0f;
}

}  // namespace player
