/*
 * Writes numbers as text without depending on the locale. Reals with a set number of decimals pass
 * through three steps: ToDecimal takes their shortest decimal digits, ScaledRounded rounds those
 * digits as text, and Compose puts in the sign, separators and point. Integers skip the rounding
 * and work from their magnitude. NaN and the infinities must be turned away before ToDecimal,
 * which expects digits.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace core {
namespace {

// These limits bound the length of the text whatever count a pattern asks for; larger counts are
// clamped.
constexpr int kMaxDecimals = 30;
constexpr int kMaxPadding = 64;

/// A real as decimal digits: value = 0.d1 d2 ... dn x 10^point, digits without a sign.
struct Decimal {
    bool negative = false;
    std::string digits;
    // May be zero or negative: 1234.5 is "12345" with point 4, and 0.05 is "5" with point -1.
    int point = 0;
};

// Only for values that are not finite: anything but NaN is reported as an infinity.
std::string SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

/// Splits the shortest scientific text ("-1.2345e+03") into digits and point position.
template <class Real>
Decimal ToDecimal(Real value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    Decimal d;
    if (ec != std::errc{}) return d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so a '+' is stepped over.
    if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    // Scientific text has one digit before its point and this form has none, hence the extra 1:
    // 1.2345e+03 gives 4.
    d.point = exponent + 1;
    return d;
}

/// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    // Reached only when every digit was 9: "99" has become "00" and ends as "100", one digit
    // longer.
    digits.insert(digits.begin(), '1');
}

/// Rounds |d| to `decimals` places, half away from zero, and returns the digits of
/// |d| x 10^decimals as a whole number (at least one digit).
std::string ScaledRounded(const Decimal& d, int decimals) {
    // How many leading digits survive. For 1.05 with 1 decimal, "105" has point 1, so 2 are kept:
    // "10", then the next digit, 5, raises it to "11", which Compose writes as "1.1".
    const int keep = d.point + decimals;
    const int n = static_cast<int>(d.digits.size());
    // With nothing kept, only keep == 0 can round up, since the first digit then sits just after
    // the last place: 0.5 to no decimals gives "1". For 0.05 keep is -1, and the result is "0".
    if (keep <= 0) return (keep == 0 && n > 0 && d.digits[0] >= '5') ? "1" : "0";
    std::string m = d.digits.substr(0, static_cast<std::size_t>(std::min(keep, n)));
    // Restores places that the shortest digits leave out: 1500 is "15" with point 4 and becomes
    // "1500".
    m.append(static_cast<std::size_t>(std::max(0, keep - n)), '0');
    if (keep < n && d.digits[static_cast<std::size_t>(keep)] >= '5') Increment(m);
    return m;
}

bool AllZero(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

std::string Group(std::string_view whole) {
    std::string out;
    out.reserve(whole.size() + whole.size() / 3);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one before
        // the 2 and one before the 5. Testing i > 0 keeps "123" from starting with a comma.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

/// Fixed-point text of |value| x 10^-decimals given its whole-number digits `m`.
std::string Compose(bool negative, std::string m, int decimals, bool grouped) {
    // Judged on the rounded digits, so -0.04 with 1 decimal gives "0.0" without a minus.
    const bool zero = AllZero(m);
    // Leaves at least one digit before the point: "5" with 2 decimals becomes "005", written
    // "0.05".
    if (static_cast<int>(m.size()) <= decimals) m.insert(0, static_cast<std::size_t>(decimals + 1) - m.size(), '0');
    // A view into `m`, which must not change from here on.
    std::string_view whole(m.data(), m.size() - static_cast<std::size_t>(decimals));
    while (whole.size() > 1 && whole.front() == '0') whole.remove_prefix(1);
    std::string out = negative && !zero ? "-" : "";
    out += grouped ? Group(whole) : std::string(whole);
    if (decimals > 0) {
        out += '.';
        out.append(m, m.size() - static_cast<std::size_t>(decimals));
    }
    return out;
}

template <class Real>
std::string FixedText(Real value, int decimals, bool grouped) {
    if (!std::isfinite(value)) return SpecialText(value);
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    Decimal d = ToDecimal(value);
    return Compose(d.negative, ScaledRounded(d, decimals), decimals, grouped);
}

template <class Real>
std::string GroupedReal(Real value) {
    if (!std::isfinite(value)) return SpecialText(value);
    Decimal d = ToDecimal(value);
    std::string m = ScaledRounded(d, 0);
    // Tested after rounding, so 0.4 gives an empty text while 0.5 gives "1".
    if (AllZero(m)) return "";
    return Compose(d.negative, std::move(m), 0, true);
}

/// Digits of |value| without a sign; safe for the most negative value.
std::string Magnitude(std::int64_t value) {
    // Negated as unsigned, where wrapping is defined; the smallest int64 has no positive
    // counterpart in its own type.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return std::string(buffer, end);
}

template <class Real>
std::string ShortestText(Real value) {
    if (!std::isfinite(value)) return SpecialText(value);
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) return "";
    return std::string(buffer, end);
}

}  // namespace

std::string NumberFormat::GroupedInteger(std::int64_t value) {
    if (value == 0) return "";
    return (value < 0 ? "-" : "") + Group(Magnitude(value));
}

std::string NumberFormat::Grouped(float value) { return GroupedReal(value); }
std::string NumberFormat::Grouped(double value) { return GroupedReal(value); }

// An integer's decimals are all zeros, so they are appended as text: 1234 with 1 gives "1,234.0".
// Avoiding a double keeps every digit of large values.
std::string NumberFormat::GroupedFixedInteger(std::int64_t value, int decimals) {
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    std::string out = (value < 0 ? "-" : "") + Group(Magnitude(value));
    if (decimals > 0) out += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    return out;
}

std::string NumberFormat::GroupedFixed(float value, int decimals) { return FixedText(value, decimals, true); }
std::string NumberFormat::GroupedFixed(double value, int decimals) { return FixedText(value, decimals, true); }
std::string NumberFormat::Fixed(float value, int decimals) { return FixedText(value, decimals, false); }
std::string NumberFormat::Fixed(double value, int decimals) { return FixedText(value, decimals, false); }

std::string NumberFormat::ZeroPadded(std::int64_t value, int digits) {
    std::string m = Magnitude(value);
    // The width counts digits only, as the sign is added after padding. Longer numbers are never
    // cut.
    const auto width = static_cast<std::size_t>(std::clamp(digits, 0, kMaxPadding));
    if (m.size() < width) m.insert(0, width - m.size(), '0');
    return value < 0 ? "-" + m : m;
}

std::string NumberFormat::Shortest(float value) { return ShortestText(value); }
std::string NumberFormat::Shortest(double value) { return ShortestText(value); }

}  // namespace core
