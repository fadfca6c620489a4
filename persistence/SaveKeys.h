#pragma once
// Key forms of the local save. Names are lowercased (ASCII); numbers are plain invariant
// decimal. Account-wide keys are the name ("cash"), indexed ones add "_" and the index
// ("characterslot_0"); per-slot keys put the slot number and "_" in front ("0_lv",
// "0_quest_3").
#include <cstdint>
#include <string>
#include <string_view>

namespace persistence {

/// Builds the store keys of the character record.
class SaveKeys {
public:
    /// `name` with ASCII letters lowercased.
    static std::string Lower(std::string_view name);
    /// Decimal text of a number, invariant (no separators, '-' for negatives).
    static std::string Decimal(std::int64_t value);

    /// "name"
    static std::string Account(std::string_view name);
    /// "name_index"
    static std::string Account(std::string_view name, int index);
    /// "slot_name"
    static std::string Slot(int slot, std::string_view name);
    /// "slot_name_index"
    static std::string Slot(int slot, std::string_view name, int index);
};

}  // namespace persistence
