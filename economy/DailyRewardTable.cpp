/*
 * Holds the 28 rewards in one compile-time array and derives three texts from it: a picture name,
 * a short amount and a full description. All three go through Get, so they share its range check
 * and read the same entry for a day. Currency days are answered from the entry itself, while an
 * item day looks up its catalogue number through a temporary items::Items. No mutable state is
 * kept here, so calls can come in any order.
 */
#include "economy/DailyRewardTable.h"

#include "core/NumberFormat.h"
#include "core/PlayerLanguage.h"
#include "items/Items.h"

namespace economy {
namespace {

using Kind = DayReward::Kind;

constexpr DayReward Coin(std::int32_t n) { return {Kind::Coin, n, 0}; }
constexpr DayReward Cash(std::int32_t n) { return {Kind::Cash, n, 0}; }
constexpr DayReward Dice(std::int32_t n) { return {Kind::Dice, n, 0}; }
constexpr DayReward Item(std::int32_t n, std::int32_t itemNum) { return {Kind::Item, n, itemNum}; }

// Scrolls of the catalogue the board pays.
constexpr std::int32_t kGold = 100, kPower = 101, kMagic = 102, kEnchant90 = 110, kEnchant60 = 111, kEnchant30 = 112,
                       kSteel = 114;

// Four weeks of seven: coins, gems, dice, the three enchant scrolls and a rare scroll,
// each week a little more.
// clang-format off
constexpr std::array<DayReward, DailyRewardTable::kDays> kBoard = {{
    Coin(5'000), Cash(30), Dice(3), Item(3, kEnchant90), Item(3, kEnchant60), Item(3, kEnchant30), Item(3, kGold),
    Coin(7'500), Cash(45), Dice(5), Item(4, kEnchant90), Item(4, kEnchant60), Item(4, kEnchant30), Item(3, kPower),
    Coin(10'000), Cash(60), Dice(7), Item(5, kEnchant90), Item(5, kEnchant60), Item(5, kEnchant30), Item(3, kMagic),
    Coin(15'000), Cash(75), Dice(10), Item(6, kEnchant90), Item(6, kEnchant60), Item(6, kEnchant30), Item(3, kSteel),
}};
// clang-format on

}  // namespace

const DayReward& DailyRewardTable::Get(int day) {
    // The index is zero-based: day 7 opens the second week with Coin(7'500), while -1 and 28 both
    // fall back to entry 0. The range is tested before the cast, because -1 as std::size_t would
    // be a huge index.
    return kBoard[day >= 0 && day < kDays ? static_cast<std::size_t>(day) : 0];
}

std::string DailyRewardTable::Icon(int day) {
    const DayReward& r = Get(day);
    switch (r.kind) {
        case Kind::Coin: return "UI/Icon/Coin";
        case Kind::Cash: return "UI/Icon/Gem";
        case Kind::Dice: return "UI/Icon/Dice";
        // Goes on to the catalogue lookup below. With no default case, a Kind added later would
        // also end up there and have its itemNum read as an item.
        case Kind::Item: break;
    }
    items::Items item;
    item.Item(r.itemNum);
    return item.icon.empty() ? items::Items::kUnknownIcon : item.icon;
}

std::string DailyRewardTable::AmountText(int day) {
    const DayReward& r = Get(day);
    // Piece counts skip the digit grouping: 3 gives "x3", while 7500 coins give "7,500".
    if (r.kind == Kind::Item) return "x" + std::to_string(r.amount);
    return core::NumberFormat::Grouped(r.amount);
}

std::string DailyRewardTable::Describe(int day) {
    const bool korean = core::PlayerLanguage::IsKorean();
    const DayReward& r = Get(day);
    const std::string amount = core::NumberFormat::Grouped(r.amount);
    switch (r.kind) {
        case Kind::Coin: return korean ? "코인 " + amount : amount + " coins";
        case Kind::Cash: return korean ? "보석 " + amount : amount + " gems";
        case Kind::Dice: return korean ? "다이스 " + amount : amount + " dice";
        case Kind::Item: break;
    }
    items::Items item;
    item.Item(r.itemNum);
    return item.names + " x" + amount;
}

}  // namespace economy
