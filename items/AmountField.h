#pragma once
// The one reader of typed item amounts (sell, destroy, and the shop later): a whole number
// in decimal, optionally negative, read without overflow, and the checked coin total of a
// sale. A number too long for 64 bits saturates, so it still compares as "more than any
// stack" instead of wrapping to a small or negative amount.
#include <cstdint>
#include <string_view>

namespace items {

/// What an amount field holds.
class AmountField {
public:
    enum class Kind {
        Empty,      ///< nothing typed
        NotNumber,  ///< something that is not a whole number ("abc", "1.5", "-")
        Number,     ///< a whole number in `value`
    };
    struct Amount {
        Kind kind = Kind::Empty;
        std::int64_t value = 0;  ///< the number (saturated to the 64-bit range)
        bool IsNumber() const { return kind == Kind::Number; }
    };

    /// Reads the field text: optional surrounding spaces, an optional '-', then digits only.
    static Amount Parse(std::string_view text);

    /// price x amount in 64 bits; amounts and prices are bounded by the 32-bit store fields,
    /// so the product cannot overflow. Negative inputs give 0.
    static std::int64_t Total(std::int64_t price, std::int64_t amount);
    /// True when `coin` + `price` x `amount` stays strictly below `ceiling` (computed
    /// without overflow for any amount).
    static bool BelowCeiling(std::int64_t coin, std::int64_t price, std::int64_t amount, std::int64_t ceiling);
};

}  // namespace items
