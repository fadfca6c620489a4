#pragma once
// Sells the whole shown equipment tab at the blacksmith: every piece of the tab's types
// that is neither worn nor locked, for its price in coins, stopping (with "coinFull") at
// the first piece that would bring the coins to the ceiling. Hidden outside blacksmith
// mode and on the use tab.
#include <cstdint>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"

namespace economy {

class SellAll : public engine::ComponentOf<SellAll>, public core::Singleton<SellAll> {
public:
    /// JSON links: "sellAllButton", "sellAllPanel", "confirmButton".
    void Load(const engine::ContentReader& reader) override;
    void Start() override;
    /// Sets the type range from the current tab and shows the button in blacksmith mode.
    void Update() override;

    /// Shows the confirmation panel.
    void SellAllPanel();
    /// Sells the tab (see the class comment), shows "sellSuccess" or "coinFull", refreshes
    /// the tabs and hides the confirmation panel.
    void SellClick();

    int startNum = 0, endNum = 0;  ///< type range of the current tab

private:
    engine::Link<engine::ui::Button> button_{"sellAllButton"}, confirm_{"confirmButton"};
    engine::Link<> panel_{"sellAllPanel"};
};

}  // namespace economy
