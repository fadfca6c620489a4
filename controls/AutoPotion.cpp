/*
 * Turns a character's saved potion setting into a repeating check for HP and another for MP. The
 * switches write the setting through Choose, and Update reads it back each frame to tint the
 * switches, show or hide the covers and start each side's check once. From then on the checks
 * compare the current value with the threshold and ask the Controller to drink. The database
 * record is the shared state, so the switches and the checks never call each other.
 */
#include "controls/AutoPotion.h"

#include "controls/Controller.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "ui/PanelManager.h"

namespace controls {
namespace {
constexpr engine::Color kChosen{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1.0f};
// Same order as the link array in Load, since the two are walked with one index.
constexpr const char* kSwitchKeys[8] = {"hpSw70", "hpSw50", "hpSw30", "hpSwOff",
                                        "mpSw70", "mpSw50", "mpSw30", "mpSwOff"};

void Tint(engine::GameObject* o, engine::Color c) {
    if (auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr) image->color = c;
}
}  // namespace

// The comparison is strict and the threshold is truncated first. With a maximum of 255 and setting
// 1, 178.5 becomes 178, so 177 is below and 178 is not.
bool AutoPotion::Below(std::int32_t setting, std::int32_t current, std::int32_t maximum) {
    const auto threshold = [maximum](float percent) {
        return static_cast<std::int32_t>(static_cast<float>(maximum) / 100.0f * percent);
    };
    return (setting == 1 && current < threshold(70.0f)) || (setting == 2 && current < threshold(50.0f)) ||
           (setting == 3 && current < threshold(30.0f));
}

void AutoPotion::Load(const engine::ContentReader& r) {
    // The JSON names differ from the members here: "panel" fills `window`, while the member
    // `panel` holds the two covers read from "cover".
    r.GetLink("panel", window);
    engine::Link<>* switches[8] = {&hpSw70, &hpSw50, &hpSw30, &hpSwOff, &mpSw70, &mpSw50, &mpSw30, &mpSwOff};
    for (std::size_t i = 0; i < 8; ++i) r.GetLink(kSwitchKeys[i], *switches[i]);
    const bool covers = r.Has("cover");
    // A wrong count is an error only when "cover" is present in the content; leaving it out is
    // accepted.
    if (r.GetLinks("cover", panel) != 2 && covers) r.Error("\"cover\" needs two covers: the HP side, then the MP side");
    r.GetLink("openButton", openButton);
    r.GetLink("closeButton", closeButton);
}

void AutoPotion::Awake() {
    const engine::Link<>* switches[8] = {&hpSw70, &hpSw50, &hpSw30, &hpSwOff, &mpSw70, &mpSw50, &mpSw30, &mpSwOff};
    // Entry i here must belong to entry i of `switches`, or a switch would store another one's
    // setting.
    void (AutoPotion::*handlers[8])() = {&AutoPotion::HpSw70,  &AutoPotion::HpSw50, &AutoPotion::HpSw30,
                                         &AutoPotion::HpSwOff, &AutoPotion::MpSw70, &AutoPotion::MpSw50,
                                         &AutoPotion::MpSw30,  &AutoPotion::MpSwOff};
    for (std::size_t i = 0; i < 8; ++i) {
        engine::GameObject* o = switches[i]->Get();
        auto handler = handlers[i];
        // A switch that is missing or has no Button is skipped, and the others are still bound.
        if (auto* button = o ? o->GetComponent<engine::ui::Button>() : nullptr)
            button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    }
    if (engine::ui::Button* open = openButton.Get())
        open->onClick.AddListener(*this, [this] {
            // The open button toggles, so a second press hides the window again; the close button
            // only hides.
            if (engine::GameObject* w = window.Get()) w->SetActive(!w->activeSelf());
        });
    if (engine::ui::Button* close = closeButton.Get())
        close->onClick.AddListener(*this, [this] {
            if (engine::GameObject* w = window.Get()) w->SetActive(false);
        });
}

void AutoPotion::Start() {
    player = player::Player::Instance();
    if (ui::PanelManager* panels = ui::PanelManager::Instance()) panels->RegisterPanel(kPanelName, window.Get());
}

void AutoPotion::Update() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // One routine serves both sides. `started` is a reference to swHp or swMp, which the check
    // itself sets, so the repeat is scheduled once and not every frame.
    const auto gate = [this](bool owned, bool& started, void (AutoPotion::*check)(), std::int32_t setting,
                             engine::GameObject* sw70, engine::GameObject* sw50, engine::GameObject* sw30,
                             engine::GameObject* swOff, engine::GameObject* cover) {
        if (owned) {
            if (!started) {
                // The first check runs at once and marks the side as started.
                (this->*check)();
                // The first repeat comes a full kEvery later, which is why the check is also
                // called directly above.
                InvokeRepeating([this, check] { (this->*check)(); }, kEvery, kEvery);
            }
            // Tinting every frame lets a new choice show without Choose touching the images.
            Sw(setting, sw70, sw50, sw30, swOff);
            if (cover && cover->activeSelf()) cover->SetActive(false);
        } else if (cover && !cover->activeSelf()) {
            cover->SetActive(true);
        }
    };
    gate(db->pet[0] == 1, swHp, &AutoPotion::HpAuto, db->autoPotionHp, hpSw70.Get(), hpSw50.Get(), hpSw30.Get(),
         hpSwOff.Get(), panel[0].Get());
    gate(db->pet[1] == 1, swMp, &AutoPotion::MpAuto, db->autoPotionMp, mpSw70.Get(), mpSw50.Get(), mpSw30.Get(),
         mpSwOff.Get(), panel[1].Get());
}

void AutoPotion::Sw(std::int32_t autoPotion, engine::GameObject* sw70, engine::GameObject* sw50,
                    engine::GameObject* sw30, engine::GameObject* swOff) {
    // A setting outside 0 to 3 matches no switch, and the tints stay as they were.
    engine::GameObject* chosen = autoPotion == 0   ? swOff
                                 : autoPotion == 1 ? sw70
                                 : autoPotion == 2 ? sw50
                                 : autoPotion == 3 ? sw30
                                                   : nullptr;
    if (!chosen) return;
    for (engine::GameObject* o : {sw70, sw50, sw30, swOff}) Tint(o, o == chosen ? kChosen : engine::Color::White());
}

void AutoPotion::HpAuto() {
    // Set before the early return, because Update would otherwise schedule another repeat on each
    // frame in which the player is missing.
    swHp = true;
    const persistence::Database* db = persistence::Database::Instance();
    // Falls back to the current instance when the reference taken in Start is empty.
    const player::Player* p = player.Get() ? player.Get() : player::Player::Instance();
    if (!db || !p) return;
    if (Below(db->autoPotionHp, db->Hp(), p->hp_Max))
        if (Controller* c = Controller::Instance()) c->HpPotionUse();
}

void AutoPotion::MpAuto() {
    swMp = true;
    const persistence::Database* db = persistence::Database::Instance();
    const player::Player* p = player.Get() ? player.Get() : player::Player::Instance();
    if (!db || !p) return;
    if (Below(db->autoPotionMp, db->Mp(), p->mp_Max))
        if (Controller* c = Controller::Instance()) c->MpPotionUse();
}

// Stores the setting in the record first, then saves that slot. A running check reads the record
// each time, so it needs no restart.
void AutoPotion::Choose(bool hp, std::int32_t value) {
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    (hp ? db->autoPotionHp : db->autoPotionMp) = value;
    db->DataSaveSlot(hp ? "autoPotionHp" : "autoPotionMp", value);
    db->DataSaving();
}

void AutoPotion::HpSw70() { Choose(true, 1); }
void AutoPotion::HpSw50() { Choose(true, 2); }
void AutoPotion::HpSw30() { Choose(true, 3); }
void AutoPotion::HpSwOff() { Choose(true, 0); }
void AutoPotion::MpSw70() { Choose(false, 1); }
void AutoPotion::MpSw50() { Choose(false, 2); }
void AutoPotion::MpSw30() { Choose(false, 3); }
void AutoPotion::MpSwOff() { Choose(false, 0); }

}  // namespace controls
