// Item records: what Item(itemNum) derives from the catalogue row and the grade.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "items/ItemGrade.h"
#include "items/ItemType.h"
#include "items/Items.h"

namespace {

// Builds item records and compares their derived fields with known catalogue values. Record sets
// the number and grade before calling Item, because the derived stat and price depend on the
// grade. The later tests use the constructors instead, which take the stored fields and derive the
// rest themselves.
items::Items Record(int itemNum, int level) {
    items::Items r;
    r.itemNum = itemNum;
    r.level = level;
    r.Item(itemNum);
    return r;
}

class ItemsTest : public ::testing::Test {
protected:
    // Each test gets its own engine, constructed before the test body runs.
    engine::Engine engine{engine::EngineOptions{}};
};

}  // namespace

TEST_F(ItemsTest, GradeAddsItsBonusAndMultipliesThePrice) {
    struct Case {
        int itemNum, level, stat, price;
    };
    // The price is the catalogue price times grade + 1, even for a grade outside the stat range:
    // 313 at grade 9 costs 2200 x 10 = 22,000 while its stat gets no bonus.
    const Case cases[] = {
        {1306, 6, 130, 18'900},                         // grade-6 Dark Knight Belt: 70 + 60, 2700 x 7
        {301, 1, 65, 800},                              // Rare Long Sword
        {300, 0, 30, 100},                              // grade 0 sells for the catalogue price
        {406, 3, 221, 10'800},  {313, 9, 163, 22'000},  // a grade outside 0..6 adds no stat
        {210, 0, 5000, 5000},
    };
    for (const Case& c : cases) {
        const items::Items r = Record(c.itemNum, c.level);
        EXPECT_EQ(r.stat, c.stat) << c.itemNum << " grade " << c.level;
        EXPECT_EQ(r.price, c.price) << c.itemNum << " grade " << c.level;
        EXPECT_TRUE(r.known);
    }
}

TEST_F(ItemsTest, TypeAndCatalogueFieldsComeFromTheRow) {
    const items::Items belt = Record(1306, 0);
    EXPECT_EQ(belt.type, items::ItemType::Belt);
    EXPECT_EQ(belt.equipLv, 270);
    EXPECT_EQ(belt.names, "Dark Knight Belt");
    EXPECT_EQ(belt.icon, "Item/Belt/Belt_07");
    const items::Items gold = Record(100, 0);
    EXPECT_EQ(gold.type, items::ItemType::Scroll);
    EXPECT_EQ(gold.equipLv, 0);
    EXPECT_EQ(gold.desc, "Used to upgrade items");
    EXPECT_EQ(Record(1301, 0).names, "Cooper Belt");
}

TEST_F(ItemsTest, PlaceholderHasTypeZeroNameZeroAndNoIcon) {
    const items::Items p = Record(0, 0);
    EXPECT_EQ(p.type, 0);
    EXPECT_EQ(p.names, "0");
    EXPECT_EQ(p.icon, "");
    EXPECT_EQ(p.price, 0);
}

TEST_F(ItemsTest, UnknownNumberKeepsItsStoredFieldsAndShowsAsUnknown) {
    // The number 1399 has no catalogue row, but its type still follows from the number: 1399 / 100
    // = 13.
    items::Items r(4, {3, 1, 2, 0, 2, 1, 0, 1399, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(r.known);
    EXPECT_EQ(r.itemNum, 1399);
    EXPECT_EQ(r.type, 13);
    EXPECT_EQ(r.level, 2);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.stat, 0);
    EXPECT_EQ(r.price, 0);
    EXPECT_EQ(r.names, "Unknown Item");
    EXPECT_EQ(r.icon, items::Items::kUnknownIcon);
    // The stored values must come back unchanged, so saving an unknown item does not lose its
    // data.
    EXPECT_EQ(r.StoredFields(), (items::Items::Stored{3, 1, 2, 0, 2, 1, 0, 1399, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ItemsTest, FullConstructorKeepsStoredOrderAndDerivesTheRest) {
    // The first argument is the key. The other fifteen follow the order of Stored, starting with
    // count, enchant, enchantSlot, enchantStat and grade.
    items::Items r(7, 0, 3, 4, 2, 1, 1, 1, 301, 5, 1, 2, 3, 10, 20, 30);
    EXPECT_EQ(r.key, 7);
    EXPECT_EQ(r.StoredFields(), (items::Items::Stored{0, 3, 4, 2, 1, 1, 1, 301, 5, 1, 2, 3, 10, 20, 30}));
    EXPECT_EQ(r.stat, 65);
    // The total is 65 from the row and grade, 2 from enchantStat and 5 from power, which makes 72.
    // The trailing 10, 20 and 30 are not part of it.
    EXPECT_EQ(r.TotalStat(), 65 + 2 + 5);
}

TEST(ItemGrade, NamesInBothLanguages) {
    EXPECT_EQ(items::ItemGrade::Name(0).en, "Normal");
    EXPECT_EQ(items::ItemGrade::Name(2).en, "Epik");
    EXPECT_EQ(items::ItemGrade::Name(2).ko, "에픽");
    EXPECT_EQ(items::ItemGrade::Name(6).ko, "파멸");
    EXPECT_EQ(items::ItemGrade::Name(6).en, "Ruin");
    // A grade past the last one yields an empty name.
    EXPECT_EQ(items::ItemGrade::Name(7).en, "");
}
