/*
 * Reads the catalogue JSON, checks each row, and turns the accepted ones into ItemDB rows in the
 * player's language. Current runs LoadFile and then Build the first time it is called and keeps
 * the result in an engine service, which Find searches from the front. Problems are collected
 * along the way instead of stopping the load, so one run can report many. File order is kept
 * throughout.
 */
#include "items/ItemCatalogue.h"

#include <optional>
#include <set>

#include "engine/Engine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneLoader.h"
#include "items/ItemType.h"

namespace items {
namespace {

/// Engine service: the run's catalogue, built on first use.
struct CatalogueService {
    // Empty means not built yet, which differs from a built list without rows: a file that could
    // not be read is not read again on every call.
    std::optional<std::vector<ItemDB>> rows;
};

core::LocalText ReadText(const engine::ContentReader& row, const std::string& key) {
    if (!row.Has(key)) {
        row.Error("missing \"" + key + "\"");
        return {};
    }
    engine::ContentReader text = row.Child(key);
    core::LocalText out{text.GetString("ko"), text.GetString("en")};
    if (!text.Has("ko") || !text.Has("en")) text.Error("needs both \"ko\" and \"en\"");
    text.ReportUnused();
    return out;
}

}  // namespace

std::vector<ItemCatalogue::Row> ItemCatalogue::LoadFile(const std::string& file, engine::ContentErrors& errors) {
    std::vector<Row> rows;
    nlohmann::json doc = engine::ReadJsonFile(file, errors);
    if (doc.is_null()) return rows;
    engine::ContentReader root(doc, file, "", errors);
    std::set<std::int32_t> seen;
    for (const engine::ContentReader& r : root.Array("items")) {
        Row row;
        for (const char* required : {"id", "stat", "price", "icon"}) {
            if (!r.Has(required)) r.Error(std::string("missing \"") + required + "\"");
        }
        // A missing number becomes -1, which the range test below rejects.
        row.id = r.GetInt("id", -1);
        row.stat = r.GetInt("stat");
        row.price = r.GetInt("price");
        row.icon = r.GetInt("icon");
        row.name = ReadText(r, "name");
        const int type = ItemType::Of(row.id);
        // Only the number decides whether a row is kept. Other missing fields are reported, but
        // the row still goes into the list.
        bool good = row.id >= 0 && type <= ItemType::kLast;
        if (!good) r.Error("number " + std::to_string(row.id) + " is outside types 0 to 13");
        if (ItemType::IsEquipment(type)) {
            if (!r.Has("equipLv")) r.Error("equipment needs \"equipLv\"");
            row.equipLv = r.GetInt("equipLv");
        } else {
            // Read for non-equipment only, so a "desc" on equipment stays unread when ReportUnused
            // runs.
            row.desc = ReadText(r, "desc");
        }
        // Rejected numbers never enter `seen`, and of two rows with the same number the first one
        // stays.
        if (good && !seen.insert(row.id).second) {
            r.Error("number " + std::to_string(row.id) + " is listed twice");
            good = false;
        }
        r.ReportUnused();
        if (good) rows.push_back(std::move(row));
    }
    root.ReportUnused();
    return rows;
}

std::vector<ItemDB> ItemCatalogue::Build(const std::vector<Row>& rows) {
    std::vector<ItemDB> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        if (ItemType::IsEquipment(ItemType::Of(r.id))) {
            out.emplace_back(r.id, r.equipLv, r.stat, r.price, r.name.ko, r.name.en, r.icon);
        } else {
            out.emplace_back(r.id, r.stat, r.price, r.name.ko, r.name.en, r.desc.ko, r.desc.en, r.icon);
        }
    }
    return out;
}

const std::vector<ItemDB>& ItemCatalogue::Current() {
    CatalogueService& service = engine::Engine::Current().Service<CatalogueService>();
    if (!service.rows) {
        engine::ContentErrors errors;
        service.rows = Build(LoadFile(engine::SceneLoader::ContentPath(kFile), errors));
        errors.Report();
    }
    return *service.rows;
}

const ItemDB* ItemCatalogue::Find(std::int32_t id) {
    // Current needs a running engine, so without one the lookup answers null.
    if (!engine::Engine::HasCurrent()) return nullptr;
    for (const ItemDB& row : Current()) {
        // Points into the cached list, which is not rebuilt once filled; do not keep the pointer
        // longer than the engine.
        if (row.id == id) return &row;
    }
    return nullptr;
}

}  // namespace items
