/*
 * Shows the progress to the next level as a bar and a percentage. Awake resolves the widgets,
 * Update paces the work, and Refresh reads the requirement from Player and the current experience
 * from Database, doing nothing until both exist.
 */
#include "player/Player_Exp.h"

#include "core/TextFormat.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "persistence/Database.h"
#include "player/Player.h"

namespace player {

void Player_Exp::Load(const engine::ContentReader& r) {
    r.GetLink("bar", bar_);
    r.GetLink("text", expText);
}

void Player_Exp::Awake() {
    // Without links: the bar is the second child, the text the third.
    engine::GameObject& self = gameObject();
    // Child indices start at 0, so 1 is the second child. The bar may carry a Slider or an Image;
    // Refresh prefers the Slider.
    if (engine::GameObject* bar = bar_.empty() ? self.GetChild(1) : bar_.Get()) {
        playerExp = bar->GetComponent<engine::ui::Slider>();
        fillImage = bar->GetComponent<engine::ui::Image>();
    }
    if (expText.empty() && self.childCount() == 3) expText = self.GetChild(2)->GetComponent<engine::ui::Text>();
}

void Player_Exp::Update() {
    timer_ += engine::Time::deltaTime();
    if (timer_ < kPeriod) return;
    // Subtracting keeps the remainder, so the average pace holds. After a 0.35 s frame 0.25 s
    // stay, and the next frames refresh too until that is used up.
    timer_ -= kPeriod;
    Refresh();
}

void Player_Exp::Refresh() {
    const Player* character = Player::Instance();
    const persistence::Database* db = persistence::Database::Instance();
    if (!character || !db) return;
    const std::int64_t need = character->exp_Max;
    const std::int64_t have = db->Exp();
    if (engine::ui::Slider* bar = playerExp.Get()) {
        bar->maxValue = static_cast<float>(need);
        bar->SetValueWithoutNotify(static_cast<float>(have));
    } else if (engine::ui::Image* fill = fillImage.Get()) {
        // A requirement of 0 shows a full bar instead of dividing by zero.
        fill->fillAmount = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
    }
    engine::ui::Text* text = expText.Get();
    if (!text) return;
    if (need <= 0) {
        // Level 300: the requirement is 0 and a percentage would not be finite.
        text->text = kTopLevelText;
        return;
    }
    // `need` is positive here: 125 of 1000 gives 12.5, shown as "EXP 12.50%".
    const float percent = static_cast<float>(have) / static_cast<float>(need) * 100.0f;
    text->text = core::TextFormat::Format("EXP {0:N2}%", percent);
}

}  // namespace player
