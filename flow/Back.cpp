/*
 * Runs the game-over panel's way back: Awake ties the button to BackClick, and Update picks one of
 * two loss notices each frame from the current stage and the player's shield flag. BackClick
 * closes the panel, clears the event map, stores the new map and only then starts the map change.
 */
#include "flow/Back.h"

#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"
#include "player/Player.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "run/MapChange.h"

namespace flow {

void Back::Load(const engine::ContentReader& r) {
    r.GetLink("expText_1", expText_1);
    r.GetLink("expText_2", expText_2);
    r.GetLink("panel", panel_);
    r.GetLink("button", button_);
}

void Back::Awake() {
    if (auto* b = button_.Get()) b->onClick.AddListener(*this, [this] { BackClick(); });
}

void Back::Update() {
    const run::GameManager* manager = run::GameManager::Instance();
    const player::Player* character = player::Player::Instance();
    // Without a manager the stage counts as 0, the same value BackClick writes to end a special
    // stage.
    const int eventMap = manager ? manager->eventMap : 0;
    if (run::EventMaps::IsSpecialStage(eventMap)) {
        core::SetObjectActive(expText_1.Get(), false);
        core::SetObjectActive(expText_2.Get(), false);
    } else if (character && character->expShieldPaid) {
        // The shield's text only when its gems were really taken: with the shield on but
        // too few gems the experience was lost, and the panel says so.
        core::SetObjectActive(expText_1.Get(), false);
        core::SetObjectActive(expText_2.Get(), true);
    } else {
        core::SetObjectActive(expText_1.Get(), true);
        core::SetObjectActive(expText_2.Get(), false);
    }
}

void Back::BackClick() {
    core::SetObjectActive(panel_.Get(), false);
    if (run::GameManager* manager = run::GameManager::Instance()) manager->eventMap = 0;
    if (persistence::Database* db = persistence::Database::Instance()) {
        // Integer division drops the last two digits, so map 215 becomes 200 and map 200 stays as
        // it is.
        db->map = db->map / 100 * 100;
        db->DataSaveSlot("map", db->map);
        db->DataSaving();
    }
    run::MapChange::Go(run::MapChange::Back());
}

}  // namespace flow
