/*
 * Registers a function that builds the "shop" section as JSON from the live shop objects. They are
 * looked up when the function runs, so none of them has to exist at registration. The article rows
 * come from the ShopArticles tables and the cards only fill in what they show, so an article
 * without a card is still listed. The small helpers turn currencies, links and covers into plain
 * values, and the code here changes nothing in the shop.
 */
#include "economy/ShopStateDump.h"

#include <nlohmann/json.hpp>

#include "economy/Shop.h"
#include "economy/ShopCard.h"
#include "economy/ShopPanel.h"
#include "economy/ShopTab.h"
#include "engine/GameObject.h"
#include "engine/automation/StateDump.h"

namespace economy {
namespace {

const char* CurrencyName(Currency currency) {
    switch (currency) {
        case Currency::Coin: return "coin";
        case Currency::Gem: return "gem";
        case Currency::Dice: return "dice";
    }
    return "";
}

// A link without an object counts as not shown, and so does an object whose parent is hidden.
bool DumpShown(const engine::LinkBase& link) {
    const engine::GameObject* object = link.object();
    return object && object->activeInHierarchy();
}

// A card's cover: its last child, shown (only owned pets have one that shows).
bool Covered(const ShopCard& card) {
    const engine::GameObject& article = card.gameObject();
    const int children = article.childCount();
    // A lone child is not taken for a cover, and other kinds are ruled out because their last
    // child is an ordinary part. The cover's own active flag is read, so it is reported even while
    // the page around it is hidden.
    return children > 1 && article.GetChild(children - 1)->activeSelf() && card.kind == ArticleKind::Pet;
}

nlohmann::json Articles() {
    // Fetched once and searched again for each article below.
    const std::vector<ShopCard*> cards = engine::GameObject::FindObjectsOfType<ShopCard>(true);
    nlohmann::json out = nlohmann::json::object();
    for (ArticleKind kind : {ArticleKind::Skin, ArticleKind::Coin, ArticleKind::Scroll, ArticleKind::Pet,
                             ArticleKind::Dice, ArticleKind::Potion}) {
        nlohmann::json table = nlohmann::json::array();
        for (int n = 0; n < ShopArticles::Count(kind); ++n) {
            // Dereferenced unchecked, so Find must know every number below Count for each kind.
            const Article article = *ShopArticles::Find(kind, n);
            // These values stand when no card matches; "card" then tells an absent card from one
            // with an empty name.
            nlohmann::json entry = {{"price", article.price},
                                    {"currency", CurrencyName(article.currency)},
                                    {"name", ""},
                                    {"cover", false},
                                    {"card", false}};
            // The search does not stop at a match, so if two cards shared a kind and number, the
            // later one would be reported.
            for (const ShopCard* card : cards)
                if (card->kind == kind && card->Number() == n) {
                    entry["card"] = true;
                    entry["name"] = card->Name();
                    entry["cover"] = Covered(*card);
                }
            table.push_back(std::move(entry));
        }
        // Rows were added in number order, so a row's index in the array is its article number.
        out[ShopArticles::Name(kind)] = std::move(table);
    }
    return out;
}

}  // namespace

void AddShopSection(engine::StateDump& dump) {
    dump.AddSection("shop", [] {
        const ShopTab* tabs = engine::GameObject::FindObjectOfType<ShopTab>();
        const Shop* shop = engine::GameObject::FindObjectOfType<Shop>();
        // Without the tabs or the shop the whole section is a JSON null rather than an object with
        // gaps.
        if (!tabs || !shop) return nlohmann::json();
        nlohmann::json out = nlohmann::json::object();
        out["shown"] = tabs->IsShown();
        out["tab"] = tabs->id;
        // Stays a JSON null while no article is pending.
        nlohmann::json pending = nullptr;
        if (const std::optional<Article> article = shop->Pending())
            pending = {{"kind", ShopArticles::Name(article->kind)}, {"num", article->number}};
        out["pending"] = pending;
        out["num"] = shop->num;
        // The single confirmation is tested first and would be the one named if both were shown.
        out["confirmation"] = DumpShown(shop->buyPanel)        ? "buyPanel"
                              : DumpShown(shop->buyCountPanel) ? "buyCountPanel"
                                                               : "";
        const engine::ui::InputField* field = shop->amountField.Get();
        out["amount"] = field ? field->text() : "";
        // These are the panel's values as last drawn, not computed afresh; without a panel the
        // five keys are left out.
        if (const ShopPanel* panel = engine::GameObject::FindObjectOfType<ShopPanel>()) {
            out["total"] = panel->totalText;
            out["totalShort"] = panel->totalShort;
            out["room"] = panel->roomText;
            out["roomShort"] = panel->roomShort;
            out["amountHint"] = panel->hintShown;
        }
        out["notice"] = shop->lastNotice;
        out["articles"] = Articles();
        return out;
    });
}

}  // namespace economy
