#pragma once
// The boss raid: the village panel listing the ten bosses, each open from level
// 30 x (number + 1) and fought for its reward once a day, then again for a fee of 30 gems
// without the reward. Entering sets the boss arena as the stage and starts the journey;
// the boss to fight and whether the fight was paid for are kept here, on the object that
// outlives the change of map, for the arena and the boss's death to read.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace world {

/// A boss of the list as its card shows it.
struct RaidBoss {
    std::string kind;  ///< the monster kind ("Boss_3"), for its picture and level
    std::string name_K;
    std::string name_E;
};

class BossRaid : public engine::ComponentOf<BossRaid>, public core::Singleton<BossRaid> {
public:
    static constexpr int kBosses = 10;
    /// Gems a fight against a boss already beaten today costs.
    static constexpr std::int32_t kPayEnterCost = 30;
    /// Seconds between refreshes of the overlays.
    static constexpr float kRefreshSeconds = 0.1f;
    /// The character level that opens boss `boss`: 30, 60, ... 300.
    static constexpr std::int32_t UnlockLevel(int boss) { return 30 * (boss + 1); }

    /// JSON: links "panel" (the raid panel), "list" (its list of entries), "card" (the entry
    /// template, a StageCard), "payPanel", "payConfirm", "payCancel" (the pay panel and its
    /// two buttons); "bosses" (ten objects: "kind", "name_K", "name_E").
    void Load(const engine::ContentReader& reader) override;
    /// Makes the ten entries, collects their overlays, listens to their buttons and keeps
    /// its object across scene loads.
    void Awake() override;
    /// Starts the refresh.
    void OnEnable() override;
    /// With no journey under way no paid fight is either (a return by scroll or after a
    /// death leaves the arena without the boss's end).
    void Update() override;

    /// Shows each boss's "Locked" overlay while the character is below its level and its
    /// "Clear" overlay while it has been beaten today; only an open, uncleared entry's
    /// button and a cleared entry's pay button can be pressed.
    void Refresh();
    /// The entry button `button` of an open boss (its parent is the entry): unless a
    /// journey is under way, hides the panel, makes the arena the stage and starts the
    /// journey, arriving at (-5, 0) facing right. The boss is the entry's, unless this is
    /// a paid fight (`payEnter`), whose boss was chosen at the pay button.
    void Enter(const engine::GameObject* button);
    /// The pay button `button` on a cleared boss's "Clear" overlay: opens the pay panel for
    /// that boss (the button's grandparent is the entry).
    void PayEnterPanel(const engine::GameObject* button);
    /// The pay panel's confirmation: closes it, refuses with "notEnoughGem" below 30 gems,
    /// otherwise takes and commits the gems, marks the fight paid and enters.
    void PayEnter();
    /// The pay panel's cancel: closes it; the fight is not paid.
    void PayExit();

    /// True while the character's level is below boss `boss`'s.
    bool Locked(int boss) const;
    /// True while boss `boss` has been beaten today.
    bool Cleared(int boss) const;
    /// The boss of entry `boss` as the content names it (an empty one past the list).
    const RaidBoss& Boss(int boss) const;
    /// True while the raid panel is shown.
    bool shown() const;

    /// The boss to fight, 0..9.
    std::int32_t spawnTarget = 0;
    /// The ten entries; entry i stands for boss i and is named "Boss_<i>".
    std::vector<engine::Ref<engine::GameObject>> bossList;
    /// Each entry's "Locked" and "Clear" overlays.
    std::vector<engine::Ref<engine::GameObject>> lockPanel;
    std::vector<engine::Ref<engine::GameObject>> clearPanel;
    /// The current fight was paid for.
    bool payEnter = false;

    engine::Link<> panel{"bossRaidPanel"};
    engine::Link<> payPanel{"bossPayEnter"};

private:
    engine::Task RefreshLoop();
    void MakeEntries();
    void Listen(engine::ui::Button* button, void (BossRaid::*action)(const engine::GameObject*));

    engine::Link<> list_{"bossRaidPanel/Window/List"};
    engine::Link<> card_{"bossRaidPanel/Window/List/Card"};
    engine::Link<engine::ui::Button> payConfirm_{"bossPayEnter/Window/PayConfirm"};
    engine::Link<engine::ui::Button> payCancel_{"bossPayEnter/Window/PayCancel"};
    std::vector<RaidBoss> bosses_;
};

}  // namespace world
