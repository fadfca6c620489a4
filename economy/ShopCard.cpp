/*
 * Draws one shop article onto its linked parts and passes a press on to the Shop. Load settles the
 * table and the content's own texts; the number is read from the object's name whenever it is
 * needed, and ShopArticles::Find joins the two into the article. Content texts win over
 * ShopLabels, which supplies the rest. Drawing happens on enabling, and again from Update only for
 * the body change.
 */
#include "economy/ShopCard.h"

#include "core/DigitsOf.h"
#include "core/PlayerLanguage.h"
#include "economy/Shop.h"
#include "economy/ShopLabels.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "persistence/Database.h"

namespace economy {
namespace {

// Without a record the look is 0, so the body change then reads as boy to girl.
std::int32_t Look() {
    const persistence::Database* record = persistence::Database::Instance();
    return record ? record->playerImage : 0;
}

}  // namespace

void ShopCard::Load(const engine::ContentReader& r) {
    // The present table is the default, so a missing "kind" passes the lookup below and changes
    // nothing.
    const std::string table = r.GetString("kind", ShopArticles::Name(kind));
    if (const std::optional<ArticleKind> named = ShopArticles::KindNamed(table)) {
        kind = *named;
    } else {
        r.KeyError("kind", "unknown article table \"" + table + "\" (Skin, Coin, Scroll, Pet, Dice, Potion)");
    }
    r.GetLink("button", button);
    r.GetLink("picture", picture_);
    r.GetLink("name", name_);
    r.GetLink("detail", detail_);
    r.GetLink("count", count_);
    r.GetLink("price", price_);
    r.GetLink("priceIcon", priceIcon_);
    korean_ = r.GetString("korean");
    english_ = r.GetString("english");
    detailKorean_ = r.GetString("detailKorean");
    detailEnglish_ = r.GetString("detailEnglish");
    image_ = r.GetName("image", "picture");
}

void ShopCard::Start() {
    if (auto* b = button.Get())
        b->onClick.AddListener(*this, [this] {
            // Shop, table and number are looked up at the press, so the shop need not exist yet
            // when the card starts.
            if (Shop* shop = Shop::Instance()) shop->Click(kind, Number());
        });
}

void ShopCard::OnEnable() { Draw(); }

void ShopCard::Update() {
    if (kind == ArticleKind::Scroll && Number() == ShopArticles::kBodyChange && drawnLook_ != Look()) Draw();
}

int ShopCard::Number() const { return core::DigitsOf(gameObject().name()); }

std::optional<Article> ShopCard::GetArticle() const { return ShopArticles::Find(kind, Number()); }

std::string ShopCard::Name() const {
    // Either text alone is enough to override the catalogue's name.
    if (!korean_.empty() || !english_.empty()) return core::PlayerLanguage::Pick(korean_, english_);
    const std::optional<Article> article = GetArticle();
    return article ? ShopLabels::Name(*article) : std::string();
}

std::string ShopCard::Detail() const {
    if (!detailKorean_.empty() || !detailEnglish_.empty())
        return core::PlayerLanguage::Pick(detailKorean_, detailEnglish_);
    const std::optional<Article> article = GetArticle();
    return article ? ShopLabels::Detail(*article, Look()) : std::string();
}

std::string ShopCard::Picture() const {
    if (!image_.empty()) return image_;
    const std::optional<Article> article = GetArticle();
    return article ? ShopLabels::Picture(*article, Look()) : std::string();
}

void ShopCard::Draw() {
    const std::optional<Article> article = GetArticle();
    // A number outside the table leaves the linked parts as they were.
    if (!article) return;
    // Update compares the current look with this one; if it were not stored, the body change card
    // would redraw every frame.
    drawnLook_ = Look();
    if (auto* image = picture_.Get()) image->sprite = Picture();
    if (auto* text = name_.Get()) text->text = Name();
    if (auto* text = detail_.Get()) text->text = Detail();
    if (auto* text = count_.Get()) text->text = ShopLabels::CountBadge(*article);
    // A skin's article carries gems as currency and a price of 0, so its dash is muted and the
    // icon hidden instead of showing a gem.
    const bool forSale = article->kind != ArticleKind::Skin;
    if (auto* text = price_.Get()) {
        text->text = ShopLabels::Price(*article);
        text->color = forSale ? ShopLabels::CurrencyColor(article->currency) : ShopLabels::kMutedColor;
    }
    if (auto* icon = priceIcon_.Get()) {
        icon->sprite = ShopLabels::CurrencyIcon(article->currency);
        icon->gameObject().SetActive(forSale);
    }
}

}  // namespace economy
