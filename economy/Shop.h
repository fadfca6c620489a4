#pragma once
// The shop's purchases. Pressing an article remembers it (`num`, and its table) and opens
// the confirmation: `buyPanel`, or `buyCountPanel` with an amount field for potions, whose
// "Buy" control runs the purchase. A purchase asks ShopRules what the article comes to
// with the character's currencies, bag room and pets, and applies a bought outcome as one
// atomic change of the save: the price taken and the goods given commit together, so a
// crash between them leaves either neither or both. Then it redraws the character after a
// body change, brings a bought pet into the world, and shows the outcome's notice. Every
// purchase closes its confirmation, except an empty or unreadable amount.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "economy/ShopArticles.h"
#include "economy/ShopRules.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/content/Link.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace economy {

class Shop : public engine::ComponentOf<Shop>, public core::Singleton<Shop> {
public:
    /// A purchase bound to a confirmation's "Buy": true when the confirmation closes.
    using Purchase = std::function<bool()>;

    /// JSON links: "buyPanel", "buyButton" (its "Buy"), "buyCountPanel", "buyCountButton"
    /// (its "Buy") and "amountField" (the amount typed for potions).
    void Load(const engine::ContentReader& reader) override;
    /// Enter in the amount field confirms like its "Buy".
    void Start() override;
    /// Gives the keyboard back to the article once its confirmation has closed.
    void Update() override;

    // ---- the article buttons: remember the article and open its confirmation ----
    void Click_Skin(int number);
    void Click_Coin(int number);
    void Click_Scroll(int number);
    void Click_Pet(int number);
    void Click_Dice(int number);
    void Click_Potion(int number);
    /// The one of the six above for table `kind`.
    void Click(ArticleKind kind, int number);

    /// Shows `buyPanel` and binds its "Buy" to `action`, then hiding the panel when the
    /// action says so; any earlier binding of that control goes first.
    void ButtonSetting(Purchase action);
    /// The same with `buyCountPanel`, after clearing its amount field.
    void ButtonCountSetting(Purchase action);

    // ---- the purchases of the article remembered (true: its confirmation closes) ----
    bool Skin();
    bool Coin();
    bool Scroll();
    bool Pet();
    bool Dice();
    /// Reads the amount field; an empty or unreadable amount keeps the panel open.
    bool Potion();
    /// The purchase of the article remembered with `typed` as its amount (potions only).
    bool Potion(std::string_view typed);

    /// What the character holds now: currencies, the coin ceiling, the bag's free room
    /// counted from the item list this moment, the pets owned.
    static ShopWallet Wallet();
    /// Carries out a bought outcome as one atomic change of the save, then lets the
    /// character show it. False (and nothing changed) without a record or for a refusal.
    static bool Apply(const ShopOutcome& outcome);

    /// The article remembered last; empty before the first press.
    std::optional<Article> Pending() const;
    /// True while either confirmation is shown.
    bool ConfirmationShown() const;

    int num = 0;                           ///< article number of the pending purchase
    ArticleKind kind = ArticleKind::Skin;  ///< its table
    bool chosen = false;                   ///< an article has been pressed
    std::string lastNotice;                ///< key of the last purchase's notice ("" for none)

    engine::Link<> buyPanel{"buyPanel"}, buyCountPanel{"buyCountPanel"};
    engine::Link<engine::ui::InputField> amountField{"amountField"};

private:
    /// Runs the purchase of the pending article with `amount`, shows its notice.
    bool Run(const items::AmountField::Amount& amount);
    void Bind(engine::ui::Button* button, engine::GameObject* panel, int& listener, Purchase action);

    engine::Link<engine::ui::Button> buyButton_{"buyButton"}, buyCountButton_{"buyCountButton"};
    int buyListener_ = 0;
    int buyCountListener_ = 0;
    /// The control that had the keyboard when a confirmation opened.
    engine::Ref<engine::Component> returnFocus_;
    bool wasConfirming_ = false;
};

}  // namespace economy
