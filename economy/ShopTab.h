#pragma once
// The shop's tab bar: eight tab buttons and their eight tab panels (tab 7 holds the
// potions). The shown tab's button picture turns fully transparent (the tab art behind
// shows through); the others stay opaque white. The number in a tab button's name is its
// tab number. The menu bar's Shop control opens the shop on the first tab; the potion
// seller of a village opens it on the potion tab.
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace economy {

class ShopTab : public engine::ComponentOf<ShopTab>, public core::Singleton<ShopTab> {
public:
    static constexpr int kTabs = 8;
    static constexpr int kPotionTab = 7;

    /// JSON links: "tab" (the eight tab buttons), "tabPanel" (the eight tab panels), "panel"
    /// (the shop panel), "menuButton" (the menu bar's control), "closeButton".
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the buttons, shows tab 0 and holds the panel as "shopPanel".
    void Start() override;
    /// Puts the keyboard on the first article of a tab that just came into view.
    void Update() override;

    /// Opens the shop on tab 0.
    void MenuClick();
    /// Shows tab `number` (the digits of the pressed button's name).
    void TabClick(int number);
    /// Hides every tab panel and makes every tab button picture opaque white.
    void PanelReset();
    /// Opens the shop on the potion tab.
    void PotionClick();
    /// Hides the shop.
    void CloseClick();
    /// True while the shop panel is shown.
    bool IsShown() const;

    int id = 0;                            ///< current tab
    std::vector<engine::Link<>> tab;       ///< the tab buttons
    std::vector<engine::Link<>> tabPanel;  ///< the tab panels
    engine::Link<> panel{"shopPanel"};     ///< the shop panel

private:
    void Open();
    bool focusFirst_ = false;
    engine::Link<engine::ui::Button> menuButton_{"/ShopButton"}, closeButton_;
};

}  // namespace economy
