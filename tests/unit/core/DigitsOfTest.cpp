/*
 * Checks the reading of a number out of an object's name, where the digits are joined wherever
 * they stand and a number too large for an int counts as none.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/DigitsOf.h"

TEST(DigitsOf, KeepsOnlyDigitsAndNeverOverflows) {
    struct Case {
        const char* name;
        std::optional<int> want;
    };
    const Case cases[] = {
        {"Button (3)", 3},
        {"Slot12", 12},
        {"Stage_1_2", 12},
        {"Slot007", 7},
        {"0000000000000012", 12},
        {"보스 (5)", 5},
        {"Slot0", 0},
        {"2147483647", std::numeric_limits<int>::max()},
        {"NoDigits", std::nullopt},
        {"", std::nullopt},
        {"2147483648", std::nullopt},
        {"Item 99999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(core::TryDigitsOf(c.name), c.want) << c.name;
        // The plain form turns a missing number into 0, so only the Try form tells "Slot0" from
        // "NoDigits".
        EXPECT_EQ(core::DigitsOf(c.name), c.want.value_or(0)) << c.name;
    }
}
