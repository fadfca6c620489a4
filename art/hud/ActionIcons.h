#pragma once
// Icons of the action side of the game screen and of the status bar, 64x64, drawn in
// code: sword (attack), jump, the two teleports, the page switch, the two potions, the
// three currencies, attack and armour, and the four weekday buffs.
#include <optional>
#include <string_view>

#include "engine/assets/Image.h"

namespace art {

class ActionIcons {
public:
    /// The icon named `name` ("Sword", "Jump", "TeleportUp", "TeleportDown", "Change",
    /// "HpPotion", "MpPotion", "Coin", "Gem", "Dice", "Attack", "Armor", "BuffEnchant",
    /// "BuffGold", "BuffExp", "BuffDrop"); nullopt for others.
    /// `detail`: picture pixels per unit of the 64x64 drawing (engine::Paint::Detailed).
    static std::optional<engine::Image> Draw(std::string_view name, float detail = 1.0f);
};

}  // namespace art
