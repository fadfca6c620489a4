/*
 * Drives an enchant attempt from the panel. While it is shown, the base class calls Refresh every
 * frame to redraw the item, price, rates and scroll counts. The confirm button runs Enchant, which
 * gathers the ScrollSelect choice, the detail panel's state and the owned scrolls into a request;
 * EnchantRules turns that into an outcome and EnchantApplier carries it out. Option supplies the
 * price and the lock for both the display and the attempt.
 */
#include "items/panel/EnchantPanel.h"

#include "core/PlayerLanguage.h"
#include "core/Random.h"
#include "engine/GameObject.h"
#include "items/EnchantRules.h"
#include "items/ItemType.h"
#include "items/Items.h"
#include "items/panel/EnchantApplier.h"
#include "items/panel/Option.h"
#include "items/panel/ScrollSelect.h"
#include "persistence/ItemDatabase.h"

namespace items {
namespace {

// The scroll slots, by the names of their count parts ("count_" + name), and the scroll each holds.
constexpr std::pair<const char*, std::int32_t> kSlots[] = {
    {"Scroll30", EnchantRules::kScroll30}, {"Scroll60", EnchantRules::kScroll60}, {"Scroll90", EnchantRules::kScroll90},
    {"Dark", EnchantRules::kDarkScroll},   {"Plus", EnchantRules::kPlusScroll},   {"Steel", EnchantRules::kSteelScroll},
};

// Pieces of `itemNum` the character owns, over every stack.
std::int32_t Owned(std::int32_t itemNum) {
    // Stacks of the same number are summed, so 5 and 2 show as x7, whereas FirstOf finds just one
    // stack.
    std::int32_t total = 0;
    if (const persistence::ItemDatabase* store = persistence::ItemDatabase::Instance())
        for (const Items& item : store->itemList)
            if (item.itemNum == itemNum) total += item.count;
    return total;
}

}  // namespace

std::vector<EnchantPanel::Action> EnchantPanel::Actions() {
    return {{"Enchant", [this] { Enchant(); }}, {"Back", [this] { Back(); }}};
}

std::vector<std::string> EnchantPanel::PartNames() const {
    std::vector<std::string> names{enchantPrice, enchantRate_30, enchantRate_60, enchantRate_90, enchantLast};
    // The names built here must match those Refresh writes to, since Load asks for a link for each
    // of them.
    for (const auto& [slot, number] : kSlots) names.push_back(std::string("count_") + slot);
    return names;
}

void EnchantPanel::EnchantScrollSelect() { gameObject().SetActive(true); }

void EnchantPanel::Back() {
    // The choice is cleared along with hiding, so it does not carry over to the next opening; the
    // base Update also lands here when the shown item disappears.
    if (ScrollSelect* select = GetComponent<ScrollSelect>()) select->Back();
    Hide();
}

void EnchantPanel::Refresh(const Items& item) {
    DrawItem(item);
    SetText(enchantLast, core::PlayerLanguage::Pick("강화가능횟수: ", "Number of upgradeable: ") +
                             std::to_string(EnchantRules::kEnchantSlots - item.enchantSlot));
    if (const Option* option = Option::Instance()) SetText(enchantPrice, Option::Thousands(option->priceEnchant));
    const int event = EnchantApplier::EnchantEvent();
    SetText(enchantRate_30, EnchantRules::RateText(30, 3, event));
    SetText(enchantRate_60, EnchantRules::RateText(60, 2, event));
    SetText(enchantRate_90, EnchantRules::RateText(90, 1, event));
    for (const auto& [slot, number] : kSlots) {
        const std::int32_t owned = Owned(number);
        SetText(std::string("count_") + slot, owned > 0 ? "x" + std::to_string(owned) : "x0");
    }
}

void EnchantPanel::Enchant() {
    ScrollSelect* select = GetComponent<ScrollSelect>();
    const Option* option = Option::Instance();
    const Items* item = EnchantApplier::Shown();
    // Only equipment is enchanted; the detail panel offers the button for nothing else.
    if (!select || !option || !item || !ItemType::IsEquipment(item->type)) return;

    EnchantRules::Request q;
    q.item = item;
    q.enchantScroll = select->enchantScroll;
    q.plus = select->plus;
    q.prevent = select->prevent;
    // Zero means no scroll was picked, so no look-up is made and the rules get a null scroll.
    q.scroll = select->enchantScroll != 0 ? EnchantApplier::FirstOf(select->enchantScroll) : nullptr;
    q.plusOwned = EnchantApplier::FirstOf(EnchantRules::kPlusScroll) != nullptr;
    q.steelOwned = EnchantApplier::FirstOf(EnchantRules::kSteelScroll) != nullptr;
    q.locks = option->locks;
    q.coin = EnchantApplier::Coin();
    // The same field that Refresh prints as the price.
    q.priceEnchant = option->priceEnchant;
    q.enchantEvent = EnchantApplier::EnchantEvent();

    const EnchantOutcome outcome = EnchantRules::Enchant(q, [] { return core::Random::PercentageDraw(); });
    // Read before Apply, which may delete a scroll stack and so end the validity of the item
    // pointer.
    const std::int32_t itemKey = item->key;
    if (outcome.hidePanel) Hide();
    Remember(outcome.attempted, outcome.success, outcome.notices);
    EnchantApplier::Apply(outcome, itemKey);
    // Runs after refusals as well as attempts, so a further try needs a new choice.
    select->Clear();
}

}  // namespace items
