/*
 * Works out a boss's gems and dice from the tables by its number. Reward fixes the amounts and
 * ShowRewards only prints them, so Reward has to run first.
 */
#include "world/raid/BossReward.h"

#include "core/Random.h"
#include "engine/content/ContentReader.h"

namespace world {
namespace {

bool IsBossNumber(int bossNum) { return bossNum >= 0 && bossNum < static_cast<int>(BossReward::kDice.size()); }

}  // namespace

std::string BossReward::GemRange(int bossNum) {
    if (!IsBossNumber(bossNum)) return "";
    const std::size_t i = static_cast<std::size_t>(bossNum);
    // Boss 9 gives 50 and 50 + 11 - 1 = 60, shown as "50~60"; a span of 1 gives a single number.
    const std::int32_t low = kGemBase[i], high = kGemBase[i] + kGemSpan[i] - 1;
    return low == high ? std::to_string(low) : std::to_string(low) + "~" + std::to_string(high);
}

void BossReward::Load(const engine::ContentReader& r) {
    r.GetLink("rewardText_1", rewardText_1);
    r.GetLink("rewardText_2", rewardText_2);
}

void BossReward::Reward(int bossNum) {
    if (!IsBossNumber(bossNum)) return;
    const std::size_t i = static_cast<std::size_t>(bossNum);
    // The upper bound is excluded, which keeps the draw within the range GemRange shows.
    reward_1 = kGemBase[i] + core::Random::RangeExclusive(0, kGemSpan[i]);
    reward_2 = kDice[i];
}

void BossReward::ShowRewards() {
    if (engine::ui::Text* t = rewardText_1.Get()) t->text = std::to_string(reward_1);
    if (engine::ui::Text* t = rewardText_2.Get()) t->text = std::to_string(reward_2);
}

}  // namespace world
