/*
 * Turns a pressed article into a purchase. The Click functions remember the article in `num`,
 * `kind` and `chosen`, and Bind opens a confirmation panel and hangs the purchase on its buy
 * button. That button leads to Run, which looks the article up, lets ShopRules decide from a
 * snapshot of the wallet, and passes the outcome to Apply to be written in one atomic group. The
 * purchase functions return true when the panel is to close and false when it stays open.
 */
#include "economy/Shop.h"

#include "economy/ItemPlus.h"
#include "economy/ShopCustomer.h"
#include "economy/SlotCheck.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/EventSystem.h"
#include "persistence/Database.h"
#include "persistence/ItemDatabase.h"
#include "persistence/MaxCount.h"
#include "persistence/Prefs.h"
#include "ui/PanelManager.h"

namespace economy {
namespace {

// Saves the lowered amount at once, so it has to be called inside the atomic group that also adds
// the goods.
void PayPrice(persistence::Database& record, Currency currency, std::int64_t price) {
    // A bought outcome never asks more than is held, so the rest fits the field.
    switch (currency) {
        case Currency::Coin:
            record.SetCoin(static_cast<std::int32_t>(record.Coin() - price));
            record.DataSave("Coin", record.Coin());
            break;
        case Currency::Gem:
            record.SetCash(static_cast<std::int32_t>(record.Cash() - price));
            record.DataSave("Cash", record.Cash());
            break;
        case Currency::Dice:
            record.SetDice(static_cast<std::int32_t>(record.Dice() - price));
            record.DataSave("Dice", record.Dice());
            break;
    }
}

}  // namespace

void Shop::Load(const engine::ContentReader& r) {
    r.GetLink("buyPanel", buyPanel);
    r.GetLink("buyButton", buyButton_);
    r.GetLink("buyCountPanel", buyCountPanel);
    r.GetLink("buyCountButton", buyCountButton_);
    r.GetLink("amountField", amountField);
}

void Shop::Start() {
    // Enter in the amount field confirms the amount as "Buy" does.
    if (auto* field = amountField.Get())
        field->onEnter.AddListener(*this, [this](const std::string&) {
            // Clicking the button, not calling Potion directly, runs the action Bind hooked to it,
            // which also closes the panel when the purchase says so.
            if (auto* button = buyCountButton_.Get()) button->Click();
        });
}

// Compares this frame with the last to notice that a confirmation has closed, whichever way that
// happened, and gives the focus back to the control that had it before.
void Shop::Update() {
    const bool confirming = ConfirmationShown();
    if (wasConfirming_ && !confirming) {
        // The earlier control may be gone or be no Selectable, and then the cast gives null; one
        // that can no longer be used is not focused either.
        auto* control = dynamic_cast<engine::ui::Selectable*>(returnFocus_.Get());
        returnFocus_.Reset();
        engine::EventSystem& events = engine::Engine::Current().events();
        if (control && control->IsInteractable()) events.SetFocus(control, events.focusVisible());
    }
    wasConfirming_ = confirming;
}

// ---- pressing an article ---------------------------------------------------------------

void Shop::Click(ArticleKind table, int number) {
    switch (table) {
        case ArticleKind::Skin: Click_Skin(number); return;
        case ArticleKind::Coin: Click_Coin(number); return;
        case ArticleKind::Scroll: Click_Scroll(number); return;
        case ArticleKind::Pet: Click_Pet(number); return;
        case ArticleKind::Dice: Click_Dice(number); return;
        case ArticleKind::Potion: Click_Potion(number); return;
    }
}

void Shop::Click_Skin(int number) {
    // The choice is stored before the panel opens because the hooked action carries no article:
    // Run reads these fields when the buy button is pressed. The other Click functions follow the
    // same pattern.
    num = number, kind = ArticleKind::Skin, chosen = true;
    ButtonSetting([this] { return Skin(); });
}

void Shop::Click_Coin(int number) {
    num = number, kind = ArticleKind::Coin, chosen = true;
    ButtonSetting([this] { return Coin(); });
}

void Shop::Click_Scroll(int number) {
    num = number, kind = ArticleKind::Scroll, chosen = true;
    ButtonSetting([this] { return Scroll(); });
}

void Shop::Click_Pet(int number) {
    num = number, kind = ArticleKind::Pet, chosen = true;
    ButtonSetting([this] { return Pet(); });
}

void Shop::Click_Dice(int number) {
    num = number, kind = ArticleKind::Dice, chosen = true;
    ButtonSetting([this] { return Dice(); });
}

void Shop::Click_Potion(int number) {
    num = number, kind = ArticleKind::Potion, chosen = true;
    // Potions are the one kind here that asks for an amount, hence the other panel and button.
    ButtonCountSetting([this] { return Potion(); });
}

void Shop::Bind(engine::ui::Button* button, engine::GameObject* panel, int& listener, Purchase action) {
    // The focus is taken before the panel shows, and only when no confirmation is open yet.
    // Otherwise a control inside a confirmation could be remembered, and the focus could not go
    // back to the article.
    if (!ConfirmationShown() && engine::Engine::HasCurrent())
        returnFocus_ = engine::Engine::Current().events().focused();
    if (panel) panel->SetActive(true);
    if (!button) return;
    // Each buy button serves many articles but keeps one listener, whose id the caller holds in
    // `listener`, with 0 for none. Without the removal every earlier press would add another
    // action, and one click would buy several times.
    if (listener != 0) button->onClick.RemoveListener(listener);
    // The listener can outlive the panel, so it keeps a reference that it tests before hiding the
    // panel, not the bare pointer.
    engine::Ref<engine::GameObject> shown(panel);
    listener = button->onClick.AddListener(*this, [action = std::move(action), shown] {
        if (action() && shown) shown->SetActive(false);
    });
}

void Shop::ButtonSetting(Purchase action) { Bind(buyButton_.Get(), buyPanel.Get(), buyListener_, std::move(action)); }

void Shop::ButtonCountSetting(Purchase action) {
    // Emptied before the panel opens, so an amount typed for an earlier potion is not offered for
    // this one.
    if (auto* field = amountField.Get()) field->SetText("");
    Bind(buyCountButton_.Get(), buyCountPanel.Get(), buyCountListener_, std::move(action));
    // The amount is typed at once, without first pointing at the field.
    if (auto* field = amountField.Get(); field && engine::Engine::HasCurrent())
        engine::Engine::Current().events().SetFocus(field, true);
}

// ---- the purchases ---------------------------------------------------------------------

bool Shop::Skin() { return Run({}); }
bool Shop::Coin() { return Run({}); }
bool Shop::Scroll() { return Run({}); }
bool Shop::Pet() { return Run({}); }
bool Shop::Dice() { return Run({}); }

bool Shop::Potion() {
    engine::ui::InputField* field = amountField.Get();
    const bool close = Potion(field ? field->text() : std::string_view{});
    // An amount that buys nothing leaves the question open, ready for another one.
    if (!close && field) field->BeginEdit();
    return close;
}

bool Shop::Potion(std::string_view typed) {
    const bool close = Run(ShopRules::ReadAmount(typed));
    if (lastNotice == "buySuccess")
        if (auto* field = amountField.Get()) field->SetText("");
    return close;
}

// Without a pending article there is nothing to ask, so the answer is to close. An outcome with
// `keepOpen` returns before Apply, leaving the save untouched and showing no notice.
bool Shop::Run(const items::AmountField::Amount& amount) {
    const std::optional<Article> article = Pending();
    if (!article) return true;
    const ShopOutcome outcome = ShopRules::Buy(*article, Wallet(), amount);
    if (outcome.keepOpen) return false;
    Apply(outcome);
    lastNotice = outcome.notice;
    if (!outcome.notice.empty())
        if (ui::PanelManager* notices = ui::PanelManager::Instance()) notices->Panel(outcome.notice);
    return true;
}

// The article is looked up afresh at each press; the result is empty before the first choice and
// when the table has no such number.
std::optional<Article> Shop::Pending() const {
    if (!chosen) return std::nullopt;
    return ShopArticles::Find(kind, num);
}

bool Shop::ConfirmationShown() const {
    const engine::GameObject* one = buyPanel.Get();
    const engine::GameObject* count = buyCountPanel.Get();
    return (one && one->activeInHierarchy()) || (count && count->activeInHierarchy());
}

// A copy of the amounts, so ShopRules can decide without touching the record. Without a record the
// wallet keeps its default values, and without an item list only `room` does.
ShopWallet Shop::Wallet() {
    ShopWallet wallet;
    const persistence::Database* record = persistence::Database::Instance();
    if (!record) return wallet;
    wallet.coin = record->Coin();
    wallet.cash = record->Cash();
    wallet.dice = record->Dice();
    wallet.coinMax = persistence::MaxCount::CoinCeiling();
    wallet.pet = record->pet;
    // Counted now rather than taken from this frame's SlotCheck: a purchase earlier in
    // the same frame has already used some of the room.
    const std::array<std::int32_t, 4> capacity = {record->SlotCount_0(), record->SlotCount_1(), record->SlotCount_2(),
                                                  record->SlotCount_3()};
    if (const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance())
        wallet.room = SlotCheck::FreeRoom(store->itemList, capacity);
    return wallet;
}

bool Shop::Apply(const ShopOutcome& outcome) {
    persistence::Database* record = persistence::Database::Instance();
    if (!outcome.bought || !record) return false;
    {
        // The price and the goods are one change of the save: everything written in here
        // commits once, at the end of the group, or not at all.
        persistence::Prefs::AtomicGroup purchase;
        PayPrice(*record, outcome.currency, outcome.price);
        if (outcome.coins > 0) {
            // Added to the balance PayPrice has left: with 500 coins held, a price of 200 coins
            // and 50 coins given leave 350. A price in gems or dice leaves the coins as they were.
            record->SetCoin(record->Coin() + outcome.coins);
            record->DataSave("Coin", record->Coin());
        }
        // The number of arguments picks the overload: with a count the pieces join a stack, while
        // the single number below appends one piece of equipment.
        if (outcome.count > 0) ItemPlus(outcome.count, outcome.itemNum);
        if (outcome.equipment != 0) ItemPlus(outcome.equipment);
        if (outcome.bodyChange) {
            // Switches between the two looks: 0 becomes 1, and every other value becomes 0.
            record->playerImage = record->playerImage == 0 ? 1 : 0;
            record->DataSaveSlot("playerImage", record->playerImage);
        }
        // Pet numbers start at 0, so a negative number means that no pet was bought; the upper
        // bound guards the array.
        if (outcome.pet >= 0 && outcome.pet < static_cast<int>(record->pet.size())) {
            record->pet[static_cast<std::size_t>(outcome.pet)] = 1;
            record->DataSaveSlot("pet", outcome.pet, 1);
        }
        record->DataSaving();
    }
    // Customers are told after the group has closed, so what they react to is already in the
    // record and its save.
    for (ShopCustomer* customer : engine::GameObject::FindObjectsOfType<ShopCustomer>()) {
        if (outcome.bodyChange) customer->LookChanged();
        if (outcome.pet >= 0) customer->PetBought(outcome.pet, customer->CustomerPosition());
    }
    return true;
}

}  // namespace economy
