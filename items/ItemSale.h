#pragma once
// The rules that decide a sale or a destruction from the item panel, apart from carrying it
// out: for a stack by typed amount, or for a single piece, which one notice (if any) a
// refused request shows, in the order the game checks them.
#include <cstdint>
#include <string>

#include "items/AmountField.h"

namespace items {

/// What a sell or destroy request comes to.
struct SaleVerdict {
    bool proceed = false;  ///< carry it out
    std::string notice;    ///< the refusal's notice key; empty when nothing is shown
    bool operator==(const SaleVerdict&) const = default;
};

class ItemSale {
public:
    /// Selling `amount` of a stack of `count` for `price` each with `coin` coins: an empty or
    /// non-number field does nothing; then "notEnoughItem" (no stack or more than it),
    /// "coinFull" (the coins would reach `ceiling`); zero or less does nothing.
    static SaleVerdict SellStack(std::int64_t count, const AmountField::Amount& amount, std::int64_t coin,
                                 std::int64_t price, std::int64_t ceiling);
    /// Selling one piece: "locked", else "coinFull", else "equiped" when refused.
    static SaleVerdict SellOne(bool equipped, bool locked, std::int64_t coin, std::int64_t price, std::int64_t ceiling);
    /// Destroying `amount` of a stack: zero or less of a real stack does nothing, anything
    /// else not within the stack is "notEnoughItem".
    static SaleVerdict DestroyStack(std::int64_t count, const AmountField::Amount& amount);
    /// Destroying one piece: "locked" first, then "equiped".
    static SaleVerdict DestroyOne(bool equipped, bool locked);
};

}  // namespace items
