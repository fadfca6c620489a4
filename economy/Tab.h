#pragma once
// The bag's tab bar: four tab buttons and their four tab panels. The shown tab's button
// picture turns fully transparent (the tab art behind shows through); the others stay
// opaque white. The number in a tab button's name is its tab number.

#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"

namespace economy {

class Tab : public engine::ComponentOf<Tab>, public core::Singleton<Tab> {
public:
    /// JSON links: "tab" (the four tab buttons), "tabPanel" (the four tab panels).
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the buttons and shows tab 0.
    void Start() override;

    /// Shows tab `number` (the digits of the pressed button's name).
    void TabClick(int number);
    /// Hides every tab panel and makes every tab button picture opaque white.
    void PanelReset();

    int id = 0;                            ///< current tab
    std::vector<engine::Link<>> tab;       ///< the tab buttons
    std::vector<engine::Link<>> tabPanel;  ///< the tab panels
};

}  // namespace economy
