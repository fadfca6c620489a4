#include "flow/CharacterSelect.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "flow/GameManager.h"
#include "flow/SceneLookup.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"

namespace flow {
namespace {

engine::ui::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* o = FindSceneObject(name);
    return o ? o->GetComponent<engine::ui::Button>() : nullptr;
}

}  // namespace

void CharacterSelect::Load(const engine::ContentReader& r) {
    askPanelName_ = r.GetString("askPanel");
    buttonName_ = r.GetString("button");
    characterPanelName_ = r.GetString("characterPanel");
    boyName_ = r.GetString("boy");
    girlName_ = r.GetString("girl");
    cancelName_ = r.GetString("cancel");
}

void CharacterSelect::Awake() {
    askPanel = FindSceneObject(askPanelName_);
    characterPanel = FindSceneObject(characterPanelName_);
    button = ButtonNamed(buttonName_);
    boy_ = ButtonNamed(boyName_);
    girl_ = ButtonNamed(girlName_);
    cancel_ = ButtonNamed(cancelName_);
    if (auto* b = button.Get()) startListener_ = b->onClick.AddListener([this] { StartButton(); });
    if (auto* b = boy_.Get()) boyListener_ = b->onClick.AddListener([this] { Boy(); });
    if (auto* b = girl_.Get()) girlListener_ = b->onClick.AddListener([this] { Girl(); });
    if (auto* b = cancel_.Get()) cancelListener_ = b->onClick.AddListener([this] { SetObjectActive(askPanel.Get(), false); });
}

void CharacterSelect::OnDestroy() {
    if (auto* b = button.Get()) b->onClick.RemoveAllListeners();
    if (auto* b = boy_.Get()) b->onClick.RemoveListener(boyListener_);
    if (auto* b = girl_.Get()) b->onClick.RemoveListener(girlListener_);
    if (auto* b = cancel_.Get()) b->onClick.RemoveListener(cancelListener_);
}

void CharacterSelect::Boy() { Choose(0); }

void CharacterSelect::Girl() { Choose(1); }

void CharacterSelect::Choose(int image) {
    SetObjectActive(askPanel.Get(), true);
    engine::ui::Button* confirm = button.Get();
    if (!confirm) return;
    // Stacked on purpose: a change of mind adds a later action, which wins.
    confirm->onClick.AddListener([this, image] {
        if (persistence::Database* db = persistence::Database::Instance()) {
            db->playerImage = image;
            db->DataSaveSlot("playerImage", image);
            db->DataSaving();
        }
        SetObjectActive(characterPanel.Get(), false);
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
        if (GameManager* manager = GameManager::Instance()) manager->DataSetting();
    }
    // The daily check's `connect` flag is raised here once the daily rewards exist.
    engine::Engine::Current().scenes().LoadSceneAsync("Loading");
}

}  // namespace flow
