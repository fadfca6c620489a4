#include "world/Npc.h"

#include <algorithm>
#include <cmath>

#include "art/world/VillageArt.h"
#include "core/PlayerLanguage.h"
#include "core/Random.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace world {

void Npc::Load(const engine::ContentReader& r) {
    korean_A = r.GetString("korean_A", korean_A);
    korean_B = r.GetString("korean_B", korean_B);
    korean_C = r.GetString("korean_C", korean_C);
    english_A = r.GetString("english_A", english_A);
    english_B = r.GetString("english_B", english_B);
    english_C = r.GetString("english_C", english_C);
    r.GetLink("talk", talk);
}

void Npc::Start() {
    if (!talk) return;
    talk->SetActive(false);
    StartCoroutine(Chatter());
}

std::string Npc::Line(int which) const {
    const std::string* ko = which == 0 ? &korean_A : which == 1 ? &korean_B : &korean_C;
    const std::string* en = which == 0 ? &english_A : which == 1 ? &english_B : &english_C;
    if (core::PlayerLanguage::IsKorean() && !ko->empty()) return *ko;
    return *en;
}

engine::GameObject* Npc::TextObject() const {
    engine::GameObject* bubble = talk.Get();
    if (!bubble || bubble->childCount() == 0) return nullptr;
    engine::GameObject* panel = bubble->GetChild(0);
    return panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
}

void Npc::FitBubble(engine::GameObject& bubble, const engine::WorldText& label) {
    auto* picture = bubble.GetComponent<engine::SpriteRenderer>();
    if (!picture) return;
    // The line keeps its screen size while the bubble is a world picture of 100 pixels a
    // unit: turn the line's width into the bubble's pixels through the camera's scale.
    const engine::Camera* camera = engine::Camera::main();
    const float orthographic = camera && camera->orthographicSize > 0.0f ? camera->orthographicSize : 3.6f;
    const float screenPixelsPerUnit = 360.0f / orthographic;
    const float textPixels = engine::Engine::Current().renderer().MeasureText(label.text, label.fontSize).x;
    const float wanted = (textPixels + kBubblePadding) * 100.0f / screenPixelsPerUnit;
    // Widths in steps of 20 pixels, so villagers share a handful of pictures.
    const int width = std::clamp(static_cast<int>(std::ceil(wanted / 20.0f)) * 20, art::VillageArt::kBubbleMin,
                                 art::VillageArt::kBubbleMax);
    picture->SetSprite("Village/Bubble_" + std::to_string(width));
}

engine::Task Npc::Chatter() {
    // Chatter lasts the villager's life; the sequence stops with its object.
    while (true) {
        co_await engine::WaitForSeconds{kPause + core::Random::Value(kExtraMin, kExtraMax)};
        engine::GameObject* bubble = talk.Get();
        if (!bubble) co_return;
        bubble->SetActive(true);
        const std::string line = Line(core::Random::RangeExclusive(0, 3));
        // An empty line keeps whatever the bubble said before.
        if (engine::GameObject* text = TextObject(); text && !line.empty()) {
            if (auto* label = text->GetComponent<engine::WorldText>()) {
                label->text = line;
                FitBubble(*bubble, *label);
            }
        }
        co_await engine::WaitForSeconds{kShown};
        if (engine::GameObject* shown = talk.Get()) shown->SetActive(false);
    }
}

}  // namespace world
