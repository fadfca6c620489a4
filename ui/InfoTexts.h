#pragma once
// The information line's own table of keys: the event lines (pickups, "Not enough mp",
// "Too far") in Korean and English.
#include <span>
#include <string_view>

#include "core/LocalText.h"

namespace ui {

/// One row of the information-line table.
struct InfoEntry {
    std::string_view key;
    core::LocalText text;
};

/// Look-ups in the information-line table.
class InfoTexts {
public:
    /// The row for `key`, or null for a key that is not in the table.
    static const InfoEntry* Find(std::string_view key);
    /// Every row, in table order.
    static std::span<const InfoEntry> Entries();
};

}  // namespace ui
