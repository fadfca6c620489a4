/*
 * Shows the achievement rows and pays gems for completed entries. Awake computes the targets and
 * collects the parts of the rows, Start connects the claim buttons, and Refresh redraws from the
 * stored progress and level. A claim runs through AchieveReward, which changes the database,
 * recomputes the targets and refreshes. The row lists, the targets and the stored values share one
 * index, the entry number.
 */
#include "economy/Achievements.h"

#include "core/DigitsOf.h"
#include "core/NumberFormat.h"
#include "economy/BoardUi.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"
#include "persistence/MaxCount.h"
#include "persistence/Prefs.h"
#include "ui/PanelManager.h"

namespace economy {
Achievements::Achievements() {
    panel_ = engine::Link<>("achievementPanel");
    openButton_ = engine::Link<engine::ui::Button>("/AchievementButton");
    red_ = engine::Link<>("/AchievementButton/Red");
    closeButton_ = engine::Link<engine::ui::Button>("achievementPanel/Window/AchievementCloseButton");
}

void Achievements::Load(const engine::ContentReader& r) {
    LoadBoard(r);
    r.GetLink("rows", rows_);
    auto texts = [&r](const char* key) {
        std::vector<core::LocalText> out;
        for (const engine::ContentReader& t : r.Array(key))
            out.push_back({t.GetString("korean"), t.GetString("english")});
        // A key left out is accepted and gives an empty list, which Refresh skips; a list of the
        // wrong length is reported.
        if (r.Has(key) && out.size() != run::AchievementRules::kCount)
            r.Error(std::string(key) + ": one for each of the " + std::to_string(run::AchievementRules::kCount) +
                    " achievements");
        return out;
    };
    titles_ = texts("titles");
    details_ = texts("details");
}

void Achievements::SetTargets() {
    const persistence::Database* db = persistence::Database::Instance();
    // Without a database the targets are computed from a stored value of 0, so the array is filled
    // either way.
    for (int n = 0; n < run::AchievementRules::kCount; ++n)
        achieve[static_cast<std::size_t>(n)] =
            run::AchievementRules::Target(n, db ? db->achievements[static_cast<std::size_t>(n)] : 0);
}

void Achievements::Awake() {
    SetTargets();
    achieveList.clear();
    achieveSlider.clear();
    achieveText.clear();
    titleLabels_.clear();
    detailLabels_.clear();
    gemLabels_.clear();
    buttons_.clear();
    // Each pass adds one element to every list, even when a row or one of its parts is null. That
    // keeps index i pointing at the same entry in all of them.
    for (engine::GameObject* row : BoardUi::Rows(rows_.Get(), "Row", "Achieve", run::AchievementRules::kCount)) {
        achieveList.emplace_back(row);
        achieveSlider.emplace_back(BoardUi::Child(row, "Slider"));
        achieveText.emplace_back(BoardUi::Child(row, "Slider/Text"));
        titleLabels_.emplace_back(BoardUi::Child(row, "Title"));
        detailLabels_.emplace_back(BoardUi::Child(row, "Detail"));
        gemLabels_.emplace_back(BoardUi::Child(row, "Gem/Text"));
        buttons_.emplace_back(BoardUi::Child(row, "Button"));
    }
}

void Achievements::Start() {
    for (const ObjectRef& row : achieveList) {
        engine::GameObject* object = row.Get();
        if (!object) continue;
        // The entry number comes from the object's name, so "Achieve_3" claims entry 3. Renaming a
        // row changes what its button pays.
        const int n = core::DigitsOf(object->name());
        if (auto* b = BoardUi::ButtonOf(BoardUi::Child(object, "Button")))
            b->onClick.AddListener(*this, [this, n] { AchieveReward(n); });
    }
    achieveRed = StartBoard("achievementPanel");
    Refresh();
}

// Asks the rules and the database directly, so the answer does not depend on rows having been
// built.
bool Achievements::AnyClaimable() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return false;
    for (int n = 0; n < run::AchievementRules::kCount; ++n)
        if (run::AchievementRules::Completions(n, db->achievements[static_cast<std::size_t>(n)], db->Lv()) > 0)
            return true;
    return false;
}

void Achievements::Refresh() {
    const persistence::Database* db = persistence::Database::Instance();
    if (!db) return;
    BoardUi::SetShown(achieveRed.Get(), AnyClaimable());
    const std::int32_t level = db->Lv();
    for (std::size_t i = 0; i < achieveList.size() && i < achieve.size(); ++i) {
        const int n = static_cast<int>(i);
        const std::int32_t stored = db->achievements[i];
        const std::int32_t progress = run::AchievementRules::Progress(n, stored, level);
        const std::int32_t target = achieve[i];
        // Progress 3 of target 10 fills 0.3 of the bar. Progress below 1 skips the division, and
        // SetFill caps a result above 1.
        const float value = progress < 1 ? 0.0f : static_cast<float>(progress) / static_cast<float>(target);
        BoardUi::SetFill(BoardUi::Child(achieveSlider[i].Get(), "Fill"), value);
        BoardUi::SetText(achieveText[i].Get(), std::to_string(progress) + "/" + std::to_string(target));
        if (i < titles_.size()) BoardUi::SetText(titleLabels_[i].Get(), titles_[i].Get());
        if (i < details_.size())
            BoardUi::SetText(detailLabels_[i].Get(), BoardUi::WithValue(details_[i].Get(), target));
        // The gems a claim pays now, or what one completion pays while none is waiting.
        const std::int32_t reward = run::AchievementRules::Reward(n, stored, level);
        BoardUi::SetText(gemLabels_[i].Get(),
                         core::NumberFormat::Grouped(reward > 0 ? reward : run::AchievementRules::GemsPerCompletion(n)));
        BoardUi::SetClaimable(BoardUi::ButtonOf(buttons_[i].Get()), reward > 0);
    }
}

void Achievements::AchieveReward(int n) {
    lastNotice_.clear();
    persistence::Database* db = persistence::Database::Instance();
    if (!db || n < 0 || n >= run::AchievementRules::kCount) return;
    auto notice = [this](const char* key) {
        lastNotice_ = key;
        if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(key);
    };
    const auto i = static_cast<std::size_t>(n);
    const std::int32_t stored = db->achievements[i];
    const std::int32_t reward = run::AchievementRules::Reward(n, stored, db->Lv());
    // A row's button is disabled when nothing is waiting, but the method checks again because it
    // is public and the stored progress may have changed since the last Refresh.
    if (reward <= 0) return notice("achievementsNotComplete");
    const persistence::MaxCount* caps = persistence::MaxCount::Instance();
    const std::int32_t cashMax = caps ? caps->cashMax : persistence::MaxCount{}.cashMax;
    // Reaching the ceiling counts as full: with a limit of 1000, 990 gems plus 10 is refused and
    // 989 plus 10 is paid. The 64-bit sum cannot wrap.
    if (std::int64_t{db->Cash()} + reward >= cashMax) return notice("gemFull");

    // The group lives until the function returns, so the lowered progress and the new gem balance
    // are both saved inside it. Keep the refusals above it.
    persistence::Prefs::AtomicGroup atomic;
    db->achievements[i] = run::AchievementRules::AfterClaim(n, stored, db->Lv());
    db->DataSaveSlot("achievements", n, db->achievements[i]);
    db->SetCash(db->Cash() + reward);
    db->DataSave("Cash", db->Cash());
    db->DataSaving();
    // Has to come before Refresh, which reads the targets from achieve and would otherwise show
    // the old one.
    SetTargets();
    notice("reward");
    Refresh();
}

}  // namespace economy
