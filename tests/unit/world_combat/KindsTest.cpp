// Reading the monster kinds table: values, bosses, the rare monster, and problems named
// with their file and JSON path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "world/MonsterKinds.h"

namespace {

// Absolute path built from the source directory, so the test can run from any working directory.
std::string Fixture() { return std::string(QUORVALE_SOURCE_DIR) + "/tests/unit/world_combat/kinds_fixture.json"; }

// Both texts must stand in the same message; a file name in one and a path in another do not
// count.
bool Mentions(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MonsterKinds, LoadsKindsBossesAndTheRareMonster) {
    const world::MonsterKinds table = world::MonsterKinds::Load(Fixture());
    const world::MonsterKind* slime = table.Find("TestSlime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->lv, 3);
    EXPECT_EQ(slime->hp_Max, 60);
    EXPECT_EQ(slime->dropCoin, 50);
    EXPECT_FLOAT_EQ(slime->move_speed, 1.5f);
    EXPECT_EQ(slime->look.shape, "slime");
    EXPECT_FLOAT_EQ(slime->look.size, 0.9f);
    EXPECT_FALSE(slime->boss);
    const world::MonsterKind* boss = table.Find("TestBoss_3");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->boss);
    // Must hold before the attacks are indexed below.
    ASSERT_EQ(boss->attacks.size(), 3u);
    EXPECT_FLOAT_EQ(boss->attacks[0].size.x, 2.0f);
    EXPECT_FLOAT_EQ(boss->attacks[2].length, 1.0f);
    EXPECT_EQ(table.rare().name, "Monster_0");
    // Compares addresses: Find returns the table's own rare entry, not a copy, so the pointer is
    // valid only while the table lives.
    EXPECT_EQ(table.Find("Monster_0"), &table.rare());
    EXPECT_EQ(table.Find("Nobody"), nullptr);
}

TEST(MonsterKinds, ProblemsNameTheFileAndPath) {
    std::vector<std::string> errors;
    // Several faults in one text show that reading goes on after the first: a wrong type, a
    // missing name, a repeated name, a number too large and a negative length.
    const world::MonsterKinds table = world::MonsterKinds::Parse(R"({
        "kinds": [ { "name": "A", "lv": "three", "hp_Max": 10 }, { "lv": 4 }, { "name": "A" },
                   { "name": "G", "lv": 5000000000, "hp_Max": 9000000000 } ],
        "bosses": [ { "name": "B", "attacks": [ { "length": -1 } ] } ] })",
                                                                 "kinds.json", &errors);
    EXPECT_TRUE(Mentions(errors, "kinds.json", "/kinds/0")) << "wrong type of lv";
    EXPECT_TRUE(Mentions(errors, "kinds.json", "/kinds/1")) << "no name";
    EXPECT_TRUE(Mentions(errors, "kinds.json", "defined twice"));
    EXPECT_TRUE(Mentions(errors, "kinds.json", "/bosses/0"));
    ASSERT_NE(table.Find("A"), nullptr);
    // The kind is kept; just the unreadable level is replaced, by 1.
    EXPECT_EQ(table.Find("A")->lv, 1) << "a faulty value falls back";
    // 5,000,000,000 exceeds the 32-bit maximum of 2,147,483,647, while the larger HP in the same
    // entry is accepted.
    EXPECT_TRUE(Mentions(errors, "kinds.json", "/kinds/3")) << "a level beyond 32 bits";
    ASSERT_NE(table.Find("G"), nullptr);
    EXPECT_EQ(table.Find("G")->hp_Max, 9'000'000'000) << "HP is a 64-bit amount";
    ASSERT_NE(table.Find("B"), nullptr);
    // The text lists one attack, and that one is faulty; the list is still filled up to three, so
    // code may index 0 to 2.
    EXPECT_EQ(table.Find("B")->attacks.size(), 3u) << "a boss always has three attacks";
}

TEST(MonsterKinds, AFaultyFileGivesAnEmptyTable) {
    std::vector<std::string> errors;
    const world::MonsterKinds table = world::MonsterKinds::Parse("{ not json", "broken.json", &errors);
    EXPECT_TRUE(table.kinds().empty());
    EXPECT_TRUE(Mentions(errors, "broken.json", "JSON"));
    // A file that cannot be opened also gives an empty table, here without an error list being
    // passed.
    EXPECT_TRUE(world::MonsterKinds::Load("/nonexistent/kinds.json").kinds().empty());
}
