#pragma once
// Icons of the menu bar (bag, skills, quests, achievements, daily rewards, shop, ranking,
// options, cloud save, help) and of the panels' close control, 64x64, drawn in code.
#include <optional>
#include <string_view>

#include "engine/assets/Image.h"

namespace art {

class MenuIcons {
public:
    /// The icon named `name` ("Bag", "Skills", "Quests", "Achievements", "DailyReward",
    /// "Shop", "Ranking", "Options", "CloudSave", "Help", "Close"); nullopt for others.
    /// `detail`: picture pixels per unit of the 64x64 drawing (engine::Paint::Detailed).
    static std::optional<engine::Image> Draw(std::string_view name, float detail = 1.0f);
};

}  // namespace art
