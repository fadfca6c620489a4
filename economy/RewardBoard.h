#pragma once
// What the reward boards (daily rewards, quests, achievements) share: a panel under the
// board's always-active root, toggled by a button of the menu bar and hidden by its close
// control (and by Escape, through its pop-up panel), held by the PanelManager under a name;
// the red mark on that menu button; and a refresh of the board's pictures every 0.1 s of
// real time, so a board follows the game while closed and while game time stands still, and
// at once when its menu button opens it, so it never shows a blank line first.
#include <string>

#include "engine/Component.h"
#include "engine/Coroutine.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace economy {

class RewardBoard : public engine::Component {
public:
    /// Seconds of real time between refreshes.
    static constexpr float kRefreshSeconds = 0.1f;

    /// Starts the refresh (again after the board's root was hidden).
    void OnEnable() override;

    /// Shows the board's current state now.
    virtual void Refresh() = 0;
    /// The board's panel, or null.
    engine::GameObject* Panel() const;
    /// True while the panel is shown.
    bool IsShown() const;
    /// Shows the panel when hidden, hides it when shown (the menu button).
    void Toggle();

protected:
    /// Reads the links "panel", "openButton" (the menu button), "red" (the red mark on it)
    /// and "closeButton".
    void LoadBoard(const engine::ContentReader& reader);
    /// Hooks the menu button and the close control and holds the panel under `name`.
    /// Returns the red mark (null without one).
    engine::GameObject* StartBoard(const std::string& name);

    engine::Link<> panel_, red_;
    engine::Link<engine::ui::Button> openButton_, closeButton_;

private:
    engine::Task RefreshLoop();
};

}  // namespace economy
