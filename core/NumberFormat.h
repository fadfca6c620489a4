#pragma once
// Number texts as the game shows them: thousands separators ("{0:#,###}"), a fixed number
// of decimals with separators ("N1"), zero padding ("{0:D2}", "{0:D3}") and the shortest
// text of a real that reads back as the same real.
//
// Rounding of reals: the shortest decimal text that reads back as the same value (what a
// person sees as the number, e.g. 1.05f is "1.05" although its binary value lies a little
// below) is rounded half away from zero: 1.05f -> "1.1", 0.25f -> "0.3", -2.5f -> "-3" for
// "{0:#,###}". A result that rounds to zero carries no minus sign.
#include <concepts>
#include <cstdint>
#include <string>

namespace core {

/// Pure number-to-text conversions in the invariant culture (',' groups, '.' decimals).
class NumberFormat {
public:
    /// "{0:#,###}": thousands separators, no decimals; 0 gives "" (an empty text),
    /// -1234 gives "-1,234".
    template <std::integral T>
    static std::string Grouped(T value) {
        return GroupedInteger(static_cast<std::int64_t>(value));
    }
    /// "{0:#,###}" of a real: rounded to a whole number first; "" when that is 0.
    static std::string Grouped(float value);
    static std::string Grouped(double value);

    /// "N<decimals>": thousands separators and exactly `decimals` decimals (0 to 30),
    /// e.g. 1234.56 with 1 decimal gives "1,234.6" and 0 gives "0.0".
    template <std::integral T>
    static std::string GroupedFixed(T value, int decimals) {
        return GroupedFixedInteger(static_cast<std::int64_t>(value), decimals);
    }
    static std::string GroupedFixed(float value, int decimals);
    static std::string GroupedFixed(double value, int decimals);

    /// "F<decimals>": exactly `decimals` decimals (0 to 30), no separators.
    static std::string Fixed(float value, int decimals);
    static std::string Fixed(double value, int decimals);

    /// "D<digits>": the whole number zero padded to at least `digits` digits (0 to 64),
    /// minus sign in front: 7 with 2 gives "07", 7 with 3 gives "007", -5 with 2 gives "-05".
    static std::string ZeroPadded(std::int64_t value, int digits);

    /// The shortest text that reads back as the same value: 5.5f -> "5.5", 5.0f -> "5",
    /// 0.1f -> "0.1"; very large or small values use an exponent ("1e+20"); "NaN",
    /// "Infinity" and "-Infinity" for the special values.
    static std::string Shortest(float value);
    static std::string Shortest(double value);

private:
    static std::string GroupedInteger(std::int64_t value);
    static std::string GroupedFixedInteger(std::int64_t value, int decimals);
};

}  // namespace core
