#pragma once
// The 28 days of the daily reward board: coins, gems, dice or a stack of scrolls for each
// day, claimed one a calendar day in order. The board's pictures are drawn from here too
// (each day's icon and amount), so what a day shows is always what it pays.
#include <array>
#include <cstdint>
#include <string>

namespace economy {

/// What one day of the board pays.
struct DayReward {
    enum class Kind { Coin, Cash, Dice, Item };
    Kind kind = Kind::Coin;
    std::int32_t amount = 0;   ///< coins, gems, dice, or pieces of the item
    std::int32_t itemNum = 0;  ///< catalogue number for an item, else 0
};

class DailyRewardTable {
public:
    static constexpr int kDays = 28;

    /// Day `day` (0 to 27); day 0's reward for any other number.
    static const DayReward& Get(int day);
    /// Asset name of the day's picture: the currency icon or the item's catalogue icon.
    static std::string Icon(int day);
    /// The amount as the board shows it: "5,000" for currencies, "x3" for items.
    static std::string AmountText(int day);
    /// The day's reward in words in the player's language ("5,000 coins", "Enchant Scroll
    /// 90% x3").
    static std::string Describe(int day);
};

}  // namespace economy
