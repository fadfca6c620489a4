#include "flow/CharacterSlot.h"

#include "core/Language.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "flow/CharacterSelect.h"
#include "flow/SceneLookup.h"
#include "persistence/Database.h"

namespace flow {

void CharacterSlot::Load(const engine::ContentReader& r) {
    std::vector<std::string> names = r.GetStrings("slotList");
    if (r.Has("slotList") && names.size() != slotNames_.size()) r.Error("slotList needs two slot objects");
    for (std::size_t i = 0; i < slotNames_.size() && i < names.size(); ++i) slotNames_[i] = names[i];
    characterPanelName_ = r.GetString("characterPanel");
}

void CharacterSlot::Awake() {
    for (std::size_t i = 0; i < slotList.size(); ++i) slotList[i] = FindSceneObject(slotNames_[i]);
    characterPanel = FindSceneObject(characterPanelName_);
}

void CharacterSlot::Update() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    for (std::size_t i = 0; i < slotList.size() && i < db->characterSlot.size(); ++i) {
        engine::GameObject* slot = slotList[i].Get();
        if (!slot || db->characterSlot[i] != 1 || slot->childCount() == 0) continue;
        if (auto* label = slot->GetChild(0)->GetComponent<engine::ui::Text>())
            label->text = core::Language::Pick("게임시작", "Game Start");
    }
}

void CharacterSlot::Select() {
    if (sw) return;
    sw = true;
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // The record keeps two slot flags; the game always plays slot 0.
    db->slot = 0;
    if (db->characterSlot[0] != 0) {
        if (CharacterSelect* select = CharacterSelect::Instance()) select->StartButton();
    } else {
        SetObjectActive(characterPanel.Get(), true);
    }
}

}  // namespace flow
