/*
 * Mirrors the character's HP or MP into a bar and a text. Awake finds the widgets once; Update
 * then takes the current value from Database and the maximum from Player, and leaves the display
 * as it was while either is missing.
 */
#include "player/Player_HpMp.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "player/Player.h"

namespace player {

void Player_HpMp::Load(const engine::ContentReader& r) {
    r.GetLink("bar", bar_);
    r.GetLink("text", hpText);
    show_ = r.GetString("show", show_);
}

void Player_HpMp::Awake() {
    engine::GameObject& self = gameObject();
    engine::GameObject* bar = bar_.empty() ? self.GetChild(1) : bar_.Get();
    if (bar) {
        playerSlider = bar->GetComponent<engine::ui::Slider>();
        // Both kinds are looked up, but Update uses the image only when there is no slider.
        fillImage = bar->GetComponent<engine::ui::Image>();
    }
    if (hpText.empty())
        if (engine::GameObject* text = self.GetChild(2)) hpText = text->GetComponent<engine::ui::Text>();
}

void Player_HpMp::Update() {
    const Player* character = Player::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    if (!character || !db) return;
    // A configured `show` wins over the object's name. Anything other than exactly "Hp" selects
    // MP.
    const bool hp = (show_.empty() ? gameObject().name() : show_) == "Hp";
    const std::int32_t value = hp ? db->Hp() : db->Mp();
    const std::int32_t maximum = hp ? character->hp_Max : character->mp_Max;
    if (engine::ui::Slider* bar = playerSlider.Get()) {
        bar->maxValue = static_cast<float>(maximum);
        bar->SetValueWithoutNotify(static_cast<float>(value));
    } else if (engine::ui::Image* fill = fillImage.Get()) {
        // 120 of 200 fills 0.6; a maximum of 0 gives an empty bar instead of a division by zero.
        fill->fillAmount = maximum > 0 ? static_cast<float>(value) / static_cast<float>(maximum) : 0.0f;
    }
    if (engine::ui::Text* text = hpText.Get()) text->text = std::to_string(value) + "/" + std::to_string(maximum);
}

}  // namespace player
