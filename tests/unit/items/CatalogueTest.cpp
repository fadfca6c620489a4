// The catalogue content file: a few rows as listed, the rules every row keeps, and the
// lookups built on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "items/ItemCatalogue.h"
#include "items/ItemType.h"

namespace {

// Checks the catalogue at two stages. LoadFile turns a JSON file into raw rows holding both
// languages and reports faults in an error list; the tests on raw rows look at chosen rows, at
// rules within a type and at counts. Find returns the finished ItemDB entry, with its text in one
// language and its full icon name, and the tests that call it build an Engine first. A small file
// with deliberate faults shows what LoadFile drops and what it keeps.
engine::EngineOptions WithLanguage(engine::SystemLanguage language) {
    engine::EngineOptions options;
    options.language = language;
    return options;
}

// Needs no Engine, since raw rows carry both languages. The caller passes its own error list, so
// faults from one test cannot show up in another.
std::vector<items::ItemCatalogue::Row> LoadShipped(engine::ContentErrors& errors) {
    return items::ItemCatalogue::LoadFile(engine::SceneLoader::ContentPath(items::ItemCatalogue::kFile), errors);
}

}  // namespace

TEST(ItemCatalogue, ContentFileLoadsCleanlyWithTheListedSpotRows) {
    engine::ContentErrors errors;
    const auto loaded = LoadShipped(errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines().front());
    // A few rows as the game design lists them: the placeholder, each kind of scroll and
    // potion text, the first and the last weapon, and a name with the game's own spelling.
    using Row = items::ItemCatalogue::Row;
    // The values stand in the order id, equipLv, stat, price, name, desc, icon, with Korean before
    // English in each text. For example, 300 is worn from level 1, has stat 30, costs 100 and uses
    // icon 1.
    const Row spots[] = {
        {0, 0, 0, 0, {"0", "0"}, {"0", "0"}, 0},
        {103, 0, 0, 250, {"귀환주문서", "Return Scroll"}, {"마을로 귀환", "Return to Village"}, 1},
        {110,
         0,
         90,
         1000,
         {"강화주문서 90%", "Enchant Scroll 90%"},
         {"90% 확률로 스탯 +1\n(확률 아이템 0.5%)", "90% chance to Stat +1\n(probability item 0.5%)"},
         2},
        {211, 0, 5000, 5000, {"울트라 MP포션", "Ultra MP Potion"}, {"MP회복 5000", "MP Restored 5000"}, 12},
        {300, 1, 30, 100, {"목검", "Wooden Sword"}, {"", ""}, 1},
        {313, 220, 163, 2200, {"트위스트소드", "Twist Sword"}, {"", ""}, 14},
        {1301, 40, 15, 400, {"구리 벨트", "Cooper Belt"}, {"", ""}, 2},
        {1306, 270, 70, 2700, {"다크 나이트 벨트", "Dark Knight Belt"}, {"", ""}, 7},
    };
    for (const Row& spot : spots) {
        // Looked up by id, so a row may move in the file without breaking this test; the order is
        // checked separately below.
        const auto it = std::find_if(loaded.begin(), loaded.end(), [&](const Row& r) { return r.id == spot.id; });
        ASSERT_NE(it, loaded.end()) << spot.id;
        EXPECT_EQ(*it, spot) << spot.id;
    }
}

// What holds for every row, so that a new row cannot break the bag, the shop or the panel.
TEST(ItemCatalogue, EveryRowKeepsTheRulesOfItsType) {
    engine::ContentErrors errors;
    const auto rows = LoadShipped(errors);
    // The map holds pointers into rows, so rows must stay alive and unchanged in size while the
    // map is in use.
    std::map<int, std::vector<const items::ItemCatalogue::Row*>> byType;
    for (const auto& r : rows) byType[items::ItemType::Of(r.id)].push_back(&r);
    for (const auto& [type, list] : byType) {
        // Type 0 holds only the placeholder row, whose price and icon are 0, so the rules below
        // would fail on it.
        if (type == 0) continue;
        // Icons of a type are numbered 1..n, each once.
        std::vector<int> icons;
        for (const auto* r : list) icons.push_back(r->icon);
        std::sort(icons.begin(), icons.end());
        // After sorting, position i must hold i + 1. Icons 1, 2, 2, 4 fail at position 2, which
        // holds 2 where 3 is expected, so this one comparison finds both repeats and gaps.
        for (std::size_t i = 0; i < icons.size(); ++i) EXPECT_EQ(icons[i], static_cast<int>(i) + 1) << "type " << type;
        for (const auto* r : list) {
            EXPECT_FALSE(r->name.ko.empty() || r->name.en.empty()) << r->id;
            EXPECT_GT(r->price, 0) << r->id;
            if (items::ItemType::IsEquipment(type)) {
                EXPECT_GE(r->equipLv, 1) << r->id;
                EXPECT_GT(r->stat, 0) << r->id;
                EXPECT_TRUE(r->desc.ko.empty() && r->desc.en.empty()) << r->id << ": equipment shows its stats instead";
            } else {
                // Potions and scrolls have no level to wear them at, but they do need a
                // description in both languages.
                EXPECT_EQ(r->equipLv, 0) << r->id;
                EXPECT_FALSE(r->desc.ko.empty() || r->desc.en.empty()) << r->id;
            }
        }
        if (!items::ItemType::IsEquipment(type)) continue;
        // A piece for a higher level is stronger and dearer; the first one is for level 1.
        std::vector<const items::ItemCatalogue::Row*> byLevel = list;
        std::sort(byLevel.begin(), byLevel.end(), [](auto* a, auto* b) { return a->equipLv < b->equipLv; });
        EXPECT_EQ(byLevel.front()->equipLv, 1) << "type " << type;
        for (std::size_t i = 1; i < byLevel.size(); ++i) {
            EXPECT_GT(byLevel[i]->equipLv, byLevel[i - 1]->equipLv) << byLevel[i]->id;
            EXPECT_GT(byLevel[i]->stat, byLevel[i - 1]->stat) << byLevel[i]->id;
            EXPECT_GT(byLevel[i]->price, byLevel[i - 1]->price) << byLevel[i]->id;
        }
    }
}

TEST(ItemCatalogue, HoldsEveryTypeInListOrderWithItsCount) {
    engine::ContentErrors errors;
    const auto rows = LoadShipped(errors);
    std::map<int, int> perType;
    for (const auto& r : rows) ++perType[items::ItemType::Of(r.id)];
    // Type to number of rows, 107 rows in all. Adding or removing an item means changing its
    // type's count here, and also the ids below if it becomes the first or last of the list.
    const std::map<int, int> want{{0, 1}, {1, 10}, {2, 12}, {3, 14}, {4, 7},  {5, 7},  {6, 7},
                                  {7, 7}, {8, 7},  {9, 7},  {10, 7}, {11, 7}, {12, 7}, {13, 7}};
    EXPECT_EQ(perType, want);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().id, 0);
    EXPECT_EQ(rows[1].id, 100);
    EXPECT_EQ(rows.back().id, 1306);
    EXPECT_EQ(rows.back().name.en, "Dark Knight Belt");
}

// Find takes no language, so the text must follow the engine that is running. Each engine has its
// own block, which ends the English one before the Korean one is built; pointers from Find are not
// carried from one block to the other.
TEST(ItemCatalogue, BuildsNamesInTheRunningLanguage) {
    {
        engine::Engine e(WithLanguage(engine::SystemLanguage::English));
        const items::ItemDB* belt = items::ItemCatalogue::Find(1301);
        ASSERT_NE(belt, nullptr);
        EXPECT_EQ(belt->names, "Cooper Belt");  // the game's own spelling
        const items::ItemDB* scroll = items::ItemCatalogue::Find(103);
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->names, "Return Scroll");
        EXPECT_EQ(scroll->desc, "Return to Village");
        EXPECT_EQ(items::ItemCatalogue::Find(300)->desc, "");
    }
    {
        engine::Engine e(WithLanguage(engine::SystemLanguage::Korean));
        EXPECT_EQ(items::ItemCatalogue::Find(1301)->names, "구리 벨트");
        EXPECT_EQ(items::ItemCatalogue::Find(103)->desc, "마을로 귀환");
    }
}

TEST(ItemCatalogue, IconNamesUseTheTypePrefixAndTwoDigits) {
    engine::Engine e(engine::EngineOptions{});
    struct Case {
        int id;
        const char* icon;
    };
    // The number comes from the row's icon, not from its id: scroll 115 uses icon 10, and weapon
    // 313 uses icon 14. Icon 7 is padded to 07. The placeholder has no icon name at all.
    const Case cases[] = {
        {300, "Item/Weapon/Weapon_01"},
        {313, "Item/Weapon/Weapon_14"},
        {115, "Item/Scroll/Scroll_10"},
        {200, "Item/Potion/Potion_01"},
        {1006, "Item/EarAcc/EarAcc_07"},
        {806, "Item/Shoes/Shoes_07"},
        {0, ""},
    };
    for (const Case& c : cases) {
        const items::ItemDB* row = items::ItemCatalogue::Find(c.id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(row->icon, c.icon) << c.id;
    }
}

TEST(ItemCatalogue, ReportsBrokenRowsWithTheirPathAndSkipsThem) {
    // The process id in the folder's name keeps test runs at the same time from overwriting or
    // removing each other's file.
    const auto dir = std::filesystem::temp_directory_path() / ("quorvale-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "catalogue.json").string();
    // Four rows: a good one, its exact repeat, an id whose type would be 14 when 13 is the last,
    // and one that has an unreadable stat and lacks equipLv and the English name.
    std::ofstream(file) << R"({"items": [
        {"id": 300, "equipLv": 1, "stat": 30, "price": 100, "icon": 1, "name": {"ko": "목검", "en": "Wooden Sword"}},
        {"id": 300, "equipLv": 1, "stat": 30, "price": 100, "icon": 1, "name": {"ko": "목검", "en": "Wooden Sword"}},
        {"id": 1400, "equipLv": 1, "stat": 1, "price": 1, "icon": 1, "name": {"ko": "x", "en": "x"}},
        {"id": 301, "stat": "sixty", "price": 400, "icon": 2, "name": {"ko": "롱소드"}}
    ]})";
    engine::ContentErrors errors;
    const auto rows = items::ItemCatalogue::LoadFile(file, errors);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(rows.size(), 2u);  // the repeat and the number outside every type are dropped
    EXPECT_EQ(rows[0].id, 300);
    EXPECT_EQ(rows[1].id, 301);
    // A faulty field does not cost the whole row: "sixty" is reported and the stat stays 0, while
    // the item remains in the list.
    EXPECT_EQ(rows[1].stat, 0);
    std::string all;
    for (const auto& l : errors.lines()) all += l + "\n";
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("outside types"), std::string::npos) << all;
    EXPECT_NE(all.find("equipLv"), std::string::npos) << all;
    // The path counts rows as they stand in the file, from 0. Item 301 is therefore /items/3 in
    // the report although it ends up at rows[1], because the two rows before it were dropped.
    EXPECT_NE(all.find("/items/3"), std::string::npos) << all;
}
