// The monster kinds file as the game ships it: it loads cleanly, holds the whole roster at
// the agreed levels, and every drop table and sound it names exists.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "player/LevelTable.h"
#include "world/DropTables.h"
#include "world/MonsterFormulas.h"
#include "world/MonsterKinds.h"

using world::MonsterKind;
using world::MonsterKinds;

namespace {

struct Loaded {
    MonsterKinds table;
    std::vector<std::string> errors;
};

const Loaded& Shipped() {
    static const Loaded loaded = [] {
        Loaded l;
        const std::string path = std::string(QUORVALE_SOURCE_DIR) + "/content/monsters/kinds.json";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        l.table = MonsterKinds::Parse(text.str(), path, &l.errors);
        return l;
    }();
    return loaded;
}

struct RosterEntry {
    const char* name;
    int region;
    int lv;
};

// The kinds the maps place by name, with their regions and levels.
const RosterEntry kRoster[] = {
    {"Sprout", 1, 1}, {"Slime", 1, 3}, {"Mushroom", 1, 5}, {"Snail", 1, 8}, {"Beetle", 1, 11}, {"Boar", 1, 14},
    {"SandSlime", 2, 16}, {"Cactus", 2, 20}, {"Scorpion", 2, 24}, {"Jackal", 2, 28}, {"Mummy", 2, 33},
    {"Sandworm", 2, 38}, {"DesertGolem", 2, 43},
    {"SnowBunny", 3, 46}, {"IceSlime", 3, 51}, {"Penguin", 3, 56}, {"Yeti", 3, 62}, {"FrostWolf", 3, 68},
    {"IceGolem", 3, 73},
    {"Frog", 4, 76}, {"BogSlime", 4, 81}, {"Leech", 4, 86}, {"SwampLizard", 4, 92}, {"MarshWraith", 4, 98},
    {"Crocodile", 4, 103},
    {"Scarab", 5, 106}, {"StoneGuard", 5, 112}, {"Cobra", 5, 118}, {"JackalPriest", 5, 124}, {"GoldGolem", 5, 131},
    {"Sphinx", 5, 137},
    {"FireImp", 6, 141}, {"LavaSlime", 6, 147}, {"Salamander", 6, 153}, {"MagmaTurtle", 6, 159},
    {"FireDrake", 6, 165}, {"LavaGolem", 6, 172},
    {"CaveBat", 7, 176}, {"CrystalSpider", 7, 182}, {"GemBeetle", 7, 188}, {"CaveTroll", 7, 194},
    {"CrystalGolem", 7, 200}, {"Basilisk", 7, 207},
    {"Harpy", 8, 211}, {"CloudSprite", 8, 216}, {"StormEagle", 8, 222}, {"Griffin", 8, 228},
    {"ThunderGolem", 8, 235},
    {"Skeleton", 9, 241}, {"Ghost", 9, 247}, {"DarkKnight", 9, 253}, {"Gargoyle", 9, 259}, {"Vampire", 9, 265},
    {"VoidSlime", 10, 271}, {"StarWisp", 10, 277}, {"Shade", 10, 283}, {"AbyssKnight", 10, 289},
    {"VoidDragon", 10, 295}, {"Eclipse", 10, 300},
};

std::string TableName(const MonsterKind& k) {
    return (k.boss ? "DropBoss_" : "DropEquip_") + std::to_string(k.dropItemNum);
}

}  // namespace

TEST(KindsFile, LoadsWithoutProblems) {
    const Loaded& l = Shipped();
    for (const std::string& e : l.errors) ADD_FAILURE() << e;
    EXPECT_FALSE(l.table.kinds().empty());
}

TEST(KindsFile, EveryRosterKindIsPresentWithItsRegionAndLevel) {
    const MonsterKinds& t = Shipped().table;
    for (const RosterEntry& r : kRoster) {
        const MonsterKind* k = t.Find(r.name);
        ASSERT_NE(k, nullptr) << r.name;
        EXPECT_FALSE(k->boss) << r.name;
        EXPECT_EQ(k->region, r.region) << r.name;
        EXPECT_EQ(k->lv, r.lv) << r.name;
    }
    EXPECT_EQ(t.kinds().size(), std::size(kRoster)) << "a kind outside the roster";
}

TEST(KindsFile, TenBossesOnePerRegionWithThreeAttacks) {
    const MonsterKinds& t = Shipped().table;
    const int levels[] = {15, 45, 75, 105, 140, 175, 210, 240, 270, 300};
    ASSERT_EQ(t.bosses().size(), 10u);
    for (int n = 0; n < 10; ++n) {
        const MonsterKind* b = t.Find("Boss_" + std::to_string(n));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_TRUE(b->boss);
        EXPECT_EQ(b->lv, levels[n]);
        EXPECT_EQ(b->region, n + 1);
        EXPECT_EQ(b->dropItemNum, n) << "boss " << n << " pays its own table";
        EXPECT_GT(b->bossSize, 1.0f);
        ASSERT_EQ(b->attacks.size(), 3u);
        for (const auto& a : b->attacks) {
            EXPECT_GT(a.size.x, 0.0f);
            EXPECT_GT(a.size.y, 0.0f);
        }
    }
}

TEST(KindsFile, RareMonsterIsTinyAndGenerous) {
    const MonsterKind& r = Shipped().table.rare();
    EXPECT_EQ(r.name, "Monster_0");
    EXPECT_FALSE(r.boss);
    EXPECT_LE(r.hp_Max, 10) << "it loses exactly one HP a hit";
    // It should be worth far more than the kinds of its level band.
    const MonsterKind* top = Shipped().table.Find("Eclipse");
    ASSERT_NE(top, nullptr);
    EXPECT_GE(r.dropExp, top->dropExp / 2);
}

TEST(KindsFile, RareScrollTablesExactlyFromLevel240) {
    for (const MonsterKind& k : Shipped().table.kinds()) {
        const bool rareTable = k.dropItemNum == 6 || k.dropItemNum == 7;
        EXPECT_EQ(rareTable, k.lv >= 240) << k.name << " level " << k.lv << " uses " << TableName(k);
        EXPECT_GE(k.dropItemNum, 1) << k.name << " drops nothing";
        EXPECT_LE(k.dropItemNum, 7) << k.name;
    }
}

TEST(KindsFile, EveryNamedDropTableExists) {
    const MonsterKinds& t = Shipped().table;
    std::vector<const MonsterKind*> all;
    for (const auto& k : t.kinds()) all.push_back(&k);
    for (const auto& k : t.bosses()) all.push_back(&k);
    all.push_back(&t.rare());
    for (const MonsterKind* k : all) EXPECT_NE(world::DropTables::Find(TableName(*k)), nullptr) << k->name << ": " << TableName(*k);
}

TEST(KindsFile, ValuesAreUsable) {
    const MonsterKinds& t = Shipped().table;
    std::vector<const MonsterKind*> all;
    for (const auto& k : t.kinds()) all.push_back(&k);
    for (const auto& k : t.bosses()) all.push_back(&k);
    all.push_back(&t.rare());
    std::set<std::string> names;
    for (const MonsterKind* k : all) {
        EXPECT_TRUE(names.insert(k->name).second) << k->name << " twice";
        EXPECT_GE(k->dieSound, 1) << k->name;
        EXPECT_LE(k->dieSound, 10) << k->name;
        EXPECT_GT(k->attack, 0) << k->name;
        EXPECT_GT(k->hp_Max, 0) << k->name;
        EXPECT_GT(k->dropExp, 0) << k->name;
        EXPECT_GT(k->dropCoin, 0) << k->name;
        EXPECT_GT(k->move_speed, 0.0f) << k->name;
        EXPECT_FALSE(k->look.shape.empty()) << k->name;
        EXPECT_GT(k->look.size, 0.0f) << k->name;
    }
}

// The first level of a new character on the beginners' field: two to four kills.
TEST(KindsBalance, FirstLevelTakesTwoToFourKills) {
    const std::int64_t need = *player::LevelTable::ExpMax(1);
    for (const char* name : {"Sprout", "Slime"}) {
        const MonsterKind* k = Shipped().table.Find(name);
        ASSERT_NE(k, nullptr);
        const std::int64_t exp = world::MonsterFormulas::KillExp(k->dropExp, 0.0f, 0, k->lv, 1);
        ASSERT_GT(exp, 0);
        const std::int64_t kills = (need + exp - 1) / exp;
        EXPECT_GE(kills, 2) << name;
        EXPECT_LE(kills, 4) << name;
    }
}

// A higher kind pays more: otherwise players would stay on an easier field.
TEST(KindsBalance, ExperienceRisesWithLevel) {
    std::vector<const MonsterKind*> byLevel;
    for (const auto& k : Shipped().table.kinds()) byLevel.push_back(&k);
    std::sort(byLevel.begin(), byLevel.end(), [](auto* a, auto* b) { return a->lv < b->lv; });
    for (std::size_t i = 1; i < byLevel.size(); ++i) {
        EXPECT_GT(byLevel[i]->dropExp, byLevel[i - 1]->dropExp) << byLevel[i]->name;
        EXPECT_GT(byLevel[i]->hp_Max, byLevel[i - 1]->hp_Max) << byLevel[i]->name;
        EXPECT_GE(byLevel[i]->attack, byLevel[i - 1]->attack) << byLevel[i]->name;
    }
}
