#pragma once
// One article of the shop as a card: its picture (with a "×10" badge for packs), name,
// amount line and price in its currency's colour beside the currency's icon. The card's
// object name carries the article number ("Scroll17"); its table comes from content. The
// card's button opens the article's confirmation. Pets, the body change and skins take
// their names, amount lines and pictures from content, where the catalogue has none.
#include <cstdint>
#include <optional>
#include <string>

#include "economy/ShopArticles.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace economy {

class ShopCard : public engine::ComponentOf<ShopCard> {
public:
    /// JSON: "kind" (the table: "Skin", "Coin", "Scroll", "Pet", "Dice", "Potion"); links
    /// "button", "picture", "name", "detail", "count", "price", "priceIcon" (any may be
    /// left out); texts "korean", "english" (the name), "detailKorean", "detailEnglish"
    /// and "image" (a picture) where the catalogue has none.
    void Load(const engine::ContentReader& reader) override;
    /// Hooks the button to the shop.
    void Start() override;
    /// Draws the card as its tab comes into view.
    void OnEnable() override;
    /// Redraws the body change when the look changes.
    void Update() override;

    /// The article number: the digits of the card's object name.
    int Number() const;
    /// The card's article; empty when its name names none of its table.
    std::optional<Article> GetArticle() const;
    /// What the card shows, for the confirmation panels.
    std::string Name() const;
    std::string Detail() const;
    std::string Picture() const;

    /// Fills the parts from the article.
    void Draw();

    ArticleKind kind = ArticleKind::Skin;
    engine::Link<engine::ui::Button> button{"Button"};

private:
    engine::Link<engine::ui::Image> picture_, priceIcon_;
    engine::Link<engine::ui::Text> name_, detail_, count_, price_;
    std::string korean_, english_, detailKorean_, detailEnglish_, image_;
    std::int32_t drawnLook_ = -1;
};

}  // namespace economy
