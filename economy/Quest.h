#pragma once
// The daily quest board: ten rows, one per quest, each with its title, reward, progress bar
// ("120/500"), claim button (grey until complete) and "Clear" stamp once claimed. A claim
// pays the quest's coins, gems and dice once, unless one of them would reach its ceiling.
// Progress lives in the character record and is raised by the game (ProgressCounter);
// the day change of the daily check starts every quest over. The status line says when
// that happens, or that it waits for the trusted clock.
//
// The component sits on the board's always-active root, so the red mark on the menu
// button follows the quests while the board is closed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/LocalText.h"
#include "core/Singleton.h"
#include "economy/RewardBoard.h"
#include "engine/Object.h"
#include "run/QuestTable.h"

namespace economy {

class Quest : public engine::ComponentOf<Quest, RewardBoard>, public core::Singleton<Quest> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    Quest();

    /// Targets of the ten quests, set from the quest table when the board is made.
    std::array<std::int32_t, run::QuestTable::kCount> quest{};
    /// The red mark shown while some quest can be claimed (on the menu button).
    ObjectRef questRed;
    /// The ten rows in quest order and, per row, its parts found by child name.
    std::vector<ObjectRef> questList;
    std::vector<ObjectRef> questSlider;  ///< the progress bar "Slider" (its child "Fill" fills)
    std::vector<ObjectRef> questText;    ///< the bar's text
    std::vector<ObjectRef> button;       ///< the claim button "Button"
    std::vector<ObjectRef> clearPanel;   ///< the stamp "Clear"

    /// JSON: the board's links (RewardBoard), "rows" (the rows' holder; rows "Quest_0" ...
    /// are copied from its child "Row" when missing), "status" (the status line) and
    /// "titles" (ten objects with "korean" and "english"; "{0}" stands for the target).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void Start() override;

    /// The claim button of a row: claims quest `n` (the digits of the row's name).
    void QuestReward(int n);
    void Refresh() override;
    /// The status line in the player's language: when the quests start over.
    static std::string StatusText();
    /// The notice key of the last claim ("" before any).
    const std::string& lastNotice() const { return lastNotice_; }
    /// True while some quest can be claimed (what the red mark shows).
    static bool AnyClaimable();

private:
    engine::Link<> rows_{"questPanel/Window/Rows"};
    std::vector<core::LocalText> titles_;
    engine::Link<> statusLine_{"questPanel/Window/Status"};
    std::string lastNotice_;
};

}  // namespace economy
