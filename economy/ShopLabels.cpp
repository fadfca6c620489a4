/*
 * Turns an Article into the texts, colours and picture paths that cards and confirmations show.
 * The functions keep no state of their own: the wording follows the player's language at the
 * moment of the call, so a text already drawn changes only when it is asked for again. Items are
 * looked up in the catalogue by itemNum, while pets and skins come back without a name or picture
 * because the card's content supplies them.
 */
#include "economy/ShopLabels.h"

#include "core/PlayerLanguage.h"
#include "core/NumberFormat.h"
#include "economy/ItemPlus.h"
#include "items/ItemCatalogue.h"

namespace economy {

engine::Color ShopLabels::CurrencyColor(Currency currency) {
    switch (currency) {
        case Currency::Coin: return kCoinColor;
        case Currency::Gem: return kGemColor;
        case Currency::Dice: return kDiceColor;
    }
    return kCoinColor;
}

const char* ShopLabels::CurrencyIcon(Currency currency) {
    switch (currency) {
        case Currency::Coin: return "UI/Icon/Coin";
        case Currency::Gem: return "UI/Icon/Gem";
        case Currency::Dice: return "UI/Icon/Dice";
    }
    return "UI/Icon/Coin";
}

std::string ShopLabels::Name(const Article& article) {
    const bool korean = core::PlayerLanguage::IsKorean();
    switch (article.kind) {
        case ArticleKind::Coin: return core::NumberFormat::Grouped(article.coins) + (korean ? " 코인" : " Coins");
        case ArticleKind::Scroll:
            // Has to be tested before the fall through: the body change has itemNum 0, and the
            // shared lookup would search the catalogue for that.
            if (article.bodyChange) return korean ? "외형 변경" : "Body Change";
            [[fallthrough]];
        case ArticleKind::Dice:
        case ArticleKind::Potion:
            // A number the catalogue does not know gives an empty name.
            if (const items::ItemDB* row = items::ItemCatalogue::Find(article.itemNum)) return row->names;
            return {};
        case ArticleKind::Pet:
        case ArticleKind::Skin: return {};  // named by the card
    }
    return {};
}

std::string ShopLabels::Detail(const Article& article, std::int32_t playerImage) {
    const bool korean = core::PlayerLanguage::IsKorean();
    switch (article.kind) {
        // The rate is fixed text that repeats the sums in ShopArticles::Find (50,000 coins for 100
        // gems); a change to either has to be made in both.
        case ArticleKind::Coin: return korean ? "보석 1개당 500 코인" : "500 coins a gem";
        case ArticleKind::Scroll:
            if (article.bodyChange) {
                // playerImage is the look worn now, and the text names the change away from it.
                // Any value other than 0 counts as the girl.
                if (playerImage == 0) return korean ? "소년에서 소녀로" : "From the boy to the girl";
                return korean ? "소녀에서 소년으로" : "From the girl to the boy";
            }
            [[fallthrough]];
        case ArticleKind::Dice:
            // Scrolls arrive here too, with equipment false, and go on to the piece count: scroll
            // 0 reads "1 piece", scroll 1 "10 pieces". Equipment has a count of 0, so it must
            // return before that line.
            if (article.equipment) {
                const std::string range =
                    std::to_string(kNewEnchantStatMin) + " ~ +" + std::to_string(kNewEnchantStatMax);
                return korean ? "강화 스탯 " + range + " 랜덤" : "Random enchant " + range;
            }
            return std::to_string(article.count) + (korean ? "개" : article.count == 1 ? " piece" : " pieces");
        case ArticleKind::Potion: return korean ? "원하는 개수만큼 · 개당" : "Any amount · each";
        case ArticleKind::Skin: return korean ? "아직 판매하지 않습니다" : "Not for sale yet";
        case ArticleKind::Pet: return {};
    }
    return {};
}

std::string ShopLabels::Picture(const Article& article, std::int32_t playerImage) {
    switch (article.kind) {
        case ArticleKind::Coin: return "Shop/Coins_" + std::to_string(article.number);
        case ArticleKind::Scroll:
            // Shows the look the change leads to, not the one worn.
            if (article.bodyChange) return playerImage == 0 ? "Player/Player_G" : "Player/Player_B";
            [[fallthrough]];
        case ArticleKind::Dice:
        case ArticleKind::Potion:
            if (const items::ItemDB* row = items::ItemCatalogue::Find(article.itemNum)) return row->icon;
            return {};
        case ArticleKind::Pet:
        case ArticleKind::Skin: return {};
    }
    return {};
}

std::string ShopLabels::Price(const Article& article) {
    if (article.kind == ArticleKind::Skin) return "—";
    return core::NumberFormat::Grouped(article.price);
}

std::string ShopLabels::CountBadge(const Article& article) {
    // Potions have a count of 1, and equipment, coins and the body change 0, so only packs get a
    // badge.
    return article.count > 1 ? "×" + std::to_string(article.count) : std::string();
}

}  // namespace economy
