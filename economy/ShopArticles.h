#pragma once
// What the shop sells: its six tables of articles, each article a number within its table
// with what it gives and what it costs. Coins are sold for gems; scrolls for coins or
// gems, with the body change as the last scroll article; pets for gems; scrolls and
// equipment for dice; potions and the return scroll for coins, by the piece. Skins are
// shown but not sold yet: they give nothing and cost nothing.
#include <cstdint>
#include <optional>
#include <string_view>

namespace economy {

/// The currency an article is paid in.
enum class Currency { Coin, Gem, Dice };

/// The table an article belongs to; also the confirmation it opens.
enum class ArticleKind { Skin, Coin, Scroll, Pet, Dice, Potion };

/// One article of a table.
struct Article {
    ArticleKind kind = ArticleKind::Skin;
    int number = 0;            ///< article number within its table
    std::int32_t itemNum = 0;  ///< catalogue number given; 0 for coins, the body change, pets and skins
    std::int32_t count = 0;    ///< pieces given (0 for equipment, which comes one piece at a time)
    std::int32_t coins = 0;    ///< coins given (coin articles)
    std::int32_t price = 0;    ///< in `currency`; per piece for potions
    Currency currency = Currency::Coin;
    bool bodyChange = false;  ///< switches the character between the boy and the girl
    bool equipment = false;   ///< one new piece of equipment with a drawn enchant stat
    bool operator==(const Article&) const = default;
};

class ShopArticles {
public:
    static constexpr int kSkins = 3;
    static constexpr int kCoins = 6;
    static constexpr int kScrolls = 19;
    static constexpr int kPets = 3;
    static constexpr int kDice = 17;
    static constexpr int kPotions = 13;
    /// The scroll article that changes the body.
    static constexpr int kBodyChange = 18;
    /// Gems asked for a pet.
    static constexpr std::int32_t kPetPrice = 500;

    /// Article `number` of table `kind`; empty for a number outside the table.
    static std::optional<Article> Find(ArticleKind kind, int number);
    /// Articles in table `kind`.
    static int Count(ArticleKind kind);

    /// The table of a name as content writes it ("Skin", "Coin", "Scroll", "Pet", "Dice",
    /// "Potion"); empty for another name.
    static std::optional<ArticleKind> KindNamed(std::string_view name);
    /// The name of a table, as content writes it.
    static const char* Name(ArticleKind kind);
};

}  // namespace economy
