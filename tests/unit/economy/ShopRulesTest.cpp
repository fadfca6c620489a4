// The shop's tables and the rules of a purchase: what each article takes and gives, and
// which one notice a refusal shows, in the order the shop checks them.
#include <gtest/gtest.h>

#include <string>

#include "economy/ShopArticles.h"
#include "economy/ShopRules.h"

namespace {

using economy::Article;
using economy::ArticleKind;
using economy::Currency;
using economy::ShopArticles;
using economy::ShopOutcome;
using economy::ShopRules;
using economy::ShopWallet;

// A missing article fails the test here but does not stop it. The caller then gets a default
// Article instead of reading an empty optional, so the remaining checks still run.
Article Find(ArticleKind kind, int n) {
    const auto article = ShopArticles::Find(kind, n);
    EXPECT_TRUE(article.has_value()) << ShopArticles::Name(kind) << n;
    return article.value_or(Article{});
}

// Plenty of everything, a new character's room.
ShopWallet Rich() {
    ShopWallet w;
    w.coin = 10'000'000;
    w.cash = 100'000;
    w.dice = 100'000;
    // Free room by index: weapon slots first, armour slots second, and the weight left for stacks
    // last. The cases below read these positions, so their order matters.
    w.room = {20, 20, 20, 300};
    return w;
}

// Turns typed text into the amount that potion purchases take as a third argument; articles of the
// other kinds are bought without one.
items::AmountField::Amount Typed(const char* text) { return ShopRules::ReadAmount(text); }

TEST(ShopArticles, TablesKeepTheirPricesAndGoods) {
    struct Row {
        ArticleKind kind;
        int n;
        std::int32_t itemNum, count, coins, price;
        Currency currency;
    };
    // Stacks name an item and a count, coin articles fill only the coins, and dice equipment has
    // an item number with a count of 0. Coin 5, for instance, gives 5 x 25,000 + 50,000 = 175,000
    // coins for 350 gems.
    const Row rows[] = {
        {ArticleKind::Coin, 0, 0, 0, 50'000, 100, Currency::Gem},
        {ArticleKind::Coin, 5, 0, 0, 175'000, 350, Currency::Gem},
        {ArticleKind::Scroll, 0, 110, 1, 0, 10'000, Currency::Coin},
        {ArticleKind::Scroll, 7, 113, 10, 0, 450'000, Currency::Coin},
        {ArticleKind::Scroll, 8, 100, 1, 0, 30, Currency::Gem},
        {ArticleKind::Scroll, 17, 115, 10, 0, 135, Currency::Gem},
        {ArticleKind::Scroll, 18, 0, 0, 0, 300, Currency::Gem},
        {ArticleKind::Pet, 2, 0, 0, 0, 500, Currency::Gem},
        {ArticleKind::Dice, 3, 114, 1, 0, 100, Currency::Dice},
        {ArticleKind::Dice, 4, 305, 0, 0, 600, Currency::Dice},
        {ArticleKind::Dice, 15, 806, 0, 0, 1'000, Currency::Dice},
        {ArticleKind::Dice, 16, 115, 1, 0, 15, Currency::Dice},
        {ArticleKind::Potion, 8, 208, 1, 0, 3'000, Currency::Coin},
        {ArticleKind::Potion, 12, 103, 1, 0, 500, Currency::Coin},
    };
    for (const Row& r : rows) {
        const Article a = Find(r.kind, r.n);
        EXPECT_EQ(a.itemNum, r.itemNum) << ShopArticles::Name(r.kind) << r.n;
        EXPECT_EQ(a.count, r.count) << ShopArticles::Name(r.kind) << r.n;
        EXPECT_EQ(a.coins, r.coins) << ShopArticles::Name(r.kind) << r.n;
        EXPECT_EQ(a.price, r.price) << ShopArticles::Name(r.kind) << r.n;
        EXPECT_EQ(a.currency, r.currency) << ShopArticles::Name(r.kind) << r.n;
    }
    // The body change has no item, count or coins in its row, so this flag is what tells a
    // purchase to do something.
    EXPECT_TRUE(Find(ArticleKind::Scroll, 18).bodyChange);
    EXPECT_TRUE(Find(ArticleKind::Dice, 9).equipment);
    EXPECT_FALSE(Find(ArticleKind::Dice, 0).equipment);
}

TEST(ShopArticles, EveryRowKeepsTheRulesOfItsTable) {
    for (ArticleKind kind : {ArticleKind::Skin, ArticleKind::Coin, ArticleKind::Scroll, ArticleKind::Pet,
                             ArticleKind::Dice, ArticleKind::Potion}) {
        // Numbers run from 0 to Count - 1. Both neighbours of that range must give an empty
        // result, not a clamped article.
        EXPECT_FALSE(ShopArticles::Find(kind, -1));
        EXPECT_FALSE(ShopArticles::Find(kind, ShopArticles::Count(kind)));
        // Name and KindNamed must undo each other for each kind.
        EXPECT_EQ(ShopArticles::KindNamed(ShopArticles::Name(kind)), kind);
        for (int n = 0; n < ShopArticles::Count(kind); ++n) {
            const Article a = Find(kind, n);
            EXPECT_EQ(a.number, n);
            if (kind == ArticleKind::Coin) {
                EXPECT_EQ(a.coins, n * 25'000 + 50'000);
                EXPECT_EQ(a.price, n * 50 + 100);
            }
            // A pack of ten costs nine singles.
            if (kind == ArticleKind::Scroll && n < ShopArticles::kBodyChange && n % 2 == 1) {
                const Article single = Find(kind, n - 1);
                EXPECT_EQ(a.itemNum, single.itemNum);
                EXPECT_EQ(a.price, single.price * 9) << n;
            }
            // Dice equipment is the weapon and armour types, stacks the scrolls.
            if (kind == ArticleKind::Dice) {
                // Compared as two truth values, so it fails both for equipment without the flag
                // and for a stack that carries it.
                EXPECT_EQ(a.equipment, a.itemNum >= 300) << n;
            }
            if (kind == ArticleKind::Potion) {
                EXPECT_EQ(a.count, 1);
            }
            if (kind == ArticleKind::Skin) {
                EXPECT_EQ(a.price, 0);
            }
        }
    }
    // A near miss gives no kind at all; names are not matched by their beginning.
    EXPECT_EQ(ShopArticles::KindNamed("Coins"), std::nullopt);
}

TEST(ShopRules, TenPlusScrollsNeedTenFreeWeight) {
    const Article plus = Find(ArticleKind::Scroll, 17);
    // Gems and weight are both set to exactly what the pack needs, so this purchase passes with
    // nothing to spare and each later step can take one unit away.
    ShopWallet w = Rich();
    w.cash = 135;
    w.room[3] = 10;
    const ShopOutcome bought = ShopRules::Buy(plus, w);
    EXPECT_TRUE(bought.bought);
    EXPECT_EQ(bought.notice, "buySuccess");
    EXPECT_EQ(bought.currency, Currency::Gem);
    EXPECT_EQ(bought.price, 135);
    EXPECT_EQ(bought.itemNum, 115);
    EXPECT_EQ(bought.count, 10);
    w.room[3] = 9;
    const ShopOutcome full = ShopRules::Buy(plus, w);
    EXPECT_FALSE(full.bought);
    EXPECT_EQ(full.notice, "full");
    // A refusal carries a price of 0, so charging the outcome's price would take nothing.
    EXPECT_EQ(full.price, 0);
    // Short of gems and of room: the room is named first.
    w.cash = 134;
    EXPECT_EQ(ShopRules::Buy(plus, w).notice, "full");
    w.room[3] = 10;
    EXPECT_EQ(ShopRules::Buy(plus, w).notice, "notEnoughGem");
    // Scroll 1 is the pack of ten at 9 x 10,000 = 90,000 coins. The wallet is one coin short while
    // 50 weight is ample, so only the coins can refuse it.
    EXPECT_EQ(ShopRules::Buy(Find(ArticleKind::Scroll, 1), ShopWallet{.coin = 89'999, .room = {0, 0, 0, 50}}).notice,
              "notEnoughCoin");
}

TEST(ShopRules, CoinArticlesStopBelowTheCeilingAndNameMissingGemsFirst) {
    ShopWallet w = Rich();
    // Even the smallest article would bring this to 99,950,000 + 50,000 = 100,000,000, so all of
    // them must be refused although the gems suffice.
    w.coin = 99'950'000;
    for (int n = 0; n < ShopArticles::kCoins; ++n) {
        EXPECT_EQ(ShopRules::Buy(Find(ArticleKind::Coin, n), w).notice, "coinFull") << n;
    }
    // Now both refusals apply, one gem short and too many coins, which shows that the gems are
    // checked before the ceiling.
    w.cash = 99;
    EXPECT_EQ(ShopRules::Buy(Find(ArticleKind::Coin, 0), w).notice, "notEnoughGem");
    // Just below the ceiling after the purchase is still a purchase.
    w.cash = 100;
    // That is 99,949,998 coins, and the purchase ends at 99,999,998.
    w.coin = 99'999'999 - 50'001;
    const ShopOutcome bought = ShopRules::Buy(Find(ArticleKind::Coin, 0), w);
    EXPECT_TRUE(bought.bought);
    EXPECT_EQ(bought.coins, 50'000);
    EXPECT_EQ(bought.price, 100);
}

TEST(ShopRules, DiceArticlesNeedRoomOnTheirOwnTab) {
    struct Case {
        int n;
        std::array<std::int32_t, 4> room;
        std::int32_t dice;
        const char* notice;
    };
    const Case cases[] = {
        {4, {1, 0, 0, 0}, 600, "buySuccess"},  // a weapon needs a weapon slot only
        {4, {0, 20, 20, 300}, 600, "full"},    // a full weapon tab, whatever else is free
        {4, {0, 20, 20, 300}, 0, "full"},      // the room is named before the dice
        {4, {1, 0, 0, 0}, 599, "notEnoughDice"},
        {7, {0, 1, 0, 0}, 1'000, "buySuccess"},  // armour pieces need an armour slot
        {15, {20, 0, 20, 300}, 1'000, "full"},
        {0, {0, 0, 0, 1}, 30, "buySuccess"},  // scrolls weigh one
        {16, {20, 20, 20, 0}, 15, "full"},
    };
    for (const Case& c : cases) {
        // Starts from a default wallet, not Rich(), so each row sets only the dice and the room it
        // is about.
        ShopWallet w;
        w.dice = c.dice;
        w.room = c.room;
        const ShopOutcome out = ShopRules::Buy(Find(ArticleKind::Dice, c.n), w);
        EXPECT_EQ(out.notice, c.notice) << "dice article " << c.n;
        // The flag and the notice must tell the same story, since a caller may act on one and show
        // the other.
        EXPECT_EQ(out.bought, std::string(c.notice) == "buySuccess") << c.n;
    }
    // In an outcome, equipment holds the item number of the piece to create, unlike the yes-or-no
    // flag of the same name in Article. A stack leaves it at 0 and uses itemNum and count instead.
    const ShopOutcome weapon = ShopRules::Buy(Find(ArticleKind::Dice, 5), Rich());
    EXPECT_EQ(weapon.equipment, 306);
    EXPECT_EQ(weapon.count, 0);
    EXPECT_EQ(weapon.price, 1'000);
    const ShopOutcome scroll = ShopRules::Buy(Find(ArticleKind::Dice, 2), Rich());
    EXPECT_EQ(scroll.equipment, 0);
    EXPECT_EQ(scroll.itemNum, 102);
    EXPECT_EQ(scroll.count, 1);
}

TEST(ShopRules, PotionAmounts) {
    const Article mega = Find(ArticleKind::Potion, 8);  // 208, 3,000 coins a piece
    ShopWallet w = Rich();
    // Coins and weight both allow exactly five: 5 x 3,000 = 15,000. Six breaks both limits, so its
    // notice shows which is checked first.
    w.coin = 15'000;
    w.room[3] = 5;
    struct Case {
        const char* typed;
        bool bought;
        const char* notice;
        bool keepOpen;
        std::int64_t price;
    };
    const Case cases[] = {
        {"5", true, "buySuccess", false, 15'000},
        {" 5 ", true, "buySuccess", false, 15'000},
        {"6", false, "full", false, 0},  // weight before coins
        {"000000000000000000000000000005", true, "buySuccess", false, 15'000},
        {"123456789012345678901234567890", false, "full", false, 0},  // saturates, never wraps
        {"0", false, "", false, 0},                                   // nothing, but the panel closes
        {"", false, "", true, 0},                                     // empty: open, silent
        {"5a", false, "", true, 0},
        {"-5", false, "", true, 0},  // digits only
        {"+5", false, "", true, 0},
        {"1.5", false, "", true, 0},
    };
    for (const Case& c : cases) {
        // The wallet is not reduced by a purchase, so each accepted row can spend the same 15,000
        // coins again.
        const ShopOutcome out = ShopRules::Buy(mega, w, Typed(c.typed));
        EXPECT_EQ(out.bought, c.bought) << '"' << c.typed << '"';
        EXPECT_EQ(out.notice, c.notice) << '"' << c.typed << '"';
        EXPECT_EQ(out.keepOpen, c.keepOpen) << '"' << c.typed << '"';
        EXPECT_EQ(out.price, c.price) << '"' << c.typed << '"';
    }
    // With weight to spare, the coins are the only limit left: 6 x 3,000 = 18,000 against 15,000.
    w.room[3] = 300;
    EXPECT_EQ(ShopRules::Buy(mega, w, Typed("6")).notice, "notEnoughCoin");
    // A total past 32 bits (429,497 x 10,000 would wrap to 2,704) is compared whole.
    w.coin = 99'999'999;
    // The room must exceed the amount typed, or the weight would refuse it before the total is
    // compared.
    w.room[3] = 1'000'000;
    EXPECT_EQ(ShopRules::Buy(Find(ArticleKind::Potion, 10), w, Typed("429497")).notice, "notEnoughCoin");
    const ShopOutcome five = ShopRules::Buy(mega, Rich(), Typed("5"));
    EXPECT_EQ(five.itemNum, 208);
    // The count is the amount typed, not the 1 in the article's row.
    EXPECT_EQ(five.count, 5);
}

TEST(ShopRules, PetsBodyChangeAndSkins) {
    ShopWallet w = Rich();
    w.cash = 500;
    const ShopOutcome pet = ShopRules::Buy(Find(ArticleKind::Pet, 1), w);
    EXPECT_TRUE(pet.bought);
    EXPECT_EQ(pet.pet, 1);
    EXPECT_EQ(pet.price, 500);
    w.cash = 499;
    EXPECT_EQ(ShopRules::Buy(Find(ArticleKind::Pet, 1), w).notice, "notEnoughGem");
    // A pet owned is not sold again, whatever the gems.
    w.cash = 100'000;
    // Ownership is indexed by the article's number, so owning pet 1 leaves pet 2 for sale.
    w.pet = {0, 1, 0};
    const ShopOutcome again = ShopRules::Buy(Find(ArticleKind::Pet, 1), w);
    EXPECT_FALSE(again.bought);
    EXPECT_EQ(again.notice, "owned");
    EXPECT_TRUE(ShopRules::Buy(Find(ArticleKind::Pet, 2), w).bought);

    const Article body = Find(ArticleKind::Scroll, ShopArticles::kBodyChange);
    w.cash = 300;
    w.room = {0, 0, 0, -4};  // the body change takes no room
    const ShopOutcome change = ShopRules::Buy(body, w);
    EXPECT_TRUE(change.bought);
    EXPECT_TRUE(change.bodyChange);
    EXPECT_EQ(change.price, 300);
    EXPECT_EQ(change.count, 0);
    w.cash = 299;
    EXPECT_EQ(ShopRules::Buy(body, w).notice, "notEnoughGem");

    // A skin is refused silently even for a rich wallet, and the confirmation closes. An
    // unreadable potion amount is just as silent but keeps its question open.
    const ShopOutcome skin = ShopRules::Buy(Find(ArticleKind::Skin, 0), Rich());
    EXPECT_FALSE(skin.bought);
    EXPECT_EQ(skin.notice, "");
    EXPECT_FALSE(skin.keepOpen);
}

}  // namespace
