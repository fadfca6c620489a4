#pragma once
// The golden temple: the village panel of its three timed stages, open from levels 90, 150
// and 210 and entered twice a day each. Entering counts at once (leaving early still spends
// the entry), sets the stage's countdown and makes the temple the stage. The stage being
// played is kept here, on the object that outlives the change of map, for the temple map to
// read when it wakes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/content/Link.h"

namespace world {

/// A temple stage as its card shows it.
struct TempleStage {
    std::string picture;
    std::string name_K;
    std::string name_E;
};

class GoldenTemple : public engine::ComponentOf<GoldenTemple>, public core::Singleton<GoldenTemple> {
public:
    static constexpr int kStages = 3;
    /// Entries a stage allows per day.
    static constexpr std::int32_t kEntriesPerDay = 2;
    /// Seconds of stages 0, 1 and 2.
    static constexpr std::array<float, kStages> kSeconds{90.0f, 70.0f, 60.0f};
    /// Seconds between refreshes of the overlays.
    static constexpr float kRefreshSeconds = 0.1f;
    /// The character level that opens stage `stage`: 90, 150, 210.
    static constexpr std::int32_t UnlockLevel(int stage) { return 90 + 60 * stage; }

    /// JSON: links "panel" (the temple panel), "list", "card" (its entries and their
    /// template, a StageCard); "stages" (three objects: "picture", "name_K", "name_E").
    void Load(const engine::ContentReader& reader) override;
    /// Makes the three entries, collects their overlays, listens to their buttons and keeps
    /// its object across scene loads.
    void Awake() override;
    /// Starts the refresh.
    void OnEnable() override;

    /// Shows each stage's "Locked" overlay while the character is below its level and its
    /// "Clear" overlay once it has been entered twice today, and the entries left.
    void Refresh();
    /// The entry button `button` of an open stage (its parent is the entry): unless a
    /// journey is under way, hides the panel, makes the temple the stage, sets the
    /// countdown, counts the daily quest and the day's entry (committed at once) and
    /// starts the journey, arriving at (-5, 0) facing right.
    void Enter(const engine::GameObject* button);

    /// True while the character's level is below stage `stage`'s.
    bool Locked(int stage) const;
    /// True once stage `stage` has no entry left today.
    bool Cleared(int stage) const;
    /// Entries of stage `stage` today (0 for another number or without a record).
    std::int32_t Entries(int stage) const;
    /// True while the temple panel is shown.
    bool shown() const;

    /// The stage being entered or played, 0..2.
    std::int32_t stageLevel = 0;
    /// The three entries; entry i stands for stage i and is named "Stage_<i>".
    std::vector<engine::Ref<engine::GameObject>> goldenTempleList;
    /// Each entry's "Locked" and "Clear" overlays.
    std::vector<engine::Ref<engine::GameObject>> lockPanel;
    std::vector<engine::Ref<engine::GameObject>> clearPanel;

    engine::Link<> panel{"goldenTemplePanel"};

private:
    engine::Task RefreshLoop();
    void MakeEntries();

    engine::Link<> list_{"goldenTemplePanel/Window/List"};
    engine::Link<> card_{"goldenTemplePanel/Window/List/Card"};
    std::vector<TempleStage> stages_;
};

}  // namespace world
