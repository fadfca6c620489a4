#include "flow/CharacterSelect.h"

#include "core/SceneLookup.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "run/DailyCheck.h"
#include "run/GameManager.h"

namespace flow {

void CharacterSelect::Load(const engine::ContentReader& r) {
    r.GetLink("askPanel", askPanel);
    r.GetLink("button", button);
    r.GetLink("characterPanel", characterPanel);
    r.GetLink("boy", boy_);
    r.GetLink("girl", girl_);
    r.GetLink("cancel", cancel_);
}

void CharacterSelect::Awake() {
    if (auto* b = button.Get()) b->onClick.AddListener(*this, [this] { StartButton(); });
    if (auto* b = boy_.Get()) b->onClick.AddListener(*this, [this] { Boy(); });
    if (auto* b = girl_.Get()) b->onClick.AddListener(*this, [this] { Girl(); });
    if (auto* b = cancel_.Get()) b->onClick.AddListener(*this, [this] { core::SetObjectActive(askPanel.Get(), false); });
}

void CharacterSelect::Boy() { Choose(0); }

void CharacterSelect::Girl() { Choose(1); }

void CharacterSelect::Choose(int image) {
    core::SetObjectActive(askPanel.Get(), true);
    engine::ui::Button* confirm = button.Get();
    if (!confirm) return;
    // Stacked on purpose: a change of mind adds a later action, which wins.
    confirm->onClick.AddListener(*this, [this, image] {
        if (persistence::Database* db = persistence::Database::Instance()) {
            db->playerImage = image;
            db->DataSaveSlot("playerImage", image);
            db->DataSaving();
        }
        core::SetObjectActive(characterPanel.Get(), false);
    });
}

void CharacterSelect::StartButton() {
    persistence::Database* db = persistence::Database::Instance();
    persistence::ItemDatabase* list = persistence::ItemDatabase::Instance();
    if (!db || !list) return;
    db->DataLoad(db->slot);
    list->DatabaseLoad();
    const auto slot = static_cast<std::size_t>(db->slot);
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
