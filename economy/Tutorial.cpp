/*
 * Leads a new character through nine dialogue panels for as long as the record's tutorial field is
 * 0. Update opens the first fitting panel once, guarded by sw; after that each press goes through
 * DialogueButton, which closes panel k, usually opens k + 1 and swaps the speaker pictures.
 * Leaving dialogue 5 calls Reward, which sets the field to 1, yet dialogues 6 to 8 still follow
 * because the buttons do not look at it. Game time is held according to the panel's visibility,
 * not the field.
 */
#include "economy/Tutorial.h"

#include "core/DigitsOf.h"
#include "economy/BoardUi.h"
#include "economy/DailyReward.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/Prefs.h"
#include "run/MapChange.h"
#include "ui/Sfx.h"

namespace economy {
namespace {

// No record counts as not running, so callers that get true may use the Database instance without
// a null check.
bool TutorialRuns() {
    const persistence::Database* db = persistence::Database::Instance();
    return db && db->tutorial == 0;
}

}  // namespace

void Tutorial::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel_);
    r.GetLink("playerImage", playerImage);
    r.GetLink("npcImage", npcImage);
    r.GetLink("menuBar", menuBar);
    if (r.GetLinks("dialogue", dialogue) != dialogue.size())
        r.Error("dialogue: the nine dialogue panels, 0 to 8, in order");
    if (r.Has("characterImageList")) {
        const std::vector<std::string> looks = r.GetStrings("characterImageList");
        if (looks.size() == characterImageList.size())
            std::copy(looks.begin(), looks.end(), characterImageList.begin());
        else r.Error("characterImageList: two pictures, the boy's and the girl's");
    }
}

void Tutorial::Awake() {
    const persistence::Database* db = persistence::Database::Instance();
    // Only 1 picks the second picture; a missing record or another value falls back to the first,
    // which keeps the index inside the array.
    const int look = db && db->playerImage == 1 ? 1 : 0;
    if (engine::GameObject* picture = BoardUi::Child(playerImage.Get(), "Picture"))
        if (auto* image = picture->GetComponent<engine::ui::Image>())
            image->sprite = characterImageList[static_cast<std::size_t>(look)];
    // Hidden here before the first Update opens a dialogue; the button of dialogue 8 brings it
    // back.
    if (TutorialRuns()) Show(menuBar, false);
}

void Tutorial::Start() {
    for (const engine::Link<>& panel : dialogue) {
        engine::GameObject* object = panel.Get();
        if (!object) continue;
        // The dialogue's number is the digits of its panel's name (the button's parent).
        const int k = core::DigitsOf(object->name());
        if (auto* b = BoardUi::ButtonOf(object->FindChild("DialogueButton")))
            b->onClick.AddListener(*this, [this, k] { DialogueButton(k); });
    }
}

void Tutorial::Update() {
    // Comes before the early return because the hold must follow the panel on each frame, long
    // after sw is set.
    HoldTime(panelShown() && run::MapChange::ScreenClear());
    // sw stays false while there is no record or the tutorial is over, so the test repeats each
    // frame until a dialogue can open.
    if (sw || !TutorialRuns()) return;
    sw = true;
    const persistence::Database* db = persistence::Database::Instance();
    Open(db->map == kVillageMap ? 1 : 0);
}

// No Update runs to let go of the hold once the component is disabled, so it is released here.
void Tutorial::OnDisable() { HoldTime(false); }

void Tutorial::HoldTime(bool hold) {
    // Acting only on a change keeps Hold and Release in pairs, although Update calls this each
    // frame.
    if (hold == holdsTime_) return;
    holdsTime_ = hold;
    auto& stops = engine::Engine::Current().timeStops();
    if (hold) stops.Hold("tutorial");
    else stops.Release("tutorial");
}

void Tutorial::Tutorial_Dialogue() {
    const persistence::Database* db = persistence::Database::Instance();
    if (db && db->tutorial == 0 && db->map == kVillageMap) Open(1);
}

void Tutorial::Open(int k) {
    Show(panel_, true);
    for (int i = 0; i < kDialogues; ++i) Show(dialogue[static_cast<std::size_t>(i)], i == k);
}

void Tutorial::Show(const engine::LinkBase& object, bool shown) { BoardUi::SetShown(object.object(), shown); }

void Tutorial::DialogueButton(int k) {
    if (k < 0 || k >= kDialogues) return;
    // Closes dialogue k and opens the one after it; the bound matters for the last dialogue, 8,
    // which has no successor.
    auto next = [this, k] {
        Show(dialogue[static_cast<std::size_t>(k)], false);
        if (k + 1 < kDialogues) Show(dialogue[static_cast<std::size_t>(k + 1)], true);
    };
    switch (k) {
        // Does not go on to dialogue 1: the panel closes, which lets time run again, and
        // Tutorial_Dialogue opens 1 on the way into the village.
        case 0:
            Show(dialogue[0], false);
            Show(panel_, false);
            Show(playerImage, true);
            break;
        // The pictures are set for the dialogue being opened, not the one left: 2 and 4 show the
        // elder, 3 the player.
        case 1:
        case 3:
            next();
            Show(playerImage, false);
            Show(npcImage, true);
            break;
        case 2:
            next();
            Show(playerImage, true);
            Show(npcImage, false);
            break;
        case 4:
            next();
            Show(npcImage, false);
            if (ui::Sfx* sfx = ui::Sfx::Instance()) sfx->PlayOK();
            break;
        case 5:
            next();
            Show(npcImage, true);
            Reward();
            break;
        case 6: next(); break;
        case 7:
            next();
            Show(playerImage, true);
            Show(npcImage, false);
            break;
        case 8:
            Show(dialogue[8], false);
            Show(menuBar, true);
            Show(panel_, false);
            break;
        default: break;
    }
}

void Tutorial::Reward() {
    persistence::Database* db = persistence::Database::Instance();
    persistence::ItemDatabase* store = persistence::ItemDatabase::Instance();
    // Paid once: a second press (or a second start) finds the tutorial ended.
    if (!db || !store || db->tutorial != 0) return;
    // One atomic change: a crash never leaves the gift half paid or paid twice.
    persistence::Prefs::AtomicGroup atomic;
    // The group object lives until the function returns, so the saves below, the final DataSaving
    // included, all fall within it.
    db->SetCoin(db->Coin() + kGiftCoin);
    db->DataSave("Coin", db->Coin());
    db->SetCash(db->Cash() + kGiftCash);
    db->DataSave("Cash", db->Cash());
    // The gift also records the village as the character's map.
    db->map = kVillageMap;
    db->DataSaveSlot("map", kVillageMap);
    // New stacks, even when the bag already holds these potions.
    DailyReward::AppendItem(kGiftPotions, kHpPotion);
    DailyReward::AppendItem(kGiftPotions, kMpPotion);
    db->hpPotion = kHpPotion;
    db->DataSaveSlot("hpPotion", kHpPotion);
    db->mpPotion = kMpPotion;
    db->DataSaveSlot("mpPotion", kMpPotion);
    // This flag is what the check at the top tests, so it has to be saved in the same group as the
    // gift.
    db->tutorial = 1;
    db->DataSaveSlot("tutorial", 1);
    db->DataSaving();
}

int Tutorial::shownDialogue() const {
    // A hidden tutorial panel means no dialogue counts as shown, whatever state its children are
    // in.
    if (!panelShown()) return -1;
    for (int k = 0; k < kDialogues; ++k)
        if (const engine::GameObject* d = dialogue[static_cast<std::size_t>(k)].Get(); d && d->activeInHierarchy())
            return k;
    return -1;
}

bool Tutorial::panelShown() const {
    const engine::GameObject* panel = panel_.Get();
    return panel && panel->activeInHierarchy();
}

}  // namespace economy
