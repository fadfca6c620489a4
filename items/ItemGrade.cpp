/*
 * Looks up grade bonuses and names in two fixed tables indexed by grade, with a neutral answer for
 * grades outside them.
 */
#include "items/ItemGrade.h"

#include <array>

namespace items {
namespace {

// Needs kHighest + 1 entries, as Bonus checks the grade against kHighest and not the array size.
constexpr std::array<std::int32_t, 7> kBonus{0, 5, 12, 21, 32, 45, 60};

const std::array<core::LocalText, 7>& Names() {
    static const std::array<core::LocalText, 7> names{{
        {"일반", "Normal"},
        {"레어", "Rare"},
        {"에픽", "Epik"},
        {"유니크", "Unique"},
        {"레전드리", "Legendary"},
        {"신화", "Mythic"},
        {"파멸", "Ruin"},
    }};
    return names;
}

}  // namespace

std::int32_t ItemGrade::Bonus(int level) {
    return level >= 0 && level <= kHighest ? kBonus[static_cast<std::size_t>(level)] : 0;
}

const core::LocalText& ItemGrade::Name(int level) {
    // Static because the function returns a reference.
    static const core::LocalText none{};
    return level >= 0 && level <= kHighest ? Names()[static_cast<std::size_t>(level)] : none;
}

}  // namespace items
