/*
 * Finds out which characters a preference store holds, and does so for a list of backup copies.
 * Describe opens each copy, fills its summary through SaveSummary::Of and keeps the order of the
 * input. Recommended relies on that order to pick one.
 */
#include "persistence/SaveSummary.h"

#include <chrono>
#include <ctime>
#include <system_error>

#include "persistence/SaveKeys.h"

namespace persistence {
namespace {

// Character slots the record keeps (characterslot_0 and characterslot_1).
constexpr int kSlots = 2;

std::string LocalTime(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload does not throw on a failed lookup, so a missing file ends as an
    // empty text.
    const auto written = std::filesystem::last_write_time(path, ec);
    if (ec) return "";
    const auto system = std::chrono::file_clock::to_sys(written);
    const std::time_t when = std::chrono::system_clock::to_time_t(system);
    std::tm parts{};
    localtime_r(&when, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &parts);
    return text;
}

}  // namespace

SaveSummary SaveSummary::Of(platform::PreferenceStore& store) {
    SaveSummary summary;
    for (int slot = 0; slot < kSlots; ++slot) {
        // A slot being made (marked, its starting values not yet written) holds nothing yet.
        if (store.GetInt(SaveKeys::Account("characterSlot", slot)) != 1) continue;
        const std::int32_t level = store.GetInt(SaveKeys::Slot(slot, "Lv"));
        // Skipped slots leave no gap: with only slot 1 in use at level 12, levels is {12}, so an
        // index here is not a slot number.
        if (level >= 1) summary.levels.push_back(level);
    }
    return summary;
}

std::vector<SaveCopy> SaveCopy::Describe(const std::filesystem::path& dataDir,
                                         const std::vector<std::filesystem::path>& copies) {
    std::vector<SaveCopy> described;
    for (const auto& path : copies) {
        SaveCopy copy;
        copy.path = path;
        copy.taken = LocalTime(path);
        if (auto store = platform::PreferenceStore::OpenCopy(dataDir, path)) {
            copy.opens = true;
            copy.summary = SaveSummary::Of(*store);
        }
        described.push_back(std::move(copy));
    }
    return described;
}

std::size_t SaveCopy::Recommended(const std::vector<SaveCopy>& copies) {
    // The first match is the newest only if the list runs from newest to oldest.
    for (std::size_t i = 0; i < copies.size(); ++i)
        if (copies[i].summary.HoldsCharacter()) return i;
    return 0;
}

}  // namespace persistence
