/*
 * Joins the ASCII digits scattered through a name into one number, with 0 as the fallback for
 * callers that need a plain int.
 */
#include "core/DigitsOf.h"

#include <cstdint>
#include <limits>

namespace core {

std::optional<int> TryDigitsOf(std::string_view name) {
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t value = 0;
    bool any = false;
    for (char c : name) {
        if (c < '0' || c > '9') continue;
        any = true;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the name is.
        if (value > kMax) return std::nullopt;
    }
    if (!any) return std::nullopt;
    return static_cast<int>(value);
}

int DigitsOf(std::string_view name) { return TryDigitsOf(name).value_or(0); }

}  // namespace core
