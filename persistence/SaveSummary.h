#pragma once
// What a save (or a backup copy of it) holds, in the few words a player needs to choose a
// copy: its characters with their levels, and when the copy was taken. Also the game's test
// for a copy worth keeping apart from the rolling backups: one that holds a character.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/PreferenceStore.h"

namespace persistence {

struct SaveSummary {
    /// One entry per stored character, in slot order: its level.
    std::vector<std::int32_t> levels;

    bool HoldsCharacter() const { return !levels.empty(); }

    /// Reads the character slots and their levels from `store`.
    static SaveSummary Of(platform::PreferenceStore& store);
    /// The store's test for progress worth keeping (OpenOptions::holdsProgress).
    static bool HoldsProgress(platform::PreferenceStore& store) { return Of(store).HoldsCharacter(); }
};

/// One backup copy as the save-problem screen and the support tool list it.
struct SaveCopy {
    std::filesystem::path path;
    /// Local date and time the copy was taken, "2024-05-01 14:03" ("" when unknown).
    std::string taken;
    /// False when the copy could not be opened to look inside.
    bool opens = false;
    SaveSummary summary;

    /// Looks inside each of `copies` of the save in `dataDir`.
    static std::vector<SaveCopy> Describe(const std::filesystem::path& dataDir,
                                          const std::vector<std::filesystem::path>& copies);
    /// The copy to offer first: the newest that holds a character, else the newest (0 for
    /// an empty list).
    static std::size_t Recommended(const std::vector<SaveCopy>& copies);
};

}  // namespace persistence
