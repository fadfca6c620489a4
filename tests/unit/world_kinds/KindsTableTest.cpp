// The monster kinds file as the game ships it: it loads cleanly, a few kinds sit at the
// agreed levels, every kind fits its region and its maps, and every drop table and sound it
// names exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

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

// The maps' spawners by kind name: kind -> the maps that place it.
std::map<std::string, std::set<int>> PlacedKinds() {
    std::map<std::string, std::set<int>> placed;
    const std::function<void(const nlohmann::json&, int)> walk = [&](const nlohmann::json& o, int map) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "Spawn") placed[c.value("monster", "")].insert(map);
        for (const auto& child : o.value("children", nlohmann::json::array())) walk(child, map);
    };
    for (const auto& entry : std::filesystem::directory_iterator(std::string(QUORVALE_SOURCE_DIR) + "/content/maps")) {
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in), std::stoi(entry.path().stem().string()));
    }
    return placed;
}

// The region a map lies in (maps 1000 and up are region 10's).
int RegionOf(int map) { return map >= 1000 ? 10 : map / 100; }

std::string TableName(const MonsterKind& k) {
    return (k.boss ? "DropBoss_" : "DropEquip_") + std::to_string(k.dropItemNum);
}

}  // namespace

TEST(KindsFile, LoadsWithoutProblems) {
    const Loaded& l = Shipped();
    for (const std::string& e : l.errors) ADD_FAILURE() << e;
    EXPECT_FALSE(l.table.kinds().empty());
}

TEST(KindsFile, SpotKindsKeepTheirRegionAndLevel) {
    struct Spot {
        const char* name;
        int region;
        int lv;
    };
    // The first kinds a new character meets, a region's first and last, and the strongest.
    const Spot spots[] = {{"Sprout", 1, 1}, {"Slime", 1, 3},      {"Boar", 1, 14},     {"SandSlime", 2, 16},
                          {"Yeti", 3, 62},  {"Skeleton", 9, 241}, {"Eclipse", 10, 300}};
    for (const Spot& spot : spots) {
        const MonsterKind* k = Shipped().table.Find(spot.name);
        ASSERT_NE(k, nullptr) << spot.name;
        EXPECT_FALSE(k->boss) << spot.name;
        EXPECT_EQ(k->region, spot.region) << spot.name;
        EXPECT_EQ(k->lv, spot.lv) << spot.name;
    }
}

// Every kind belongs between its region's gate and its region's boss, and the maps of its
// region place it: a kind no map places, or one placed outside its region, is a mistake.
TEST(KindsFile, EveryKindLivesOnTheMapsOfItsRegionBelowItsBoss) {
    const MonsterKinds& t = Shipped().table;
    std::map<int, int> bossLevel{{0, 0}};
    for (const MonsterKind& b : t.bosses()) bossLevel[b.region] = b.lv;
    const auto placed = PlacedKinds();
    std::map<int, int> perRegion;
    for (const MonsterKind& k : t.kinds()) {
        ASSERT_TRUE(bossLevel.count(k.region)) << k.name;
        EXPECT_GT(k.lv, bossLevel[k.region - 1]) << k.name;
        EXPECT_LE(k.lv, bossLevel[k.region]) << k.name;
        ++perRegion[k.region];
        const auto it = placed.find(k.name);
        ASSERT_NE(it, placed.end()) << k.name << " is placed by no map";
        for (int map : it->second) EXPECT_EQ(RegionOf(map), k.region) << k.name << " on map " << map;
    }
    for (int region = 1; region <= 10; ++region) EXPECT_GE(perRegion[region], 5) << "region " << region;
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
    for (const auto& k : t.temple()) all.push_back(&k);
    all.push_back(&t.rare());
    for (const MonsterKind* k : all)
        EXPECT_NE(world::DropTables::Find(TableName(*k)), nullptr) << k->name << ": " << TableName(*k);
}

TEST(KindsFile, ValuesAreUsable) {
    const MonsterKinds& t = Shipped().table;
    std::vector<const MonsterKind*> all;
    for (const auto& k : t.kinds()) all.push_back(&k);
    for (const auto& k : t.bosses()) all.push_back(&k);
    for (const auto& k : t.temple()) all.push_back(&k);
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

// The golden temple's guardians guard treasure: the scroll table, and more coins than the
// field kinds of their level.
TEST(KindsFile, TempleGuardiansPayScrollsAndMoreCoinsThanTheFields) {
    const MonsterKinds& t = Shipped().table;
    ASSERT_FALSE(t.temple().empty());
    for (const MonsterKind& guardian : t.temple()) {
        EXPECT_FALSE(guardian.boss) << guardian.name;
        EXPECT_EQ(TableName(guardian), "DropEquip_9998") << guardian.name;
        for (const MonsterKind& field : t.kinds()) {
            if (field.lv > guardian.lv) continue;
            EXPECT_GT(guardian.dropCoin, field.dropCoin) << guardian.name << " / " << field.name;
        }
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
