#include "world/Npc.h"

#include "core/Language.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/render/WorldText.h"
#include "player/Player.h"

namespace world {

void Npc::Load(const engine::ContentReader& r) {
    korean_A = r.GetString("korean_A", korean_A);
    korean_B = r.GetString("korean_B", korean_B);
    korean_C = r.GetString("korean_C", korean_C);
    english_A = r.GetString("english_A", english_A);
    english_B = r.GetString("english_B", english_B);
    english_C = r.GetString("english_C", english_C);
    talkPath_ = r.GetString("talk", talkPath_);
}

void Npc::Start() {
    if (!talk && !talkPath_.empty()) talk = gameObject().FindChild(talkPath_);
    if (!talk) return;
    talk->SetActive(false);
    StartCoroutine(Chatter());
}

std::string Npc::Line(int which) const {
    const std::string* ko = which == 0 ? &korean_A : which == 1 ? &korean_B : &korean_C;
    const std::string* en = which == 0 ? &english_A : which == 1 ? &english_B : &english_C;
    if (core::Language::IsKorean() && !ko->empty()) return *ko;
    return *en;
}

engine::GameObject* Npc::TextObject() const {
    engine::GameObject* bubble = talk.Get();
    if (!bubble || bubble->childCount() == 0) return nullptr;
    engine::GameObject* panel = bubble->GetChild(0);
    return panel->childCount() > 0 ? panel->GetChild(0) : nullptr;
}

engine::Task Npc::Chatter() {
    // Chatter lasts while the character exists (it does for the whole of a map's life).
    while (player::Player::Instance()) {
        co_await engine::WaitForSeconds{kPause + core::Random::Value(kExtraMin, kExtraMax)};
        engine::GameObject* bubble = talk.Get();
        if (!bubble) co_return;
        bubble->SetActive(true);
        const std::string line = Line(core::Random::RangeExclusive(0, 3));
        // An empty line keeps whatever the bubble said before.
        if (engine::GameObject* text = TextObject(); text && !line.empty()) {
            if (auto* label = text->GetComponent<engine::WorldText>()) label->text = line;
        }
        co_await engine::WaitForSeconds{kShown};
        if (engine::GameObject* shown = talk.Get()) shown->SetActive(false);
    }
}

}  // namespace world
