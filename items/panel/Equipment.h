#pragma once
// The equipment view inside the bag: the boy or girl picture with the worn weapon drawn on
// it, and eleven positions around it, one per equipment type (position p holds the type of
// equipment slot p: weapon, shield, armor, helmet, gloves, shoes, cloak, earring, pendant,
// ring, belt). Each
// position object has the parts "Icon" (item picture), "Enchant" ("+n" text), "Lock" and
// "Power" (badge with its number in "Power/Text"); its own picture is the grade-tinted frame.
// The character picture's first child is the worn weapon's picture.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace engine {
class GameObject;
}

namespace items {

class Equipment : public engine::ComponentOf<Equipment>, public core::Singleton<Equipment> {
public:
    static constexpr int kPositions = ItemType::kEquipmentSlots;

    /// JSON: "background" (path of the character picture under this object),
    /// "playerImage" (two sprite names: boy, girl), "equip" (eleven position paths).
    void Load(const engine::ContentReader& reader) override;
    /// Keeps each position's picture and its empty picture, then draws.
    void Awake() override;
    /// Draws every frame while the bag is shown.
    void Update() override;

    /// Redraws the view from the worn items.
    void Equip();
    /// Empties position `p` until the next redraw (a take-off in progress).
    void Clear(int p);

    engine::Link<> background{"Background"};                                    ///< the character picture
    std::array<std::string, 2> playerImage{"UI/Player/Boy", "UI/Player/Girl"};  ///< boy, girl
    std::array<engine::Link<>, kPositions> equip{};                             ///< the positions, in order
    std::array<std::string, kPositions> temp{};                                 ///< each position's empty picture
    std::array<Items, kPositions> Equip_List{};  ///< worn record per position; itemNum 0 empty
    bool firstSw = true;                         ///< true until the first draw

private:
    void EquipIcon(int p);
    engine::GameObject* Position(int p) const;
};

}  // namespace items
