/*
 * Builds a card per temple stage, refreshes its overlays and remaining entries from the day's
 * record, and starts the timed journey when one is pressed. Enter does its bookkeeping in order:
 * it closes the gate through eventMap, fixes the stage, sets the countdown, spends the entry, and
 * only then changes the map. The record in the database is what Entries, Cleared and Refresh all
 * read, so a spent entry shows at the next refresh. stageLevel carries the choice over to the
 * temple map.
 */
#include "world/raid/GoldenTemple.h"

#include <algorithm>

#include "core/DigitsOf.h"
#include "core/KeepFirst.h"
#include "core/PlayerLanguage.h"
#include "run/ProgressCounter.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "run/MapChange.h"
#include "persistence/Database.h"
#include "ui/Timer.h"
#include "world/raid/StageCard.h"

namespace world {

void GoldenTemple::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel);
    r.GetLink("list", list_);
    r.GetLink("card", card_);
    // Emptied first, so that loading again replaces the stages instead of appending to them.
    stages_.clear();
    for (const engine::ContentReader& s : r.Array("stages"))
        stages_.push_back({s.GetName("picture", "picture"), s.GetString("name_K"), s.GetString("name_E")});
    if (stages_.size() != kStages) r.Error("stages needs " + std::to_string(kStages) + " entries");
}

void GoldenTemple::Awake() {
    // An object that KeepFirst refuses builds no cards.
    if (!core::KeepFirst(*this)) return;
    MakeEntries();
}

void GoldenTemple::MakeEntries() {
    engine::GameObject* list = list_.Get();
    engine::GameObject* card = card_.Get();
    if (!list || !card) return;
    const bool korean = core::PlayerLanguage::IsKorean();
    const std::vector<engine::GameObject*> entries = StageCard::MakeList(*list, *card, "Stage_", kStages);
    for (int i = 0; i < kStages; ++i) {
        engine::GameObject* entry = entries[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        goldenTempleList.emplace_back(entry);
        StageCard* look = entry->GetComponent<StageCard>();
        // Pushed even as null when the entry has no StageCard, so that the three vectors stay the
        // same length and Refresh can use one index for them.
        lockPanel.emplace_back(look ? look->locked.Get() : nullptr);
        clearPanel.emplace_back(look ? look->clear.Get() : nullptr);
        if (!look) continue;
        // A stage missing from a short list gets empty texts instead of reading past the end.
        const TempleStage stage =
            i < static_cast<int>(stages_.size()) ? stages_[static_cast<std::size_t>(i)] : TempleStage{};
        const std::string need = "Lv. " + std::to_string(UnlockLevel(i));
        // The cast drops the decimals: 90.0f becomes "90", where to_string on the float would give
        // "90.000000".
        const std::string seconds = std::to_string(static_cast<int>(kSeconds[static_cast<std::size_t>(i)]));
        look->SetPicture(stage.picture);
        StageCard::SetText(look->title.Get(), korean ? stage.name_K : stage.name_E);
        StageCard::SetText(look->level.Get(), need);
        StageCard::SetText(look->Line(0), korean ? "제한 시간 " + seconds + "초" : "Time limit " + seconds + " s");
        StageCard::SetText(look->lockText.Get(), korean ? need + " 이상" : need + " required");
        if (engine::ui::Button* b = look->enter.Get()) {
            b->gameObject().SetName("TempleEnter_" + n);
            engine::Ref<engine::GameObject> pressed(&b->gameObject());
            b->onClick.AddListener(*this, [this, pressed] { Enter(pressed.Get()); });
        }
    }
}

void GoldenTemple::OnEnable() { StartCoroutine(RefreshLoop()); }

engine::Task GoldenTemple::RefreshLoop() {
    for (;;) {
        Refresh();
        // Waits in real time, so the cards stay current while game time is stopped.
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
    }
}

std::int32_t GoldenTemple::Entries(int stage) const {
    const persistence::Database* db = persistence::Database::Instance();
    // The stage is checked against the record's own size, and an unknown one reads as 0 entries,
    // which Cleared takes as not used up.
    if (!db || stage < 0 || stage >= static_cast<int>(db->goldenTemple.size())) return 0;
    return db->goldenTemple[static_cast<std::size_t>(stage)];
}

bool GoldenTemple::Locked(int stage) const {
    const persistence::Database* db = persistence::Database::Instance();
    // Without a database every stage is locked. Stage 1 opens at 90 + 60 * 1 = 150, so level 149
    // is still too low.
    return !db || db->Lv() < UnlockLevel(stage);
}

// A count past the day's two (a hand-edited save) closes the stage as well.
bool GoldenTemple::Cleared(int stage) const { return Entries(stage) >= kEntriesPerDay; }

bool GoldenTemple::shown() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
}

void GoldenTemple::Refresh() {
    const bool korean = core::PlayerLanguage::IsKorean();
    for (int i = 0; i < static_cast<int>(goldenTempleList.size()); ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        const bool locked = Locked(i), cleared = Cleared(i);
        // Touches the overlay only when its state has to change, as this runs about ten times a
        // second.
        if (engine::GameObject* o = lockPanel[n].Get(); o && o->activeSelf() != locked) o->SetActive(locked);
        if (engine::GameObject* o = clearPanel[n].Get(); o && o->activeSelf() != cleared) o->SetActive(cleared);
        StageCard* look = goldenTempleList[n] ? goldenTempleList[n]->GetComponent<StageCard>() : nullptr;
        if (!look) continue;
        // One entry used gives 2 - 1, shown as "1/2". A count of 3 would give -1, which max turns
        // into "0/2".
        const std::string left =
            std::to_string(std::max(0, kEntriesPerDay - Entries(i))) + "/" + std::to_string(kEntriesPerDay);
        StageCard::SetText(look->Line(1), korean ? "오늘 남은 입장 " + left : "Entries left today " + left);
        // The overlays cover the button for the pointer; the keys must not reach it either.
        if (engine::ui::Button* b = look->enter.Get()) b->interactable = !locked && !cleared;
    }
}

void GoldenTemple::Enter(const engine::GameObject* button) {
    run::GameManager* game = run::GameManager::Instance();
    // This test comes first, so a press during a journey spends no entry and leaves stageLevel and
    // the countdown alone.
    if (!game || game->eventMap != 0) return;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    game->eventMap = run::EventMaps::kGoldenTemple;
    // The button's parent is the entry, whose name holds the number: "Stage_2" gives 2. Without a
    // button or a parent it is stage 0.
    const int stage = button && button->parent() ? core::DigitsOf(button->parent()->name()) : 0;
    // Clamped because it indexes kSeconds and the day's record below: a 7 would become 2.
    stageLevel = std::clamp(stage, 0, kStages - 1);
    if (ui::Timer* timer = ui::Timer::Instance()) timer->time = kSeconds[static_cast<std::size_t>(stageLevel)];
    run::ProgressCounter::GoldenTempleEntered();
    if (persistence::Database* db = persistence::Database::Instance()) {
        const std::size_t n = static_cast<std::size_t>(stageLevel);
        // Raises the count in memory and hands the same value to the save; the second entry of the
        // day makes it 2, and Cleared then closes the stage.
        db->goldenTemple[n] += 1;
        db->DataSaveSlot("goldenTemple", stageLevel, db->goldenTemple[n]);
        // The entry is spent now, whatever happens next: a game closed on the way must not
        // give it back.
        db->DataSaving();
    }
    // Comes last, so the stage, the countdown and the spent entry are all settled before the map
    // changes.
    run::MapChange::Go(run::MapChange::SpecialStage());
}

}  // namespace world
