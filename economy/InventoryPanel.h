#pragma once
// The bag panel: opened by the HUD's bag button (and its I shortcut) or by the blacksmith,
// closed by its close control or Escape (its PopupPanel). It holds the equipment view,
// eleven positions (item type - 3) filled with the worn items as the tabs refill, and
// `option`, the item detail panel its slots open.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace economy {

class InventoryPanel : public engine::ComponentOf<InventoryPanel>, public core::Singleton<InventoryPanel> {
public:
    static constexpr int kPositions = 11;

    /// JSON: "panel" (the bag panel, path under this object), "bagButton" (object name of
    /// the HUD control that opens it), "closeButton" (path under the panel), "equip" (path
    /// of the equipment view; its children are the positions in order), "option".
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the bag button and the close control; holds the panel as "inventoryPanel".
    void Start() override;
    void OnDestroy() override;
    /// Shows the worn items in the equipment view while the bag is shown.
    void Update() override;

    /// Hides the item detail panel, leaves blacksmith mode and shows the bag, every tab
    /// refilling as it shows.
    void OpenInventoryClick();
    /// Hides the bag.
    void CloseClick();
    /// True while the bag panel is shown.
    bool IsShown() const;
    /// The bag panel.
    engine::GameObject* Panel() const;
    /// Puts the item `key` at equipment position `position` when that position is empty.
    void PlaceEquipped(int position, std::int32_t key);
    /// Worn item keys by position (0 for empty).
    const std::array<std::int32_t, kPositions>& Equipped() const { return equipped_; }

    engine::Ref<engine::GameObject> option;  ///< the item detail panel (null until it exists)

private:
    std::string panel_ = "InventoryPanel", bagButton_ = "BagButton", closeButton_ = "CloseButton",
                equip_ = "Equipment", optionPath_;
    engine::Ref<engine::GameObject> bagButtonObject_;
    int bagListener_ = 0, closeListener_ = 0;
    std::array<std::int32_t, kPositions> equipped_{};
};

}  // namespace economy
