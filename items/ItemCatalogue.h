#pragma once
// The item catalogue as content: content/items/catalogue.json lists every row in list
// order with both languages. This is its one loader. The running game's catalogue is built
// once per engine (names in the player's language) and kept as an engine service; the item
// list store copies it into its `itemDB`, and Items::Item looks rows up here.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LocalText.h"
#include "items/ItemDB.h"

namespace engine {
class ContentErrors;
}

namespace items {

/// Loads and holds the item catalogue.
class ItemCatalogue {
public:
    /// Content file of the catalogue, relative to the content folder.
    static constexpr const char* kFile = "items/catalogue.json";

    /// One row as the file gives it, both languages.
    struct Row {
        std::int32_t id = 0;
        std::int32_t equipLv = 0;
        std::int32_t stat = 0;
        std::int32_t price = 0;
        core::LocalText name;
        core::LocalText desc;  ///< scrolls, potions and the placeholder only
        int icon = 0;
        bool operator==(const Row&) const = default;
    };

    /// Reads a catalogue file. Problems (missing or mistyped fields, a number outside types
    /// 0 to 13, a repeated number) are added to `errors` with the file and JSON path; a bad
    /// row is skipped.
    static std::vector<Row> LoadFile(const std::string& file, engine::ContentErrors& errors);
    /// Catalogue rows in the running engine's language, built with the ItemDB constructors
    /// (the scroll and potion form for types 0 to 2, the equipment form otherwise).
    static std::vector<ItemDB> Build(const std::vector<Row>& rows);

    /// The running engine's catalogue, read from kFile on first use (problems are logged).
    static const std::vector<ItemDB>& Current();
    /// First row of the running catalogue with this number, or null.
    static const ItemDB* Find(std::int32_t id);
};

}  // namespace items
