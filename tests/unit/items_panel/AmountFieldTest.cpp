// The typed amount reader and the checked coin totals.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Engine.h"
#include "items/AmountField.h"
#include "items/ItemSale.h"
#include "items/panel/Option.h"

namespace {

using items::AmountField;

// The kind keeps a blank field, a text that is no number and a real number apart, so a typed 0 is
// not mistaken for an empty field. Texts that are not numbers carry the value 0.
TEST(AmountField, ParseTable) {
    using K = AmountField::Kind;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* text;
        K kind;
        std::int64_t value;
    };
    // Spaces around the number are dropped, but the rest must be a number as a whole: "3a" is
    // refused and not read as 3. Leading zeros do not mean octal, so "0010" is 10. The value
    // 4,294,967,306 is 2^32 + 10 and would shrink to 10 in 32 bits. Too large a negative stops at
    // -kMax, one above the lowest 64-bit value, so it can still be negated.
    const Case cases[] = {
        {"", K::Empty, 0},
        {"  ", K::Empty, 0},
        {"abc", K::NotNumber, 0},
        {"1.5", K::NotNumber, 0},
        {"3a", K::NotNumber, 0},
        {"-", K::NotNumber, 0},
        {"0", K::Number, 0},
        {"-3", K::Number, -3},
        {"11", K::Number, 11},
        {" 7 ", K::Number, 7},
        {"0010", K::Number, 10},
        {"4294967306", K::Number, 4'294'967'306},
        {"9223372036854775807", K::Number, kMax},
        {"99999999999999999999", K::Number, kMax},  // saturates, never wraps
        {"-99999999999999999999", K::Number, -kMax},
    };
    for (const Case& c : cases) {
        const AmountField::Amount a = AmountField::Parse(c.text);
        // The text is printed in quotes so that a failing blank or padded row can be recognised.
        EXPECT_EQ(a.kind, c.kind) << '"' << c.text << '"';
        EXPECT_EQ(a.value, c.value) << '"' << c.text << '"';
    }
}

// The arguments are coins owned, price, amount and ceiling, and coins + price x amount has to stay
// strictly below the ceiling. The first check gives 1,000 + 25 x 3 = 1,075. Multiplying first and
// comparing afterwards would not do, as signed overflow is undefined in C++.
TEST(AmountField, CeilingIsCheckedWithoutOverflow) {
    constexpr std::int64_t kCeiling = 99'999'999;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    EXPECT_TRUE(AmountField::BelowCeiling(1000, 25, 3, kCeiling));
    EXPECT_FALSE(AmountField::BelowCeiling(99'999'990, 10, 1, kCeiling));  // would reach 100,000,000
    EXPECT_FALSE(AmountField::BelowCeiling(99'999'989, 10, 1, kCeiling));  // exactly the ceiling
    EXPECT_TRUE(AmountField::BelowCeiling(99'999'988, 10, 1, kCeiling));
    // A price x amount beyond 32 bits, and beyond 64 bits, must refuse rather than wrap.
    EXPECT_FALSE(AmountField::BelowCeiling(0, 2'147'483'647, 2'147'483'647, kCeiling));
    EXPECT_FALSE(AmountField::BelowCeiling(0, 2'147'483'647, kMax, kCeiling));
    // A total too large for 64 bits stops at the largest value, and a negative amount gives 0
    // instead of -75, so a total cannot turn into a charge.
    EXPECT_EQ(AmountField::Total(2'147'483'647, kMax), kMax);
    EXPECT_EQ(AmountField::Total(25, -3), 0);
}

// Zero gives an empty text, not "0", so a caller that wants a visible zero has to write it. The
// minus sign stands outside the grouping.
TEST(ItemTexts, ThousandsSeparators) {
    EXPECT_EQ(items::Option::Thousands(0), "");
    EXPECT_EQ(items::Option::Thousands(25), "25");
    EXPECT_EQ(items::Option::Thousands(1000), "1,000");
    EXPECT_EQ(items::Option::Thousands(99'999'999), "99,999,999");
    EXPECT_EQ(items::Option::Thousands(-1234567), "-1,234,567");
}

// The tables can be read before any engine exists and then answer in English. An index without an
// entry gives an empty text or white, whether it lies past the end, like Level(7), or in a gap,
// like StatName(2).
TEST(ItemTexts, NamingTablesInEnglishWithoutAnEngine) {
    EXPECT_EQ(items::Option::Level(2), "Epik");
    EXPECT_EQ(items::Option::Level(7), "");
    EXPECT_EQ(items::Option::Color(6), engine::Color::Bytes(255, 0, 0));
    EXPECT_EQ(items::Option::Color(-1), engine::Color::White());
    EXPECT_EQ(items::Option::Type(10), "EarAcc");
    EXPECT_EQ(items::Option::Type(14), "");
    EXPECT_EQ(items::Option::StatName(1), "+Stat");
    EXPECT_EQ(items::Option::StatName(8), "Combat");
    EXPECT_EQ(items::Option::StatName(11), "CritDamage");
    EXPECT_EQ(items::Option::StatName(2), "");
    EXPECT_EQ(items::Option::Percent_StatName(9), "%");
    EXPECT_EQ(items::Option::Percent_StatName(8), "");
    EXPECT_EQ(items::Option::MagicEnchant(8), "Crit Damage");
    EXPECT_EQ(items::Option::MagicEnchant(12), "Drop Rate");
    // The percent sign depends on the option: the drop rate has one, while options 4 and 11 are
    // plain numbers.
    EXPECT_EQ(items::Option::Percent_Magic(11), "");
    EXPECT_EQ(items::Option::Percent_Magic(12), "%");
    EXPECT_EQ(items::Option::Percent_Magic(4), "");
}

}  // namespace

namespace {

TEST(ItemTexts, KoreanWhenTheSystemLanguageIsKorean) {
    // The language has to be set before the engine is built from these options. The engine then
    // lives until the end of the test and so covers each lookup below.
    engine::EngineOptions options;
    options.language = engine::SystemLanguage::Korean;
    engine::Engine engine{options};
    EXPECT_EQ(items::Option::Level(6), "파멸");
    EXPECT_EQ(items::Option::Type(12), "반지");
    EXPECT_EQ(items::Option::StatName(13), "추가경험치");
    EXPECT_EQ(items::Option::MagicEnchant(3), "HP");
    EXPECT_EQ(items::Option::MagicEnchant(11), "추가코인");
}

}  // namespace

namespace {

// The refusal order of the panel's sell and destroy buttons.
TEST(ItemSale, SellAndDestroyVerdicts) {
    using items::AmountField;
    using items::ItemSale;
    using items::SaleVerdict;
    // The typed text goes through the real parser, so the verdicts are tested on the same kinds
    // and values that the parser produces.
    const auto n = [](const char* text) { return AmountField::Parse(text); };
    constexpr std::int64_t kMax = 99'999'999;
    // The default verdict stands for an empty, zero or negative amount typed against an existing
    // stack; the two refusals each carry the notice to show.
    const SaleVerdict sell{true, ""}, nothing{}, notEnough{false, "notEnoughItem"}, full{false, "coinFull"};
    EXPECT_EQ(ItemSale::SellStack(10, n("3"), 1000, 25, kMax), sell);
    EXPECT_EQ(ItemSale::SellStack(10, n("10"), 1000, 25, kMax), sell);
    EXPECT_EQ(ItemSale::SellStack(10, n(""), 1000, 25, kMax), nothing);
    EXPECT_EQ(ItemSale::SellStack(10, n("-3"), 1000, 25, kMax), nothing);
    EXPECT_EQ(ItemSale::SellStack(10, n("11"), 1000, 25, kMax), notEnough);
    EXPECT_EQ(ItemSale::SellStack(0, n("-3"), 1000, 25, kMax), notEnough);  // no stack comes first
    // Both rules are broken here: 11 is more than the 10 owned, and the coins would pass the
    // ceiling. The missing items are reported first. In the next check 99,999,990 + 25 is too
    // much, so the ceiling is reported.
    EXPECT_EQ(ItemSale::SellStack(10, n("11"), 99'999'990, 25, kMax), notEnough);
    EXPECT_EQ(ItemSale::SellStack(10, n("1"), 99'999'990, 25, kMax), full);
    // The first flag means worn and the second locked. The lock is reported before the worn state.
    EXPECT_EQ(ItemSale::SellOne(true, true, 0, 10, kMax), (SaleVerdict{false, "locked"}));
    EXPECT_EQ(ItemSale::SellOne(true, false, 99'999'990, 10, kMax), full);  // the ceiling before "equiped"
    EXPECT_EQ(ItemSale::SellOne(true, false, 0, 10, kMax), (SaleVerdict{false, "equiped"}));
    // 99,999,988 + 10 = 99,999,998, the highest total that still stays below the ceiling.
    EXPECT_EQ(ItemSale::SellOne(false, false, 99'999'988, 10, kMax), sell);
    // Zero does nothing while there is a stack, but with no stack the same zero gives
    // "notEnoughItem". The full stack of 10 may be destroyed.
    EXPECT_EQ(ItemSale::DestroyStack(10, n("0")), nothing);
    EXPECT_EQ(ItemSale::DestroyStack(10, n("11")), notEnough);
    EXPECT_EQ(ItemSale::DestroyStack(0, n("0")), notEnough);
    EXPECT_EQ(ItemSale::DestroyStack(10, n("10")), sell);
    // Destroying pays no coins, so no ceiling is passed in; the order is again lock first, then
    // worn.
    EXPECT_EQ(ItemSale::DestroyOne(true, true), (SaleVerdict{false, "locked"}));
    EXPECT_EQ(ItemSale::DestroyOne(true, false), (SaleVerdict{false, "equiped"}));
    EXPECT_EQ(ItemSale::DestroyOne(false, false), sell);
}

}  // namespace
