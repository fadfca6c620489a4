#pragma once
// The bag panel: opened by the HUD's bag button (and its I shortcut) or by the blacksmith,
// closed by its close control or Escape (its PopupPanel). It holds the equipment view,
// eleven positions (one per equipment slot) filled with the worn items as the tabs refill, and
// `option`, the item detail panel its slots open.
#include <array>
#include <cstdint>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "items/panel/BagView.h"

namespace engine {
class GameObject;
}

namespace economy {

class InventoryPanel : public engine::ComponentOf<InventoryPanel>,
                       public core::Singleton<InventoryPanel>,
                       public items::BagWindow {
public:
    static constexpr int kPositions = 11;

    /// JSON links: "panel" (the bag panel), "bagButton" (the HUD control that opens it),
    /// "closeButton", "option" (the item detail panel, none by default).
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the bag button and the close control; holds the panel as "inventoryPanel".
    void Start() override;
    /// Shows the worn items in the equipment view while the bag is shown.
    void Update() override;

    /// Hides the item detail panel, leaves blacksmith mode and shows the bag, every tab
    /// refilling as it shows.
    void OpenInventoryClick();
    /// Hides the bag.
    void CloseClick();
    /// CloseClick, for the item panels.
    void Close() override { CloseClick(); }
    /// True while the bag panel is shown.
    bool IsShown() const;
    /// The bag panel.
    engine::GameObject* Panel() const;
    /// Puts the item `key` at equipment position `position` when that position is empty.
    void PlaceEquipped(int position, std::int32_t key);
    /// Worn item keys by position (0 for empty).
    const std::array<std::int32_t, kPositions>& Equipped() const { return equipped_; }

    engine::Link<> option;  ///< the item detail panel (null when there is none)

private:
    engine::Link<> panel_{"InventoryPanel"};
    engine::Link<engine::ui::Button> bagButton_{"/BagButton"}, closeButton_{"InventoryPanel/Window/BagCloseButton"};
    std::array<std::int32_t, kPositions> equipped_{};
};

}  // namespace economy
