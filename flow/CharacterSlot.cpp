/*
 * Shows the saved hero on each occupied slot and handles the press that enters the game. Update
 * refreshes label, level and portrait every frame, reading the saved values once per slot through
 * SavedHero. Select either hands over to CharacterSelect::StartButton or opens the character
 * choice.
 */
#include "flow/CharacterSlot.h"

#include <algorithm>

#include "core/PlayerLanguage.h"
#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/CharacterSelect.h"
#include "persistence/Database.h"
#include "persistence/Prefs.h"
#include "persistence/SaveKeys.h"

namespace flow {
namespace {
// The level of an occupied slot reads in the title's gold.
constexpr engine::Color kLevelColour = engine::Color::Bytes(255, 214, 110);
}  // namespace

void CharacterSlot::Load(const engine::ContentReader& r) {
    // A missing "slotList" is accepted silently; only one that is present with the wrong number of
    // links is an error.
    if (r.GetLinks("slotList", slotList) != slotList.size() && r.Has("slotList"))
        r.Error("slotList needs two slot objects");
    r.GetLink("characterPanel", characterPanel);
}

CharacterSlot::Hero CharacterSlot::SavedHero(int slot) {
    Hero hero;
    // Anything other than 1 counts as look 0, and a level below 1 is raised to 1.
    hero.playerImage = persistence::Prefs::GetInt(persistence::SaveKeys::Slot(slot, "playerimage")) == 1 ? 1 : 0;
    hero.lv = std::max(1, persistence::Prefs::GetInt(persistence::SaveKeys::Slot(slot, "lv")));
    return hero;
}

std::string CharacterSlot::LevelCaption(int lv) { return "Lv. " + std::to_string(lv); }

void CharacterSlot::Update() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    for (std::size_t i = 0; i < slotList.size() && i < db->characterSlot.size(); ++i) {
        engine::GameObject* slot = slotList[i].Get();
        // The label is taken from the first child, so a slot without children is skipped; caption
        // and portrait are found by name and may be absent.
        if (!slot || db->characterSlot[i] != 1 || slot->childCount() == 0) continue;
        if (auto* label = slot->GetChild(0)->GetComponent<engine::ui::Text>())
            label->text = core::PlayerLanguage::Pick("게임시작", "Game Start");
        // Kept after the first read to spare the preferences a lookup per frame; later changes to
        // the saved values are not picked up here.
        if (!heroes_[i]) heroes_[i] = SavedHero(static_cast<int>(i));
        if (engine::GameObject* caption = slot->FindChild("Caption"))
            if (auto* text = caption->GetComponent<engine::ui::Text>()) {
                text->text = LevelCaption(heroes_[i]->lv);
                text->color = kLevelColour;
            }
        if (engine::GameObject* portrait = slot->FindChild("Portrait")) {
            if (!portrait->activeSelf()) portrait->SetActive(true);
            if (auto* picture = portrait->GetComponent<engine::ui::Image>())
                picture->sprite = heroes_[i]->playerImage == 1 ? "Player/Player_G" : "Player/Player_B";
        }
    }
}

void CharacterSlot::Select() {
    // Only the first press counts, so a double tap cannot enter twice.
    if (sw) return;
    sw = true;
    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // The record keeps two slot flags; the game always plays slot 0.
    db->slot = 0;
    // The slot is already set at this point, as StartButton loads whichever slot db->slot names.
    if (db->characterSlot[0] != 0) {
        if (CharacterSelect* select = CharacterSelect::Instance()) select->StartButton();
    } else {
        core::SetObjectActive(characterPanel.Get(), true);
    }
}

}  // namespace flow
