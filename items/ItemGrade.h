#pragma once
// Equipment grades 0 (Normal) to 6 (Ruin): their names in both languages and the stat
// bonus a grade adds to the catalogue stat.
#include <cstdint>

#include "core/LocalText.h"

namespace items {

/// The grade table of items (the record field `level`).
class ItemGrade {
public:
    static constexpr int kHighest = 6;

    /// Stat bonus of a grade: 0, 5, 12, 21, 32, 45, 60 for grades 0 to 6; 0 for any other.
    static std::int32_t Bonus(int level);
    /// Name of a grade ("일반" / "Normal" ... "파멸" / "Ruin"); empty texts for any other.
    static const core::LocalText& Name(int level);
};

}  // namespace items
