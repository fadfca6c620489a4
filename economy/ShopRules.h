#pragma once
// The rules of a purchase, apart from carrying it out: from the buyer's currencies, the
// free room of the bag and the pets owned, whether an article is bought, what it takes and
// gives, and which one notice (if any) a refusal shows, in the order the shop checks them.
// The shop applies a bought outcome as one atomic change of the save.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "economy/ShopArticles.h"
#include "items/AmountField.h"

namespace economy {

/// What the buyer holds when a purchase is decided.
struct ShopWallet {
    std::int32_t coin = 0;
    std::int32_t cash = 0;  ///< gems
    std::int32_t dice = 0;
    std::int64_t coinMax = 99'999'999;   ///< the coins stay below it
    std::array<std::int32_t, 4> room{};  ///< free room of bag tabs 0 to 3 (may be 0 or negative)
    std::array<std::int32_t, 3> pet{};   ///< 1 for each pet owned
};

/// What a purchase comes to. A refused one takes and gives nothing.
struct ShopOutcome {
    bool bought = false;
    std::string notice;     ///< notice key; empty when nothing is shown
    bool keepOpen = false;  ///< the confirmation stays open (an empty or unreadable amount)

    Currency currency = Currency::Coin;
    std::int64_t price = 0;    ///< taken from `currency`
    std::int32_t coins = 0;    ///< coins given
    std::int32_t itemNum = 0;  ///< a stack given: `count` pieces added to item `itemNum`
    std::int32_t count = 0;
    std::int32_t equipment = 0;  ///< one new piece of this equipment number (0 for none)
    bool bodyChange = false;     ///< the character switches between the boy and the girl
    int pet = -1;                ///< the pet index (0 to 2) bought, or -1
};

class ShopRules {
public:
    /// The purchase of one article of any table except potions: coins for gems, scrolls
    /// and the body change, pets, dice articles and skins.
    static ShopOutcome Buy(const Article& article, const ShopWallet& wallet);
    /// A potion article for the amount typed (see Potion).
    static ShopOutcome Buy(const Article& article, const ShopWallet& wallet, const items::AmountField::Amount& amount);

    /// Coins for gems: bought while the gems suffice and the coins stay below the ceiling;
    /// else "notEnoughGem" when the gems fall short, else "coinFull".
    static ShopOutcome Coin(const Article& article, const ShopWallet& wallet);
    /// Scrolls (coins 0 to 7, gems 8 to 17) need the price and the pieces' weight free on
    /// the use tab: else "full" without the weight, else "notEnoughCoin" / "notEnoughGem".
    /// The body change (18) takes no room, only the gems.
    static ShopOutcome Scroll(const Article& article, const ShopWallet& wallet);
    /// A pet for 500 gems, else "notEnoughGem"; a pet already owned is refused with "owned"
    /// and nothing is taken.
    static ShopOutcome Pet(const Article& article, const ShopWallet& wallet);
    /// One piece for dice, with room on the piece's tab (free weight for scrolls, a free
    /// slot of the weapon or armour tab for equipment): else "full" without that room, else
    /// "notEnoughDice".
    static ShopOutcome Dice(const Article& article, const ShopWallet& wallet);
    /// `amount` potions (or return scrolls) at the piece price: bought when it is above 0,
    /// the coins cover the total and the use tab has that much weight free; else "full"
    /// without the weight, else "notEnoughCoin", else (0) nothing. An empty or unreadable
    /// amount buys nothing, shows nothing and keeps the confirmation open. The total is
    /// computed in 64 bits, so no amount can wrap to a small price.
    static ShopOutcome Potion(const Article& article, const ShopWallet& wallet, const items::AmountField::Amount& amount);
    /// A skin is not for sale yet: nothing is taken or given, nothing is shown.
    static ShopOutcome Skin();

    /// The bag tab whose free room a dice article needs: 3 for scrolls, 0 for weapons, 1
    /// for the armour pieces.
    static int DiceRoomTab(std::int32_t itemNum);
    /// Reads a typed amount: digits only (surrounding spaces aside). A sign or any other
    /// character makes it unreadable; too many digits saturate, so they stay "too many".
    static items::AmountField::Amount ReadAmount(std::string_view text);
};

}  // namespace economy
