/*
 * Plays the level-up label by age: each Update places and fades it from the seconds since
 * OnEnable, then destroys the whole object once `lifetime` is reached.
 */
#include "player/LevelUpEffect.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/render/WorldText.h"

namespace player {

void LevelUpEffect::Load(const engine::ContentReader& r) {
    lifetime = r.GetFloat("lifetime", lifetime);
    rise = r.GetFloat("rise", rise);
    r.GetLink("label", label_);
}

void LevelUpEffect::OnEnable() {
    age_ = 0.0f;
    if (engine::GameObject* label = label_.Get()) {
        // Taken only the first time; a later enable could find the label already raised and would
        // start the climb from there.
        if (!started_) labelStartY_ = label->transform().localPosition().y;
        started_ = true;
    }
}

void LevelUpEffect::Update() {
    age_ += engine::Time::deltaTime();
    if (engine::GameObject* label = label_.Get()) {
        // Springs up quickly and settles (ease-out), then fades over the last half second.
        const float climb = std::clamp(age_ / kClimb, 0.0f, 1.0f);
        // Halfway through the climb, at 0.175 s, this is 0.75, so a rise of 0.6 has already
        // reached 0.45.
        const float eased = 1.0f - (1.0f - climb) * (1.0f - climb);
        const engine::Vec2 at = label->transform().localPosition();
        label->transform().SetLocalPosition({at.x, labelStartY_ + rise * eased});
        if (auto* text = label->GetComponent<engine::WorldText>()) {
            const float left = lifetime - age_;
            // Above 1 until the last half second: with a lifetime of 1.8 the fade starts at 1.3 s.
            text->color.a = std::clamp(left / kFade, 0.0f, 1.0f);
            text->outlineColor.a = text->color.a;
        }
    }
    if (age_ >= lifetime) engine::GameObject::Destroy(&gameObject());
}

}  // namespace player
