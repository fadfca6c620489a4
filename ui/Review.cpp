/*
 * Polls the player's record in Update until the prompt is due, then takes a hold on game time and
 * opens the panel. The button and OnDisable both give that hold back, and the button also records
 * the visit and pays the reward.
 */
#include "ui/Review.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"
#include "persistence/MaxCount.h"
#include "run/MapChange.h"

namespace ui {

void Review::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel);
    r.GetLink("button", button_);
    storePage = r.GetString("storePage", storePage);
}

void Review::Awake() {
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { ReviewClick(); });
}

void Review::Update() {
    // While the hold lasts, the conditions are not checked again.
    if (holding_) return;
    const persistence::Database* db = persistence::Database::Instance();
    // Level 30 itself is refused; level 31 is the first that passes.
    if (!db || db->Lv() <= kAfterLevel || db->review != 0) return;
    if (!run::MapChange::ScreenClear()) return;
    if (persistence::DevelopmentMode::IsOn() && db->reviewTest) return;
    HoldTime(true);
    if (auto* shown = panel.Get()) shown->SetActive(true);
}

void Review::OnDisable() { HoldTime(false); }

void Review::HoldTime(bool hold) {
    // Repeated calls change nothing, so OnDisable after a click does not release a second time.
    if (hold == holding_) return;
    holding_ = hold;
    auto& stops = engine::Engine::Current().timeStops();
    if (hold) stops.Hold("review");
    else stops.Release("review");
}

void Review::ReviewClick() {
    engine::Application::OpenURL(storePage);
    if (auto* shown = panel.Get()) shown->SetActive(false);
    HoldTime(false);
    persistence::Database* db = persistence::Database::Instance();
    // The page has opened and the panel has closed by now; a flag already set only stops the
    // payment.
    if (!db || db->review != 0) return;
    db->review = 1;
    db->DataSave("review", 1);
    // The gems stop at their ceiling rather than overflow it.
    const std::int64_t cash =
        std::min<std::int64_t>(static_cast<std::int64_t>(db->Cash()) + kReward, persistence::MaxCount::CashCeiling());
    db->SetCash(static_cast<std::int32_t>(cash));
    db->DataSave("Cash", db->Cash());
    db->DataSaving();
}

}  // namespace ui
