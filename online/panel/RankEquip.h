#pragma once
// One row's equipment in the ranking panel: eleven slots (types 3 to 13), each a grade-coloured
// frame with the item's icon (child 0), its enchant text (child 1) and its power badge (child
// 2, the number as its child 0). Rebuilt from the ranking's local copy every second while the
// panel shows; the row number is the number in the object's name.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "items/Items.h"
#include "online/RankRules.h"

namespace online {

class RankEquip : public engine::ComponentOf<RankEquip> {
public:
    static constexpr int kTypes = RankRules::kTypes;

    /// The eleven slot objects, index n - 3 for type n.
    std::array<engine::Ref<engine::GameObject>, kTypes> equip;
    /// Their icon images, and the pictures the icons show when empty.
    std::array<engine::Ref<engine::ui::Image>, kTypes> image;
    std::array<std::string, kTypes> temp;
    /// The row's items, rebuilt from the local copy.
    std::array<items::Items, kTypes> Equip_List;

    /// Seconds between redraws while the panel shows (real time).
    static constexpr double kRefreshSeconds = 1.0;

    /// Collects the slots and draws them empty.
    void Start() override;
    /// Redraws every slot once a second while the ranking panel shows.
    void Update() override;
    /// Rebuilds and draws every slot.
    void Equip();
    /// Rebuilds `list[listNum]` from the copy's record of type `dataNum`.
    void EquipSetting(std::array<items::Items, kTypes>& list, int listNum, int dataNum);
    /// Draws `list[listNum]` in slot `imageNum`.
    void EquipIcon(const std::array<items::Items, kTypes>& list, int listNum, int imageNum);

    /// The row shown (the number in the object's name).
    int row() const { return row_; }

private:
    int row_ = 0;
    double next_ = 0.0;
};

}  // namespace online
