#pragma once
// The notice table: every keyed notice the game shows in its notice panel, in Korean and
// English. Gameplay code names a key; only this table holds the texts.
#include <span>
#include <string_view>

#include "core/LocalText.h"

namespace ui {

/// One row of the notice table.
struct NoticeEntry {
    std::string_view key;
    core::LocalText text;
    /// Showing this notice also plays the confirmation sound.
    bool playsOk = false;
};

/// Look-ups in the notice table.
class NoticeTexts {
public:
    /// Key whose text ends with the entry level of the refused hunting ground.
    static constexpr std::string_view kNotEnoughLevel = "notEnoughLevel";

    /// The row for `key`, or null for a key that is not in the table. For "notEnoughLevel"
    /// the text is the part in front of the level.
    static const NoticeEntry* Find(std::string_view key);
    /// Every row, in table order.
    static std::span<const NoticeEntry> Entries();
};

}  // namespace ui
