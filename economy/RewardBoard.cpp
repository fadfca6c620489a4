/*
 * Runs the shared life of a board: StartBoard hooks the buttons and registers the panel, while
 * OnEnable starts a loop that keeps calling the derived class's Refresh. A derived board calls
 * LoadBoard from its Load and StartBoard from its Start.
 */
#include "economy/RewardBoard.h"

#include "economy/BoardUi.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "ui/PanelManager.h"

namespace economy {

void RewardBoard::LoadBoard(const engine::ContentReader& r) {
    r.GetLink("panel", panel_);
    r.GetLink("openButton", openButton_);
    r.GetLink("red", red_);
    r.GetLink("closeButton", closeButton_);
}

engine::GameObject* RewardBoard::Panel() const { return panel_.Get(); }

bool RewardBoard::IsShown() const {
    const engine::GameObject* panel = Panel();
    return panel && panel->activeInHierarchy();
}

void RewardBoard::Toggle() {
    const bool show = !IsShown();
    BoardUi::SetShown(Panel(), show);
    if (show) Refresh();
}

engine::GameObject* RewardBoard::StartBoard(const std::string& name) {
    if (auto* b = openButton_.Get()) b->onClick.AddListener(*this, [this] { Toggle(); });
    if (auto* b = closeButton_.Get()) b->onClick.AddListener(*this, [this] { BoardUi::SetShown(Panel(), false); });
    if (ui::PanelManager* manager = ui::PanelManager::Instance(); manager && Panel())
        manager->RegisterPanel(name, Panel());
    return red_.Get();
}

void RewardBoard::OnEnable() { StartCoroutine(RefreshLoop()); }

engine::Task RewardBoard::RefreshLoop() {
    for (;;) {
        // The wait comes before the refresh, so enabling the root draws nothing at once;
        // Quest::Start therefore calls Refresh itself for the first picture.
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
        Refresh();
    }
}

}  // namespace economy
