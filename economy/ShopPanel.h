#pragma once
// The shop panel's display: the character's coins, gems and dice in its header, the cover
// over each pet article the character owns (the article's last child), and the pending
// article in the open confirmation: its picture, name, amount line and price, what the
// character holds of that currency, and for potions the total and the bag's free weight,
// both updated as the amount is typed and shown in red while they fall short.
#include <array>
#include <string>

#include "core/Singleton.h"
#include "engine/Component.h"
#include "engine/content/Link.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace economy {

class ShopCard;

class ShopPanel : public engine::ComponentOf<ShopPanel>, public core::Singleton<ShopPanel> {
public:
    static constexpr int kPets = 3;

    /// JSON links: "pet" (the three pet articles), "coinText", "cashText", "diceText";
    /// "buy": the single confirmation's "picture", "name", "detail", "price", "priceIcon",
    /// "have" and "label" (its Buy control's label); "count": the potion confirmation's
    /// "picture", "name", "unitPrice", "unitIcon", "total", "totalIcon", "room" and "hint" (the
    /// "digits only" line shown for a while after the amount field refused a character).
    void Load(const engine::ContentReader& reader) override;
    /// Covers, header and the open confirmation.
    void Update() override;

    /// Shows the cover of every owned pet and stops its article taking presses.
    void Covers();
    /// The card of the pending article, or null.
    ShopCard* PendingCard() const;

    /// Seconds the "digits only" line stays after a refusal.
    static constexpr double kRefusalHintSeconds = 1.5;

    /// The potion confirmation's lines as last drawn (for the state dump).
    std::string totalText, roomText;
    bool totalShort = false, roomShort = false, hintShown = false;

    std::array<engine::Link<>, kPets> pet;  ///< the pet articles

private:
    void DrawHeader();
    void DrawBuy();
    void DrawCount();

    engine::Link<engine::ui::Text> coinText_, cashText_, diceText_;
    struct Buy {
        engine::Link<engine::ui::Image> picture, priceIcon;
        engine::Link<engine::ui::Text> name, detail, price, have, label;
    } buy_;
    struct Count {
        engine::Link<engine::ui::Image> picture, unitIcon, totalIcon;
        engine::Link<engine::ui::Text> name, unitPrice, total, room;
        engine::Link<> hint;
    } count_;
};

}  // namespace economy
