/*
 * Builds one card per boss, keeps its overlays and buttons in step with the character's level and
 * the day's record, and turns a press into a journey to the arena. A plain entry goes straight to
 * Enter; a paid one passes PayEnterPanel, which notes the boss, then PayEnter, which charges and
 * calls Enter without a button. Both leave their result in spawnTarget and payEnter for the arena
 * to read after the map change. The game manager's eventMap is the shared gate: while it is not 0,
 * new entries are ignored.
 */
#include "world/raid/BossRaid.h"

#include "core/DigitsOf.h"
#include "core/KeepFirst.h"
#include "core/PlayerLanguage.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "run/EventMaps.h"
#include "run/GameManager.h"
#include "run/MapChange.h"
#include "persistence/Database.h"
#include "ui/PanelManager.h"
#include "world/MonsterKinds.h"
#include "world/raid/BossReward.h"
#include "world/raid/StageCard.h"

namespace world {

void BossRaid::Load(const engine::ContentReader& r) {
    r.GetLink("panel", panel);
    r.GetLink("list", list_);
    r.GetLink("card", card_);
    r.GetLink("payPanel", payPanel);
    r.GetLink("payConfirm", payConfirm_);
    r.GetLink("payCancel", payCancel_);
    // Emptied first, so that loading again replaces the bosses instead of appending to them.
    bosses_.clear();
    for (const engine::ContentReader& b : r.Array("bosses"))
        bosses_.push_back({b.GetName("kind", "monster kind"), b.GetString("name_K"), b.GetString("name_E")});
    if (bosses_.size() != kBosses) r.Error("bosses needs " + std::to_string(kBosses) + " entries");
}

void BossRaid::Awake() {
    // When KeepFirst refuses this object, it makes no entries and adds no listeners.
    if (!core::KeepFirst(*this)) return;
    MakeEntries();
    if (engine::ui::Button* b = payConfirm_.Get()) b->onClick.AddListener(*this, [this] { PayEnter(); });
    if (engine::ui::Button* b = payCancel_.Get()) b->onClick.AddListener(*this, [this] { PayExit(); });
}

// The static empty boss keeps the returned reference valid for a number outside the list. A
// reference to a listed boss lasts only until Load clears the list.
const RaidBoss& BossRaid::Boss(int boss) const {
    static const RaidBoss none;
    return boss >= 0 && boss < static_cast<int>(bosses_.size()) ? bosses_[static_cast<std::size_t>(boss)] : none;
}

// One action serves all the cards: the handler passes on the pressed button's object, and the
// action finds the entry through its parents.
void BossRaid::Listen(engine::ui::Button* button, void (BossRaid::*action)(const engine::GameObject*)) {
    if (!button) return;
    engine::Ref<engine::GameObject> pressed(&button->gameObject());
    button->onClick.AddListener(*this, [this, action, pressed] { (this->*action)(pressed.Get()); });
}

void BossRaid::MakeEntries() {
    engine::GameObject* list = list_.Get();
    engine::GameObject* card = card_.Get();
    // Without a list or a template bossList stays empty, and Refresh then has nothing to go
    // through.
    if (!list || !card) return;
    const bool korean = core::PlayerLanguage::IsKorean();
    const std::vector<engine::GameObject*> entries = StageCard::MakeList(*list, *card, "Boss_", kBosses);
    for (int i = 0; i < kBosses; ++i) {
        engine::GameObject* entry = entries[static_cast<std::size_t>(i)];
        const std::string n = std::to_string(i);
        bossList.emplace_back(entry);
        StageCard* look = entry->GetComponent<StageCard>();
        // Added even when the entry has no StageCard, so that index i means boss i in all three
        // vectors; Refresh reads them side by side.
        lockPanel.emplace_back(look ? look->locked.Get() : nullptr);
        clearPanel.emplace_back(look ? look->clear.Get() : nullptr);
        if (!look) continue;
        const RaidBoss& boss = Boss(i);
        const MonsterKind* kind = MonsterKinds::Get().Find(boss.kind);
        // The level needed to enter comes from the boss's number, the level on the card from its
        // monster kind; the two are independent. Boss 2 needs 30 * 3 = 90.
        const std::string need = "Lv. " + std::to_string(UnlockLevel(i));
        look->SetPicture("Monster/" + boss.kind + "/idle_0");
        StageCard::SetText(look->title.Get(), korean ? boss.name_K : boss.name_E);
        StageCard::SetText(look->level.Get(), kind ? "Lv. " + std::to_string(kind->lv) : "");
        StageCard::SetText(look->Line(0), BossReward::GemRange(i));
        StageCard::SetText(look->Line(1), std::to_string(BossReward::kDice[static_cast<std::size_t>(i)]));
        StageCard::SetText(look->lockText.Get(), korean ? need + " 이상" : need + " required");
        // Names of their own, so that a script or a player's tool can tell the buttons apart.
        if (engine::ui::Button* b = look->enter.Get()) b->gameObject().SetName("BossEnter_" + n);
        if (engine::ui::Button* b = look->pay.Get()) b->gameObject().SetName("BossPay_" + n);
        Listen(look->enter.Get(), &BossRaid::Enter);
        Listen(look->pay.Get(), &BossRaid::PayEnterPanel);
    }
}

void BossRaid::OnEnable() { StartCoroutine(RefreshLoop()); }

engine::Task BossRaid::RefreshLoop() {
    for (;;) {
        Refresh();
        // Waits in real time, so the overlays keep up even while game time is stopped.
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
    }
}

// Drops the paid mark as soon as the raid is no longer the event map. PayEnter sets the mark and
// Enter sets eventMap within one call, so no Update can fall between them and clear it too early.
void BossRaid::Update() {
    if (!payEnter) return;
    const run::GameManager* game = run::GameManager::Instance();
    if (!game || game->eventMap != run::EventMaps::kBossRaid) payEnter = false;
}

bool BossRaid::Locked(int boss) const {
    const persistence::Database* db = persistence::Database::Instance();
    // Without a database every boss counts as locked. Boss 0 is locked at level 29 and open at 30.
    return !db || db->Lv() < UnlockLevel(boss);
}

bool BossRaid::Cleared(int boss) const {
    const persistence::Database* db = persistence::Database::Instance();
    return db && boss >= 0 && boss < static_cast<int>(db->bossRaid.size()) &&
           db->bossRaid[static_cast<std::size_t>(boss)] != 0;
}

bool BossRaid::shown() const {
    const engine::GameObject* p = panel.Get();
    return p && p->activeInHierarchy();
}

void BossRaid::Refresh() {
    for (int i = 0; i < static_cast<int>(bossList.size()); ++i) {
        const bool locked = Locked(i), cleared = Cleared(i);
        const std::size_t n = static_cast<std::size_t>(i);
        // Switches an overlay only when its state differs, since this runs about ten times a
        // second.
        if (engine::GameObject* o = lockPanel[n].Get(); o && o->activeSelf() != locked) o->SetActive(locked);
        if (engine::GameObject* o = clearPanel[n].Get(); o && o->activeSelf() != cleared) o->SetActive(cleared);
        // The overlays cover the buttons for the pointer; the keys must not reach them either.
        const StageCard* look = bossList[n] ? bossList[n]->GetComponent<StageCard>() : nullptr;
        // At most one of the two buttons can be pressed: enter when open and not beaten, pay when
        // open and beaten, neither while locked.
        if (engine::ui::Button* b = look ? look->enter.Get() : nullptr) b->interactable = !locked && !cleared;
        if (engine::ui::Button* b = look ? look->pay.Get() : nullptr) b->interactable = cleared && !locked;
    }
}

void BossRaid::Enter(const engine::GameObject* button) {
    run::GameManager* game = run::GameManager::Instance();
    // Tested before anything changes, so a press during a journey leaves the chosen boss as it
    // was.
    if (!game || game->eventMap != 0) return;
    if (engine::GameObject* p = panel.Get()) p->SetActive(false);
    game->eventMap = run::EventMaps::kBossRaid;
    // The entry's name carries the number: "Boss_3" gives 3. A paid fight arrives with no button
    // and keeps the boss PayEnterPanel stored.
    if (!payEnter && button && button->parent()) spawnTarget = core::DigitsOf(button->parent()->name());
    run::MapChange::Go(run::MapChange::SpecialStage());
}

void BossRaid::PayEnterPanel(const engine::GameObject* button) {
    if (engine::GameObject* p = payPanel.Get()) p->SetActive(true);
    // The pay button sits one level deeper than the enter button: its parent is the overlay, and
    // the overlay's parent is the entry.
    const engine::GameObject* overlay = button ? button->parent() : nullptr;
    if (overlay && overlay->parent()) spawnTarget = core::DigitsOf(overlay->parent()->name());
}

void BossRaid::PayEnter() {
    if (engine::GameObject* p = payPanel.Get()) p->SetActive(false);
    persistence::Database* db = persistence::Database::Instance();
    const run::GameManager* game = run::GameManager::Instance();
    // No fight can start while a journey is under way: take nothing for it.
    if (!db || !game || game->eventMap != 0) return;
    // Exactly 30 gems are enough and leave 0; with 29 nothing is taken.
    if (db->Cash() < kPayEnterCost) {
        if (ui::PanelManager* panels = ui::PanelManager::Instance()) panels->Panel("notEnoughGem");
        return;
    }
    db->SetCash(db->Cash() - kPayEnterCost);
    db->DataSave("Cash", db->Cash());
    // The fee is committed before the journey starts.
    db->DataSaving();
    payEnter = true;
    Enter(nullptr);
}

void BossRaid::PayExit() {
    if (engine::GameObject* p = payPanel.Get()) p->SetActive(false);
    payEnter = false;
}

}  // namespace world
