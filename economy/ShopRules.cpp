/*
 * Decides purchases without carrying them out: each rule weighs an article against the wallet and
 * answers with a ShopOutcome for the caller to apply. Buy picks the rule by the article's kind,
 * and a sale or a refusal with a notice starts from one of two small helpers, so a refusal never
 * carries a price or goods. No state is kept and neither argument is changed, so the same inputs
 * give the same answer. Typed text becomes an amount in ReadAmount, and the three-argument Buy
 * takes that amount to the potion rule.
 */
#include "economy/ShopRules.h"

#include "items/ItemType.h"

namespace economy {
namespace {

using items::ItemType;
constexpr int kUseTab = ItemType::kUseTab;

std::int64_t Held(const ShopWallet& wallet, Currency currency) {
    switch (currency) {
        case Currency::Coin: return wallet.coin;
        case Currency::Gem: return wallet.cash;
        case Currency::Dice: return wallet.dice;
    }
    // Reached only by a value outside the enumerators; holding 0 makes any positive price
    // unaffordable.
    return 0;
}

const char* NotEnough(Currency currency) {
    switch (currency) {
        case Currency::Coin: return "notEnoughCoin";
        case Currency::Gem: return "notEnoughGem";
        case Currency::Dice: return "notEnoughDice";
    }
    return "";
}

// The other fields keep their defaults: bought is false, and price, coins and count are 0.
ShopOutcome Refused(std::string notice) {
    ShopOutcome out;
    out.notice = std::move(notice);
    return out;
}

// A bought article: its price taken, its goods given, "buySuccess".
ShopOutcome Bought(const Article& article, std::int64_t price) {
    ShopOutcome out;
    out.bought = true;
    out.notice = "buySuccess";
    out.currency = article.currency;
    out.price = price;
    return out;
}

}  // namespace

ShopOutcome ShopRules::Buy(const Article& article, const ShopWallet& wallet) {
    switch (article.kind) {
        case ArticleKind::Coin: return Coin(article, wallet);
        case ArticleKind::Scroll: return Scroll(article, wallet);
        case ArticleKind::Pet: return Pet(article, wallet);
        case ArticleKind::Dice: return Dice(article, wallet);
        case ArticleKind::Potion: return Potion(article, wallet, {});
        case ArticleKind::Skin: return Skin();
    }
    // A kind outside the enumerators ends like a skin, with nothing sold and nothing shown.
    return Skin();
}

ShopOutcome ShopRules::Buy(const Article& article, const ShopWallet& wallet, const items::AmountField::Amount& amount) {
    // Only potions use the amount; for the other kinds it is ignored, even when it is unreadable.
    if (article.kind == ArticleKind::Potion) return Potion(article, wallet, amount);
    return Buy(article, wallet);
}

ShopOutcome ShopRules::Coin(const Article& article, const ShopWallet& wallet) {
    const bool affordable = wallet.cash >= article.price;
    // The sum is widened before adding so it cannot wrap, and it must stay strictly below coinMax:
    // with 99,999,000 coins, an article of 998 passes, while one of 999 reaches 99,999,999 and is
    // refused.
    if (affordable && static_cast<std::int64_t>(wallet.coin) + article.coins < wallet.coinMax) {
        ShopOutcome out = Bought(article, article.price);
        out.coins = article.coins;
        return out;
    }
    // The gems are named first, so a buyer short of gems whose coins are also near the ceiling
    // reads "notEnoughGem".
    return Refused(affordable ? "coinFull" : "notEnoughGem");
}

ShopOutcome ShopRules::Scroll(const Article& article, const ShopWallet& wallet) {
    const bool affordable = Held(wallet, article.currency) >= article.price;
    // The body change weighs nothing, so the bag's room has no say in it.
    const bool room = article.bodyChange || wallet.room[kUseTab] >= article.count;
    if (affordable && room) {
        ShopOutcome out = Bought(article, article.price);
        out.bodyChange = article.bodyChange;
        out.itemNum = article.itemNum;
        out.count = article.count;
        return out;
    }
    // Here the room is named before the currency, the reverse of Coin: 5 pieces with room for 4
    // answer "full" even when the price is out of reach too.
    return Refused(!room ? "full" : NotEnough(article.currency));
}

ShopOutcome ShopRules::Pet(const Article& article, const ShopWallet& wallet) {
    const auto index = static_cast<std::size_t>(article.number);
    // A second copy of a pet adds nothing: its gems would be lost.
    if (index < wallet.pet.size() && wallet.pet[index] == 1) return Refused("owned");
    // Tested after ownership, so an owned pet reads "owned" even when the gems would not suffice.
    if (wallet.cash < article.price) return Refused("notEnoughGem");
    ShopOutcome out = Bought(article, article.price);
    out.pet = article.number;
    return out;
}

int ShopRules::DiceRoomTab(std::int32_t itemNum) {
    const int tab = ItemType::BagTab(ItemType::Of(itemNum));
    // A negative tab would be no valid index into the wallet's room, so it falls back to the use
    // tab.
    return tab < 0 ? kUseTab : tab;
}

ShopOutcome ShopRules::Dice(const Article& article, const ShopWallet& wallet) {
    const int tab = DiceRoomTab(article.itemNum);
    // The room named is the room the piece needs: a full weapon tab answers "full" even
    // while the use tab has weight to spare.
    const bool room = wallet.room[static_cast<std::size_t>(tab)] > 0;
    const bool affordable = wallet.dice >= article.price;
    if (affordable && room) {
        ShopOutcome out = Bought(article, article.price);
        // Equipment is given through its own field and leaves itemNum and count at 0; anything
        // else is a stack of one piece.
        if (article.equipment) {
            out.equipment = article.itemNum;
        } else {
            out.itemNum = article.itemNum;
            out.count = 1;
        }
        return out;
    }
    return Refused(!room ? "full" : "notEnoughDice");
}

ShopOutcome ShopRules::Potion(const Article& article, const ShopWallet& wallet, const items::AmountField::Amount& amount) {
    // Must come before the value is used: without a number there is nothing to price, and keepOpen
    // lets the buyer go on typing.
    if (!amount.IsNumber()) {
        ShopOutcome out;
        out.keepOpen = true;
        return out;
    }
    const std::int64_t a = amount.value;
    const std::int64_t total = items::AmountField::Total(article.price, a);
    const std::int64_t weight = wallet.room[kUseTab];
    if (a > 0 && wallet.coin >= total && weight >= a) {
        ShopOutcome out = Bought(article, total);
        out.itemNum = article.itemNum;
        // The weight bounds the amount, and the weight fits the stored 32-bit fields.
        out.count = static_cast<std::int32_t>(a);
        return out;
    }
    // Weight is named before coins: 12 potions with room for 10 answer "full" however few coins
    // are held.
    if (weight < a) return Refused("full");
    if (wallet.coin < total) return Refused("notEnoughCoin");
    // An amount of 0 that passed both checks above ends here: no sale, no notice, and keepOpen
    // stays false.
    return Refused("");
}

ShopOutcome ShopRules::Skin() { return {}; }

items::AmountField::Amount ShopRules::ReadAmount(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Checked before Parse, so Parse sees nothing but digits or an empty text. " 12 " is read as
    // 12, while "1 2" and "-5" are not numbers, since only the outer spaces were removed.
    for (char c : text)
        if (c < '0' || c > '9') return {items::AmountField::Kind::NotNumber, 0};
    return items::AmountField::Parse(text);
}

}  // namespace economy
