#pragma once
// The gems and dice a boss fight pays: fixed when the boss appears (a base number of gems
// plus a random share, and a set number of dice per boss), paid by the boss's death unless
// the fight was paid for, and shown on the boss-clear panel.
#include <array>
#include <cstdint>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Text.h"

namespace world {

class BossReward : public engine::ComponentOf<BossReward>, public core::Singleton<BossReward> {
public:
    /// Per boss 0..9: the least gems, how many values the gems range over, and the dice.
    static constexpr std::array<std::int32_t, 10> kGemBase{5, 5, 7, 10, 14, 19, 25, 32, 40, 50};
    static constexpr std::array<std::int32_t, 10> kGemSpan{1, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    static constexpr std::array<std::int32_t, 10> kDice{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

    /// "5" or "5~7": the gems boss `bossNum` may pay (empty for another number).
    static std::string GemRange(int bossNum);

    /// JSON links: "rewardText_1", "rewardText_2" (the boss-clear panel's gem and dice
    /// amounts).
    void Load(const engine::ContentReader& reader) override;

    /// Fixes the fight's reward for boss `bossNum`: gems base + a whole number in
    /// [0, span - 1], dice as the table says. A number outside 0..9 changes nothing.
    void Reward(int bossNum);
    /// Writes the two amounts into the boss-clear panel's texts.
    void ShowRewards();

    engine::Link<engine::ui::Text> rewardText_1;
    engine::Link<engine::ui::Text> rewardText_2;
    /// Gems and dice of the current fight.
    std::int32_t reward_1 = 0;
    std::int32_t reward_2 = 0;
};

}  // namespace world
