// Every catalogue row has a picture of its own under its icon name.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "engine/assets/AssetRegistry.h"
#include "items/ItemCatalogue.h"
#include "items/ItemIcons.h"
#include "items/Items.h"

namespace {

// Registers the item icons with a fresh engine's asset registry in each test, then compares the
// stored pixels. A pixel counts as visible when its top byte is above 128. The first test walks
// the current catalogue, skipping id 0, and the second compares the fallback picture with others.
int VisiblePixels(const engine::Image& image) {
    int n = 0;
    for (std::uint32_t p : image.pixels) n += (p >> 24) > 128;
    return n;
}

}  // namespace

TEST(ItemIcons, EveryCatalogueRowHasItsOwnVisibleIcon) {
    engine::Engine e(engine::EngineOptions{});
    items::RegisterItemIcons(e.assets());
    std::set<std::vector<std::uint32_t>> distinct;
    int named = 0;
    for (const items::ItemDB& row : items::ItemCatalogue::Current()) {
        if (row.id == 0) continue;
        ASSERT_FALSE(row.icon.empty()) << row.id;
        ASSERT_TRUE(e.assets().HasImage(row.icon)) << row.icon;
        const engine::Image& icon = e.assets().GetImage(row.icon);
        EXPECT_EQ(icon.width, 64) << row.icon;
        EXPECT_EQ(icon.height, 64) << row.icon;
        // Integer division makes the limit 409, so an icon needs at least 410 visible pixels out
        // of 4096.
        EXPECT_GT(VisiblePixels(icon), 64 * 64 / 10) << row.icon << " is nearly empty";
        distinct.insert(icon.pixels);
        ++named;
    }
    // Rows share a picture only where they share an icon name.
    std::set<std::string> names;
    for (const items::ItemDB& row : items::ItemCatalogue::Current()) {
        if (row.id != 0) names.insert(row.icon);
    }
    // Two names with identical pixels would make the pixel set smaller than the name set.
    EXPECT_EQ(distinct.size(), names.size());
    // Counts rows, not pictures, so adding or removing a catalogue row means changing this number.
    EXPECT_EQ(named, 106);
}

TEST(ItemIcons, UnknownItemsAndBadIconNumbersGetTheUnknownPicture) {
    engine::Engine e(engine::EngineOptions{});
    items::RegisterItemIcons(e.assets());
    ASSERT_TRUE(e.assets().HasImage(items::Items::kUnknownIcon));
    const engine::Image& unknown = e.assets().GetImage(items::Items::kUnknownIcon);
    EXPECT_EQ(unknown.pixels, e.assets().GetImage("Item/Weapon/Weapon_xx").pixels);
    EXPECT_NE(unknown.pixels, engine::AssetRegistry::PlaceholderImage().pixels);
}
