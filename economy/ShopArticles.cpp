/*
 * Holds the shop's constant price tables and turns a table and a number into a complete Article.
 * Find is the way in: it checks the number against Count, then fills in the goods, price and
 * currency, from a table row for scrolls, dice articles and potions, or by rule for coins, pets
 * and the body change. Name and KindNamed translate between a table and its name in content.
 */
#include "economy/ShopArticles.h"

#include <array>

#include "items/ItemType.h"

namespace economy {
namespace {

// One table row. Its position is the article number, so inserting or reordering rows gives
// existing cards another article. Rows with a count of 0 are the armour pieces of the dice table.
struct Stack {
    std::int32_t itemNum;
    std::int32_t count;
    std::int32_t price;
};

// Scrolls 0 to 7 cost coins, 8 to 17 gems; 18 is the body change.
// clang-format off
constexpr std::array<Stack, ShopArticles::kScrolls - 1> kScrollTable{{
    {110, 1, 10'000}, {110, 10, 90'000}, {111, 1, 13'000}, {111, 10, 117'000},
    {112, 1, 15'000}, {112, 10, 135'000}, {113, 1, 50'000}, {113, 10, 450'000},
    {100, 1, 30},     {100, 10, 270},     {101, 1, 45},     {101, 10, 405},
    {102, 1, 50},     {102, 10, 450},     {114, 1, 100},    {114, 10, 900},
    {115, 1, 15},     {115, 10, 135},
}};
// clang-format on
constexpr int kFirstGemScroll = 8;
constexpr std::int32_t kBodyChangePrice = 300;

// One piece each, for dice: scrolls, and the fifth and sixth tier of every armour piece.
// clang-format off
constexpr std::array<Stack, ShopArticles::kDice> kDiceTable{{
    {100, 1, 30},  {101, 1, 45},    {102, 1, 50},  {114, 1, 100},  {305, 0, 600},  {306, 0, 1'000},
    {405, 0, 600}, {406, 0, 1'000}, {505, 0, 600}, {506, 0, 1'000}, {605, 0, 600}, {606, 0, 1'000},
    {705, 0, 600}, {706, 0, 1'000}, {805, 0, 600}, {806, 0, 1'000}, {115, 1, 15},
}};
// clang-format on

// Coins per piece: the HP and MP potions of each size in pairs, then the return scroll.
// clang-format off
constexpr std::array<Stack, ShopArticles::kPotions> kPotionTable{{
    {200, 1, 50},    {201, 1, 50},    {202, 1, 150},    {203, 1, 150},    {204, 1, 400},
    {205, 1, 400},   {206, 1, 1'000}, {207, 1, 1'000},  {208, 1, 3'000},  {209, 1, 3'000},
    {210, 1, 10'000}, {211, 1, 10'000}, {103, 1, 500},
}};
// clang-format on

bool Within(int number, int count) { return number >= 0 && number < count; }

}  // namespace

// A value outside the enum counts 0 articles, which makes Find refuse every number for it.
int ShopArticles::Count(ArticleKind kind) {
    switch (kind) {
        case ArticleKind::Skin: return kSkins;
        case ArticleKind::Coin: return kCoins;
        case ArticleKind::Scroll: return kScrolls;
        case ArticleKind::Pet: return kPets;
        case ArticleKind::Dice: return kDice;
        case ArticleKind::Potion: return kPotions;
    }
    return 0;
}

std::optional<Article> ShopArticles::Find(ArticleKind kind, int number) {
    // Comes first because the tables below are indexed without another check. Number 17 in the
    // potion table, which ends at 12, leaves here empty.
    if (!Within(number, Count(kind))) return std::nullopt;
    Article a;
    a.kind = kind;
    a.number = number;
    const auto n = static_cast<std::size_t>(number);
    switch (kind) {
        case ArticleKind::Skin: a.currency = Currency::Gem; break;
        case ArticleKind::Coin:
            // Coins and price grow in step, so each coin article gives 500 coins a gem: article 0
            // is 50,000 for 100, article 5 is 175,000 for 350.
            a.coins = number * 25'000 + 50'000;
            a.price = number * 50 + 100;
            a.currency = Currency::Gem;
            break;
        case ArticleKind::Scroll:
            a.currency = number >= kFirstGemScroll ? Currency::Gem : Currency::Coin;
            // kScrollTable has rows 0 to 17 only, so the body change, number 18, must branch off
            // before a row is read. Its itemNum and count stay 0.
            if (number == kBodyChange) {
                a.bodyChange = true;
                a.price = kBodyChangePrice;
            } else {
                a.itemNum = kScrollTable[n].itemNum;
                a.count = kScrollTable[n].count;
                a.price = kScrollTable[n].price;
            }
            break;
        case ArticleKind::Pet:
            a.price = kPetPrice;
            a.currency = Currency::Gem;
            break;
        case ArticleKind::Dice:
            a.itemNum = kDiceTable[n].itemNum;
            a.count = kDiceTable[n].count;
            a.equipment = items::ItemType::IsEquipment(items::ItemType::Of(a.itemNum));
            a.price = kDiceTable[n].price;
            a.currency = Currency::Dice;
            break;
        case ArticleKind::Potion:
            a.itemNum = kPotionTable[n].itemNum;
            a.count = kPotionTable[n].count;
            a.price = kPotionTable[n].price;
            a.currency = Currency::Coin;
            break;
    }
    return a;
}

std::optional<ArticleKind> ShopArticles::KindNamed(std::string_view name) {
    // Compares with Name so that the spelling lives in one place. The match is exact: "scroll"
    // finds nothing. A new table has to join this list as well as the switches.
    for (ArticleKind kind : {ArticleKind::Skin, ArticleKind::Coin, ArticleKind::Scroll, ArticleKind::Pet,
                             ArticleKind::Dice, ArticleKind::Potion})
        if (name == Name(kind)) return kind;
    return std::nullopt;
}

const char* ShopArticles::Name(ArticleKind kind) {
    switch (kind) {
        case ArticleKind::Skin: return "Skin";
        case ArticleKind::Coin: return "Coin";
        case ArticleKind::Scroll: return "Scroll";
        case ArticleKind::Pet: return "Pet";
        case ArticleKind::Dice: return "Dice";
        case ArticleKind::Potion: return "Potion";
    }
    return "";
}

}  // namespace economy
