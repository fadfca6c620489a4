#pragma once
// The bag's tab bar: four tab buttons and their four tab panels. The shown tab's button
// picture turns fully transparent (the tab art behind shows through); the others stay
// opaque white. The number in a tab button's name is its tab number.
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
}

namespace economy {

class Tab : public engine::ComponentOf<Tab>, public core::Singleton<Tab> {
public:
    /// JSON: "tab" (four button paths under this object), "tabPanel" (four panel paths).
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the buttons and shows tab 0.
    void Start() override;
    void OnDestroy() override;

    /// Shows tab `number` (the digits of the pressed button's name).
    void TabClick(int number);
    /// Hides every tab panel and makes every tab button picture opaque white.
    void PanelReset();

    int id = 0;                         ///< current tab
    std::vector<std::string> tab;       ///< paths of the tab buttons
    std::vector<std::string> tabPanel;  ///< paths of the tab panels

private:
    engine::GameObject* At(const std::vector<std::string>& paths, int index) const;
    std::vector<int> listeners_;
};

}  // namespace economy
