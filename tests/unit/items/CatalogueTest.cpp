// The catalogue content file against the listed catalogue, and the lookups built on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ListedCatalogue.h"
#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "items/ItemCatalogue.h"
#include "items/ItemType.h"

namespace {

engine::EngineOptions WithLanguage(engine::SystemLanguage language) {
    engine::EngineOptions options;
    options.language = language;
    return options;
}

std::vector<items::ItemCatalogue::Row> LoadShipped(engine::ContentErrors& errors) {
    return items::ItemCatalogue::LoadFile(engine::SceneLoader::ContentPath(items::ItemCatalogue::kFile), errors);
}

}  // namespace

TEST(ItemCatalogue, ContentFileMatchesTheListedCatalogueRowForRow) {
    engine::ContentErrors errors;
    const auto loaded = LoadShipped(errors);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.lines().front());
    const auto& listed = ListedCatalogue();
    ASSERT_EQ(loaded.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(loaded[i], listed[i]) << "row " << i << ", number " << listed[i].id;
    }
}

TEST(ItemCatalogue, HoldsEveryTypeInListOrderWithItsCount) {
    engine::ContentErrors errors;
    const auto rows = LoadShipped(errors);
    std::map<int, int> perType;
    for (const auto& r : rows) ++perType[items::ItemType::Of(r.id)];
    const std::map<int, int> want{{0, 1}, {1, 10}, {2, 12}, {3, 14}, {4, 7},  {5, 7},  {6, 7},
                                  {7, 7}, {8, 7},  {9, 7},  {10, 7}, {11, 7}, {12, 7}, {13, 7}};
    EXPECT_EQ(perType, want);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().id, 0);
    EXPECT_EQ(rows[1].id, 100);
    EXPECT_EQ(rows.back().id, 1306);
    EXPECT_EQ(rows.back().name.en, "Dark Knight Belt");
}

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
    const auto dir = std::filesystem::temp_directory_path() / ("quorvale-catalogue-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = (dir / "catalogue.json").string();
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
    EXPECT_EQ(rows[1].stat, 0);
    std::string all;
    for (const auto& l : errors.lines()) all += l + "\n";
    EXPECT_NE(all.find("listed twice"), std::string::npos) << all;
    EXPECT_NE(all.find("outside types"), std::string::npos) << all;
    EXPECT_NE(all.find("equipLv"), std::string::npos) << all;
    EXPECT_NE(all.find("/items/3"), std::string::npos) << all;
}
