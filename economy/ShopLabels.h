#pragma once
// How an article reads on its card and in its confirmation: its name, its amount line, its
// picture, and its price in the colour and with the icon of its currency. Items take their
// names and pictures from the catalogue; coins, the body change, pets and skins from the
// words and pictures below or the card's content.
#include <cstdint>
#include <string>

#include "economy/ShopArticles.h"
#include "engine/Math.h"

namespace economy {

class ShopLabels {
public:
    /// Colour of prices in each currency: coin gold, gem blue, dice red.
    static constexpr engine::Color kCoinColor = engine::Color::Bytes(0xf2, 0xc1, 0x4e);
    static constexpr engine::Color kGemColor = engine::Color::Bytes(0x58, 0xc8, 0xf0);
    static constexpr engine::Color kDiceColor = engine::Color::Bytes(0xff, 0x8f, 0x8f);
    /// Colour of a line that cannot be paid or placed.
    static constexpr engine::Color kShortColor = engine::Color::Bytes(0xff, 0x5a, 0x5a);
    /// Colour of muted lines (amounts, "not for sale yet").
    static constexpr engine::Color kMutedColor = engine::Color::Bytes(0xa9, 0xb4, 0xc8);

    static engine::Color CurrencyColor(Currency currency);
    /// Picture of a currency ("UI/Icon/Coin", "UI/Icon/Gem", "UI/Icon/Dice").
    static const char* CurrencyIcon(Currency currency);

    /// The article's name in the player's language (catalogue names for items).
    static std::string Name(const Article& article);
    /// The amount line: pieces of a stack, the enchant stat range of equipment, the rate
    /// of coins, "any amount" for potions, "not for sale yet" for skins, the change of look
    /// from `playerImage` (0 boy, 1 girl); "" for pets.
    static std::string Detail(const Article& article, std::int32_t playerImage);
    /// The article's picture: the item's icon, a coin pile, the other look for the body
    /// change (`playerImage` 0 boy, 1 girl); "" where the card's content names it.
    static std::string Picture(const Article& article, std::int32_t playerImage);
    /// The price with thousands separators ("1,000"); "—" for a skin.
    static std::string Price(const Article& article);
    /// "×10" for a stack of more than one piece, else "".
    static std::string CountBadge(const Article& article);
};

}  // namespace economy
