/*
 * Judges sale and destruction requests without changing the item or the coins; each verdict says
 * whether to go on and which notice, if any, explains a refusal. A verdict of {} refuses silently.
 */
#include "items/ItemSale.h"

namespace items {

SaleVerdict ItemSale::SellStack(std::int64_t count, const AmountField::Amount& amount, std::int64_t coin,
                                std::int64_t price, std::int64_t ceiling) {
    if (!amount.IsNumber()) return {};
    const std::int64_t n = amount.value;
    const bool fits = AmountField::BelowCeiling(coin, price, n, ceiling);
    if (count > 0 && n > 0 && n <= count && fits) return {true, ""};
    // Stack notices outrank coinFull: asking for 8 of 5 gives notEnoughItem even when the coins
    // would not fit either.
    if (count <= 0 || n > count) return {false, "notEnoughItem"};
    if (!fits) return {false, "coinFull"};
    return {};
}

SaleVerdict ItemSale::SellOne(bool equipped, bool locked, std::int64_t coin, std::int64_t price, std::int64_t ceiling) {
    const bool fits = AmountField::BelowCeiling(coin, price, 1, ceiling);
    if (!equipped && !locked && fits) return {true, ""};
    // Locked outranks coinFull, and equiped is what remains once both are ruled out.
    return {false, locked ? "locked" : !fits ? "coinFull" : "equiped"};
}

SaleVerdict ItemSale::DestroyStack(std::int64_t count, const AmountField::Amount& amount) {
    if (!amount.IsNumber()) return {};
    const std::int64_t n = amount.value;
    if (count > 0 && n > 0 && n <= count) return {true, ""};
    // Only n <= 0 can match here, so a typed 0 on a real stack is refused silently.
    if (count > 0 && n <= count) return {};
    return {false, "notEnoughItem"};
}

SaleVerdict ItemSale::DestroyOne(bool equipped, bool locked) {
    if (locked) return {false, "locked"};
    if (equipped) return {false, "equiped"};
    return {true, ""};
}

}  // namespace items
