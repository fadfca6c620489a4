#pragma once
// The ranking's rules that need no scene: the value a character ranks by, whether its entry
// is uploaded, the keys of the ranking's local copy in the save, and reading an equipment
// record of a ranked entry.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace online {

class RankRules {
public:
    /// Rows of the ranking.
    static constexpr int kRows = 10;
    /// Equipment types shown per row (3 to 13).
    static constexpr int kFirstType = 3, kLastType = 13, kTypes = kLastType - kFirstType + 1;

    /// Level plus the experience fraction, its percentage rounded to two decimals by
    /// formatting and reading back: level 57 at 34.5 % ranks as 57.345.
    static float Value(std::int32_t lv, std::int64_t exp, std::int64_t expMax);
    /// Whether the character's entry is uploaded after a query that returned `rows` entries,
    /// the tenth of them at `limitLevel`: always while the ranking has fewer than ten
    /// entries (so a new ranking fills up), always for a listed player (so its entry follows
    /// its level), and otherwise only above tenth place (a tie is not enough).
    static bool Upload(int rows, float limitLevel, bool listed, float value);

    /// Keys of the local copy (each after the ranking's save prefix).
    static std::string NameKey(const std::string& prefix, int slot, int row);
    static std::string LevelKey(const std::string& prefix, int slot, int row);
    static std::string UidKey(const std::string& prefix, int slot, int row);
    static std::string EquipKey(const std::string& prefix, int slot, int row, int type);

    /// The fifteen numbers of a stored item record ("n,n,...,n,"): every part before the last
    /// ',' read as a decimal integer; a part that does not read counts 0. Nothing for an empty
    /// text.
    static std::optional<std::array<std::int32_t, 15>> EquipRecord(const std::string& text);
};

}  // namespace online
