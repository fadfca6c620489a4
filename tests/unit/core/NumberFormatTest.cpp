/*
 * Checks the texts made from numbers: grouping by thousands, fixed decimals, zero padding, the
 * shortest text of a real number, and templates with numbered places. Each test builds a list of
 * results beside the wanted texts and passes it to one helper, which compares them row by row. The
 * same value may look different by form, as zero is empty when grouped but "0.0" with one decimal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "core/NumberFormat.h"
#include "core/TextFormat.h"

using core::NumberFormat;
using core::TextFormat;

namespace {
// got is already formatted when the list is built, so the helper only compares texts.
struct Case {
    std::string got;
    const char* want;
};

void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const Case& c : cases) {
        // Rows are counted from 0 in the order they are written in the list.
        EXPECT_EQ(c.got, c.want) << "row " << row;
        ++row;
    }
}
}  // namespace

TEST(NumberFormat, ThousandsSeparatorsWithEmptyZero) {
    ExpectAll({
        {NumberFormat::Grouped(0), ""},
        {NumberFormat::Grouped(7), "7"},
        {NumberFormat::Grouped(999), "999"},
        {NumberFormat::Grouped(1000), "1,000"},
        {NumberFormat::Grouped(-1234), "-1,234"},
        {NumberFormat::Grouped(1234567), "1,234,567"},
        {NumberFormat::Grouped(std::numeric_limits<std::int32_t>::max()), "2,147,483,647"},
        {NumberFormat::Grouped(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        // Reals are rounded half away from zero first; a zero result is still empty.
        {NumberFormat::Grouped(0.4f), ""},
        {NumberFormat::Grouped(-0.4f), ""},
        {NumberFormat::Grouped(0.5f), "1"},
        {NumberFormat::Grouped(-2.5f), "-3"},
        {NumberFormat::Grouped(1234.5f), "1,235"},
        {NumberFormat::Grouped(999999.6), "1,000,000"},
    });
}

// Rounding works on the decimal text and not on the binary value. 2.675 is stored slightly below
// that figure, yet gives "2.68". A carry can lengthen the number, as 999.95 gives "1,000.0", and a
// negative value that rounds to zero loses its sign, as -0.04 gives "0.0".
TEST(NumberFormat, OneDecimalRoundsTheShownDigitsHalfAwayFromZero) {
    ExpectAll({
        {NumberFormat::GroupedFixed(1234.56, 1), "1,234.6"},
        {NumberFormat::GroupedFixed(1234.56f, 1), "1,234.6"},
        {NumberFormat::GroupedFixed(-1234.56f, 1), "-1,234.6"},
        {NumberFormat::GroupedFixed(0.4f, 1), "0.4"},
        {NumberFormat::GroupedFixed(0.0f, 1), "0.0"},
        {NumberFormat::GroupedFixed(-0.04f, 1), "0.0"},
        {NumberFormat::GroupedFixed(0.05f, 1), "0.1"},
        {NumberFormat::GroupedFixed(0.25f, 1), "0.3"},
        // 1.05f lies just below 1.05 in binary; its text "1.05" is what is rounded.
        {NumberFormat::GroupedFixed(1.05f, 1), "1.1"},
        {NumberFormat::GroupedFixed(-0.25f, 1), "-0.3"},
        {NumberFormat::GroupedFixed(999.95f, 1), "1,000.0"},
        {NumberFormat::GroupedFixed(1e-7f, 1), "0.0"},
        {NumberFormat::GroupedFixed(3.0e9f, 1), "3,000,000,000.0"},
        {NumberFormat::GroupedFixed(1234, 1), "1,234.0"},
        {NumberFormat::GroupedFixed(0, 1), "0.0"},
        {NumberFormat::GroupedFixed(2.675, 2), "2.68"},
        {NumberFormat::Fixed(1234.56f, 1), "1234.6"},
        {NumberFormat::Fixed(0.5f, 0), "1"},
    });
}

// The width counts digits without the sign, so -5 at width 2 is "-05". It is a least width: 123 at
// width 2 is not cut.
TEST(NumberFormat, ZeroPadding) {
    ExpectAll({
        {NumberFormat::ZeroPadded(7, 2), "07"},
        {NumberFormat::ZeroPadded(7, 3), "007"},
        {NumberFormat::ZeroPadded(-5, 2), "-05"},
        {NumberFormat::ZeroPadded(0, 2), "00"},
        {NumberFormat::ZeroPadded(123, 2), "123"},
        {NumberFormat::ZeroPadded(42, 0), "42"},
        {NumberFormat::ZeroPadded(std::numeric_limits<std::int64_t>::min(), 2), "-9223372036854775808"},
    });
}

TEST(NumberFormat, ShortestRoundTripText) {
    ExpectAll({
        {NumberFormat::Shortest(5.5f), "5.5"},
        {NumberFormat::Shortest(5.0f), "5"},
        {NumberFormat::Shortest(0.1f), "0.1"},
        {NumberFormat::Shortest(-0.25f), "-0.25"},
        {NumberFormat::Shortest(100.0f), "100"},
        {NumberFormat::Shortest(1.05f), "1.05"},
        {NumberFormat::Shortest(1e20f), "1e+20"},
        {NumberFormat::Shortest(0.1), "0.1"},
        {NumberFormat::Shortest(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {NumberFormat::Shortest(-std::numeric_limits<float>::infinity()), "-Infinity"},
    });
    // The text must hold enough digits to tell the float from its neighbours, including a third,
    // which has no finite decimal form, and the largest float.
    for (float v : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-30f, std::numeric_limits<float>::max()})
        EXPECT_EQ(std::stof(NumberFormat::Shortest(v)), v) << "reads back as the same value";
}

// A place may be used twice or out of order, and doubled braces stand for single ones. #,###
// leaves zero empty, as Grouped does. D pads whole numbers only, so 2.5 under D2 comes out as
// "2.5".
TEST(TextFormat, FillsPlaceholdersLikeTheGameTexts) {
    ExpectAll({
        {TextFormat::Format("판매:    {0:#,###}", 1234), "판매:    1,234"},
        {TextFormat::Format("Sell:    {0:#,###}", 0), "Sell:    "},
        {TextFormat::Format("{0:D2}:{1:D2}", 1, 5), "01:05"},
        {TextFormat::Format("{0:D3}", 7), "007"},
        {TextFormat::Format("{0:N1}", 0.4f), "0.4"},
        {TextFormat::Format("{1} {0} {1}", std::string("a"), 2.5f), "2.5 a 2.5"},
        {TextFormat::Format("{0} {1}", true, "text"), "True text"},
        {TextFormat::Format("{0:N}", 3), "3.00"},
        {TextFormat::Format("{{0}} {0}", 9), "{0} 9"},
        // Items that cannot be filled are copied as written instead of failing.
        {TextFormat::Format("{2} {x} {0", 1), "{2} {x} {0"},
        {TextFormat::Format("{0:D2}", 2.5f), "2.5"},
        {TextFormat::Format("}"), "}"},
    });
}
