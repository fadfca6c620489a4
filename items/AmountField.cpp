/*
 * Turns typed text into an amount and checks a sale's total against a coin ceiling, holding
 * numbers too large for 64 bits at the limit.
 */
#include "items/AmountField.h"

#include <limits>

namespace items {

AmountField::Amount AmountField::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return {Kind::Empty, 0};
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return {Kind::NotNumber, 0};
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return {Kind::NotNumber, 0};
        const int digit = c - '0';
        // Saturate instead of wrapping: a huge amount must stay huge.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    // The digits were gathered as a positive number of at most kMax, so negating cannot overflow;
    // the lowest result is -kMax.
    return {Kind::Number, negative ? -value : value};
}

std::int64_t AmountField::Total(std::int64_t price, std::int64_t amount) {
    if (price <= 0 || amount <= 0) return 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (amount > kMax / price) return kMax;
    return price * amount;
}

bool AmountField::BelowCeiling(std::int64_t coin, std::int64_t price, std::int64_t amount, std::int64_t ceiling) {
    const std::int64_t total = Total(price, amount);
    // The sum must stay strictly below the ceiling: with coin 90 and ceiling 100, a total of 10 is
    // refused and 9 passes. Returning here also keeps a saturated total out of the addition below.
    if (total >= ceiling - coin) return false;  // coin < ceiling always holds for a valid record
    return coin + total < ceiling;
}

}  // namespace items
