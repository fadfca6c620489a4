#include "flow/StartButton.h"

#include "core/PlayerLanguage.h"
#include "core/SceneLookup.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/CharacterSlot.h"
#include "online/CloudSystem.h"
#include "online/FireDatabase.h"
#include "persistence/Database.h"
#include "persistence/DevelopmentMode.h"

namespace flow {

void StartButton::Load(const engine::ContentReader& r) {
    if (r.GetLinks("title", title) != title.size() && r.Has("title"))
        r.Error("title needs the Korean and the English title");
    r.GetLink("startText", startText);
    r.GetLink("legalPanel", legalPanel);
}

engine::ui::Button* StartButton::Control() const { return GetComponent<engine::ui::Button>(); }

void StartButton::Awake() {
    // Every title hidden, then the one of the player's language.
    for (auto& t : title) core::SetObjectActive(t.Get(), false);
    core::SetObjectActive(title[core::PlayerLanguage::IsKorean() ? 0 : 1].Get(), true);

    if (engine::ui::Button* button = Control()) {
        button->interactable = false;
        button->onClick.AddListener(*this, [this] { GameStart(); });
    }
}

void StartButton::Start() {
    Invoke(
        [this] {
            if (engine::ui::Button* button = Control()) button->interactable = true;
        },
        kStartDelay);
}


void StartButton::Rearm() {
    // The gate had opened (or development mode let the touch through) to get this far.
    if (online::FireDatabase* gate = online::FireDatabase::Instance()) gate->gameStart = true;
    if (engine::ui::Button* button = Control()) button->interactable = true;
}

void StartButton::GameStart() {
    // Before the sign-in chain has finished a touch does nothing and is not remembered;
    // development mode accepts it without the gate.
    online::FireDatabase* gate = online::FireDatabase::Instance();
    const bool open = gate && gate->gameStart;
    if (!open && !persistence::DevelopmentMode::IsOn()) return;
    // While a cloud copy is being written into the save the character is not read yet: it
    // would start from the data the copy replaces. The touch is not remembered.
    if (const online::CloudSystem* cloud = online::CloudSystem::Instance(); cloud && cloud->LoadRunning()) return;
    if (gate) gate->gameStart = false;
    if (engine::ui::Button* button = Control()) button->interactable = false;

    persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    // The first slot holding a character is started; with none, and the last flag 0, the
    // consent step of a new device begins. Any other stored flags leave the touch consumed.
    const auto& slots = db->characterSlot;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i] == 1) {
            if (CharacterSlot* slot = CharacterSlot::Instance()) slot->Select();
            return;
        }
        if (i + 1 == slots.size() && slots[i] == 0) core::SetObjectActive(legalPanel.Get(), true);
    }
}

}  // namespace flow
