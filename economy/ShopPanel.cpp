/*
 * Keeps the shop screen in step with the save by redrawing it each frame instead of waiting for
 * events. Update covers the pets already owned, writes the three balances, then fills whichever
 * confirmation is open. The confirmations take the pending article from Shop and its words and
 * picture from the matching ShopCard, so both must be found before anything is drawn. The panel
 * only reads: it shows what is short in colour, while the purchase itself stays with Shop.
 */
#include "economy/ShopPanel.h"

#include "core/PlayerLanguage.h"
#include "core/NumberFormat.h"
#include "economy/Shop.h"
#include "economy/ShopCard.h"
#include "economy/ShopLabels.h"
#include "economy/ShopRules.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/Button.h"
#include "persistence/Database.h"

namespace economy {
namespace {

// Uses the state in the hierarchy, so a panel switched on under a hidden parent counts as closed,
// as does a link without an object.
bool PanelOpen(const engine::LinkBase& link) {
    const engine::GameObject* object = link.object();
    return object && object->activeInHierarchy();
}

// Accepts null, so a label that content leaves unlinked is skipped.
void WriteLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->text = text;
}

// "0" rather than the empty text the grouped form gives for nothing.
std::string AmountText(std::int64_t value) {
    return value == 0 ? std::string("0") : core::NumberFormat::Grouped(value);
}

// Gems are the wallet's cash; a value outside the enum counts as nothing held.
std::int64_t HeldOf(const ShopWallet& wallet, Currency currency) {
    switch (currency) {
        case Currency::Coin: return wallet.coin;
        case Currency::Gem: return wallet.cash;
        case Currency::Dice: return wallet.dice;
    }
    return 0;
}

}  // namespace

void ShopPanel::Load(const engine::ContentReader& r) {
    // The key may be absent, but once present it must link every slot, because Covers pairs slot i
    // with the record's pet i. The links therefore have to stand in pet number order.
    if (r.Has("pet") && r.GetLinks("pet", pet) != pet.size()) r.KeyError("pet", "needs the three pet articles");
    r.GetLink("coinText", coinText_);
    r.GetLink("cashText", cashText_);
    r.GetLink("diceText", diceText_);
    const engine::ContentReader one = r.Child("buy");
    one.GetLink("picture", buy_.picture);
    one.GetLink("name", buy_.name);
    one.GetLink("detail", buy_.detail);
    one.GetLink("price", buy_.price);
    one.GetLink("priceIcon", buy_.priceIcon);
    one.GetLink("have", buy_.have);
    one.GetLink("label", buy_.label);
    const engine::ContentReader count = r.Child("count");
    count.GetLink("picture", count_.picture);
    count.GetLink("name", count_.name);
    count.GetLink("unitPrice", count_.unitPrice);
    count.GetLink("unitIcon", count_.unitIcon);
    count.GetLink("total", count_.total);
    count.GetLink("totalIcon", count_.totalIcon);
    count.GetLink("room", count_.room);
    count.GetLink("hint", count_.hint);
}

void ShopPanel::Update() {
    Covers();
    DrawHeader();
    DrawBuy();
    DrawCount();
}

void ShopPanel::Covers() {
    const persistence::Database* record = persistence::Database::Instance();
    for (std::size_t i = 0; i < pet.size(); ++i) {
        engine::GameObject* article = pet[i].Get();
        if (!article || article->childCount() == 0) continue;
        // Without a record no pet counts as owned, so the covers go away and the buttons stay
        // usable.
        const bool owned = record && record->pet[i] == 1;
        // The cover is taken to be the article's last child, so a child added after it in content
        // would be switched on and off in its place.
        engine::GameObject* cover = article->GetChild(article->childCount() - 1);
        if (cover->activeSelf() != owned) cover->SetActive(owned);
        if (auto* card = article->GetComponent<ShopCard>())
            if (auto* b = card->button.Get()) b->interactable = !owned;
    }
}

// Finds the card by table and number; with two cards for the same article the first one found
// wins. Each call searches through the shop cards, so DrawBuy and DrawCount make it only after
// testing that their panel is open. Null means nothing is pending or no card carries the article,
// and the confirmation then keeps its earlier contents.
ShopCard* ShopPanel::PendingCard() const {
    const Shop* shop = Shop::Instance();
    const std::optional<Article> pending = shop ? shop->Pending() : std::nullopt;
    if (!pending) return nullptr;
    for (ShopCard* card : engine::GameObject::FindObjectsOfType<ShopCard>(true))
        if (card->kind == pending->kind && card->Number() == pending->number) return card;
    return nullptr;
}

void ShopPanel::DrawHeader() {
    const persistence::Database* record = persistence::Database::Instance();
    // With no record the balances keep their last text rather than dropping to "0".
    if (!record) return;
    WriteLabel(coinText_.Get(), AmountText(record->Coin()));
    WriteLabel(cashText_.Get(), AmountText(record->Cash()));
    WriteLabel(diceText_.Get(), AmountText(record->Dice()));
}

void ShopPanel::DrawBuy() {
    const Shop* shop = Shop::Instance();
    if (!shop || !PanelOpen(shop->buyPanel)) return;
    const std::optional<Article> article = shop->Pending();
    const ShopCard* card = PendingCard();
    if (!article || !card) return;
    const bool korean = core::PlayerLanguage::IsKorean();
    // A skin can open this panel although it is not sold: price, icon and balance are blanked and
    // the button reads "OK" instead of "Buy".
    const bool forSale = article->kind != ArticleKind::Skin;
    if (auto* image = buy_.picture.Get()) image->sprite = card->Picture();
    const std::string badge = ShopLabels::CountBadge(*article);
    WriteLabel(buy_.name.Get(), card->Name() + (badge.empty() ? "" : " " + badge));
    WriteLabel(buy_.detail.Get(), card->Detail());
    if (auto* price = buy_.price.Get()) {
        price->text = forSale ? ShopLabels::Price(*article) : "";
        price->color = ShopLabels::CurrencyColor(article->currency);
    }
    if (auto* icon = buy_.priceIcon.Get()) {
        icon->sprite = ShopLabels::CurrencyIcon(article->currency);
        icon->gameObject().SetActive(forSale);
    }
    if (auto* have = buy_.have.Get()) {
        // Read afresh each frame, so the colour follows the balance while the panel is open.
        // Holding exactly the price is enough: 300 gems for the body change stay muted, 299 turn
        // the line to the short colour.
        const std::int64_t held = HeldOf(Shop::Wallet(), article->currency);
        have->text = forSale ? std::string(korean ? "보유 " : "You have ") + AmountText(held) : std::string();
        have->color = held >= article->price ? ShopLabels::kMutedColor : ShopLabels::kShortColor;
    }
    WriteLabel(buy_.label.Get(), forSale ? (korean ? "구매" : "Buy") : (korean ? "확인" : "OK"));
}

void ShopPanel::DrawCount() {
    const Shop* shop = Shop::Instance();
    if (!shop || !PanelOpen(shop->buyCountPanel)) return;
    const std::optional<Article> article = shop->Pending();
    const ShopCard* card = PendingCard();
    if (!article || !card) return;
    const bool korean = core::PlayerLanguage::IsKorean();
    if (auto* image = count_.picture.Get()) image->sprite = card->Picture();
    WriteLabel(count_.name.Get(), card->Name());
    WriteLabel(count_.unitPrice.Get(), ShopLabels::Price(*article) + (korean ? " / 개" : " each"));
    for (auto* icon : {count_.unitIcon.Get(), count_.totalIcon.Get()})
        if (icon) icon->sprite = ShopLabels::CurrencyIcon(article->currency);

    const engine::ui::InputField* field = shop->amountField.Get();
    // Without a hint, a field or a running engine this is skipped, and hintShown keeps its last
    // value.
    if (engine::GameObject* hint = count_.hint.Get(); hint && field && engine::Engine::HasCurrent()) {
        const double since = engine::Engine::Current().clock().unscaledTime - field->lastRefusal();
        // A negative lastRefusal means that nothing has been refused yet, so it must be ruled out
        // apart from the elapsed time: early in a run, a small clock value minus a small negative
        // one could still fall within the hint's seconds. Unscaled time is used, so the hint's
        // length does not depend on the game's time scale.
        hintShown = field->lastRefusal() >= 0.0 && since < kRefusalHintSeconds;
        if (hint->activeSelf() != hintShown) hint->SetActive(hintShown);
    }
    // A missing field reads as empty text, and text that is no number counts as 0 pieces, so the
    // panel can be drawn while the player is still typing.
    const items::AmountField::Amount amount = ShopRules::ReadAmount(field ? field->text() : std::string());
    const std::int64_t pieces = amount.IsNumber() ? amount.value : 0;
    const std::int64_t total = items::AmountField::Total(article->price, pieces);
    const ShopWallet wallet = Shop::Wallet();
    // Compared with coins directly because ShopArticles::Find prices every potion in coins, while
    // the colour and icons follow article->currency. A potion sold in another currency would need
    // HeldOf here.
    totalShort = total > wallet.coin;
    // Each piece is taken as one unit of room. The comparison is strict, so with 20 free, 20
    // pieces fit and 21 mark the line short.
    roomShort = pieces > wallet.room[3];
    // Both texts are stored before the labels are looked at, so they are up to date even where
    // content links no label.
    totalText = AmountText(total);
    roomText = std::string(korean ? "가방 여유 무게 " : "Free bag weight ") + AmountText(wallet.room[3]);
    if (auto* text = count_.total.Get()) {
        text->text = totalText;
        text->color = totalShort ? ShopLabels::kShortColor : ShopLabels::CurrencyColor(article->currency);
    }
    if (auto* text = count_.room.Get()) {
        text->text = roomText;
        text->color = roomShort ? ShopLabels::kShortColor : ShopLabels::kMutedColor;
    }
}

}  // namespace economy
