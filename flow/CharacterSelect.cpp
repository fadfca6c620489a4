/*
 * Lets the player pick a look, confirm it and enter the slot. Boy and Girl lead to Choose, which
 * fills the confirmation panel and adds a storing action to the confirm button. Pressing confirm
 * runs StartButton first, then the stored choices in order, all within one invocation of the
 * button's event.
 */
#include "flow/CharacterSelect.h"

#include "core/PlayerLanguage.h"
#include "core/SceneLookup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/StartButton.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "run/DailyCheck.h"
#include "run/GameManager.h"

namespace flow {
namespace {

// CharacterSlot shows the same two pictures by literal path, so a renamed picture must be changed
// there too.
constexpr const char* kBoyPicture = "Player/Player_B";
constexpr const char* kGirlPicture = "Player/Player_G";

}  // namespace

void CharacterSelect::Load(const engine::ContentReader& r) {
    r.GetLink("askPanel", askPanel);
    r.GetLink("button", button);
    r.GetLink("characterPanel", characterPanel);
    r.GetLink("boy", boy_);
    r.GetLink("girl", girl_);
    r.GetLink("cancel", cancel_);
    r.GetLink("question", question_);
    r.GetLink("portrait", portrait_);
    r.GetLink("back", back_);
    r.GetLink("legalPanel", legalPanel_);
}

void CharacterSelect::Awake() {
    // Must be added before any choice is made: listeners run in order, so the look is written
    // after the slot has been loaded.
    if (auto* b = button.Get()) b->onClick.AddListener(*this, [this] { StartButton(); });
    if (auto* b = boy_.Get()) b->onClick.AddListener(*this, [this] { Boy(); });
    if (auto* b = girl_.Get()) b->onClick.AddListener(*this, [this] { Girl(); });
    // Cancelling only hides the panel. Actions already added stay on the confirm button and run at
    // the next confirmation.
    if (auto* b = cancel_.Get())
        b->onClick.AddListener(*this, [this] { core::SetObjectActive(askPanel.Get(), false); });
    if (auto* b = back_.Get()) b->onClick.AddListener(*this, [this] { Back(); });
}

void CharacterSelect::Boy() { Choose(0); }

void CharacterSelect::Girl() { Choose(1); }

std::string CharacterSelect::Question(int image) {
    if (core::PlayerLanguage::IsKorean())
        return image == 1 ? "소녀로 모험을 시작할까요?" : "소년으로 모험을 시작할까요?";
    return image == 1 ? "Begin your journey as the girl?" : "Begin your journey as the boy?";
}

void CharacterSelect::Back() {
    core::SetObjectActive(characterPanel.Get(), false);
    const persistence::Database* db = persistence::Database::Instance();
    const bool newDevice = db && !db->characterSlot.empty() && db->characterSlot.back() == 0;
    // Without a consent panel, or when the flag is not 0, the start control is armed again
    // instead. The flow:: prefix is needed because StartButton alone names this class's member
    // function.
    if (legalPanel_.Get() && newDevice) {
        core::SetObjectActive(legalPanel_.Get(), true);
    } else if (flow::StartButton* start = flow::StartButton::Instance()) {
        start->Rearm();
    }
}

void CharacterSelect::Choose(int image) {
    core::SetObjectActive(askPanel.Get(), true);
    // The confirmation names the hero chosen and shows it.
    if (engine::ui::Text* q = question_.Get()) q->text = Question(image);
    if (engine::ui::Image* p = portrait_.Get()) p->sprite = image == 1 ? kGirlPicture : kBoyPicture;
    engine::ui::Button* confirm = button.Get();
    if (!confirm) return;
    // Stacked on purpose: a change of mind adds a later action, which wins.
    confirm->onClick.AddListener(*this, [this, image] {
        // After Boy, cancel, Girl and confirm, this runs twice, storing 0 and then 1, so the girl
        // remains. The look is captured by value because Choose has long returned by then.
        if (persistence::Database* db = persistence::Database::Instance()) {
            db->playerImage = image;
            db->DataSaveSlot("playerImage", image);
            db->DataSaving();
        }
        core::SetObjectActive(characterPanel.Get(), false);
    });
}

// Also called directly by CharacterSlot::Select for an occupied slot; the creation branch is then
// skipped and no look is stored.
void CharacterSelect::StartButton() {
    persistence::Database* db = persistence::Database::Instance();
    persistence::ItemDatabase* list = persistence::ItemDatabase::Instance();
    if (!db || !list) return;
    db->DataLoad(db->slot);
    list->DatabaseLoad();
    const auto slot = static_cast<std::size_t>(db->slot);
    // A negative slot turns into a huge unsigned number and fails the range test. Setting the flag
    // to 1 makes creation happen once per slot.
    if (slot < db->characterSlot.size() && db->characterSlot[slot] == 0) {
        db->characterSlot[slot] = 1;
        db->DataSave("characterSlot", db->slot, 1);
        db->DataSaving();
        if (run::GameManager* manager = run::GameManager::Instance()) manager->DataSetting();
    }
    // Play begins: the daily check starts following the trusted clock for this character.
    if (run::DailyCheck* daily = run::DailyCheck::Instance()) daily->connect = true;
    engine::Engine::Current().scenes().LoadSceneAsync("Loading");
}

}  // namespace flow
