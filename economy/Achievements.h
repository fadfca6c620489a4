#pragma once
// The achievement board: ten rows paying gems (AchievementRules says what each counts).
// Each row shows its title, the gems a claim pays now, a progress bar with its text and
// the claim button. A claim pays and lowers the progress by the rules; a claim that would
// take the gems to their ceiling is refused with "gemFull" and changes nothing.
//
// The component sits on the board's always-active root, so the red mark on the menu
// button follows the entries while the board is closed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/LocalText.h"
#include "core/Singleton.h"
#include "economy/RewardBoard.h"
#include "engine/Object.h"
#include "run/AchievementRules.h"

namespace economy {

class Achievements : public engine::ComponentOf<Achievements, RewardBoard>, public core::Singleton<Achievements> {
public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    Achievements();

    /// Targets of the ten entries, set when the board is made and after each claim.
    std::array<std::int32_t, run::AchievementRules::kCount> achieve{};
    /// The red mark shown while some entry can be claimed (on the menu button).
    ObjectRef achieveRed;
    std::vector<ObjectRef> achieveList;    ///< the rows in entry order
    std::vector<ObjectRef> achieveSlider;  ///< each row's bar "Slider" (its child "Fill" fills)
    std::vector<ObjectRef> achieveText;    ///< the bar's text

    /// JSON: the board's links (RewardBoard), "rows" (the rows' holder; rows "Achieve_0" ...
    /// are copied from its child "Row" when missing), "titles" and "details"
    /// (ten objects each, with "korean" and "english"; "{0}" stands for the target).
    void Load(const engine::ContentReader& reader) override;
    void Awake() override;
    void Start() override;

    /// The claim button of a row: claims entry `n` (the digits of the row's name).
    void AchieveReward(int n);
    void Refresh() override;
    /// True while some entry can be claimed.
    static bool AnyClaimable();
    const std::string& lastNotice() const { return lastNotice_; }

private:
    /// Sets the targets from the stored values (the ladder's follows its paid steps).
    void SetTargets();

    engine::Link<> rows_{"achievementPanel/Window/Rows"};
    std::vector<core::LocalText> titles_, details_;
    std::vector<ObjectRef> titleLabels_, detailLabels_, gemLabels_, buttons_;
    std::string lastNotice_;
};

}  // namespace economy
