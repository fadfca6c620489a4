/*
 * Loads the account data in Awake and, in Start, puts the touch prompt into the start control's
 * text.
 */
#include "flow/StartGate.h"

#include "core/PlayerLanguage.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Text.h"
#include "flow/StartButton.h"
#include "persistence/Database.h"

namespace flow {

void StartGate::Load(const engine::ContentReader& r) { gameStart = r.GetBool("gameStart", gameStart); }

void StartGate::Awake() {
    if (persistence::Database* db = persistence::Database::Instance()) db->DataLoad();
}

void StartGate::Start() {
    StartButton* start = StartButton::Instance();
    // With the gate closed the status text is left as it stands, so no touch is invited.
    if (!start || !gameStart) return;
    if (engine::ui::Text* text = start->startText.Get()) text->text = core::PlayerLanguage::Pick("화면을 터치해 주세요", "TOUCH TO START");
}

}  // namespace flow
