#include "flow/CharacterSlot.h"

#include "core/PlayerLanguage.h"
#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "flow/CharacterSelect.h"
#include "persistence/Database.h"

namespace flow {

void CharacterSlot::Load(const engine::ContentReader& r) {
    if (r.GetLinks("slotList", slotList) != slotList.size() && r.Has("slotList")) r.Error("slotList needs two slot objects");
    r.GetLink("characterPanel", characterPanel);
}

void CharacterSlot::Update() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    for (std::size_t i = 0; i < slotList.size() && i < db->characterSlot.size(); ++i) {
        engine::GameObject* slot = slotList[i].Get();
        if (!slot || db->characterSlot[i] != 1 || slot->childCount() == 0) continue;
        if (auto* label = slot->GetChild(0)->GetComponent<engine::ui::Text>())
            label->text = core::PlayerLanguage::Pick("게임시작", "Game Start");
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
        core::SetObjectActive(characterPanel.Get(), true);
    }
}

}  // namespace flow
