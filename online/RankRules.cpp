/*
 * Pure calculations for the ranking, without state: a character's ranking value and whether to
 * upload it, the save keys of the local copy, and the parsing of item records.
 */
#include "online/RankRules.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace online {

float RankRules::Value(std::int32_t lv, std::int64_t exp, std::int64_t expMax) {
    // Without a positive maximum there is no fraction to compute, so the plain level counts.
    if (expMax <= 0) return static_cast<float>(lv);
    const float percent = static_cast<float>(exp) / static_cast<float>(expMax) * 100.0f;
    char text[64];
    // Level 12 with 1 of 3 experience gives "33.33" and ranks as 12.3333. Rounding can reach the
    // next level: 99999 of 100000 gives "100.00", so level 12 ranks as 13.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(percent));
    const float rounded = std::strtof(text, nullptr);
    return rounded / 100.0f + static_cast<float>(lv);
}

bool RankRules::Upload(int rows, float limitLevel, bool listed, float value) {
    if (listed || rows < kRows) return true;
    return limitLevel < value;
}

// The underscore between the numbers keeps keys apart: slot 1, row 12 ends in "1_12", slot 11, row
// 2 in "11_2".
std::string RankRules::NameKey(const std::string& prefix, int slot, int row) {
    return prefix + "namelist_" + std::to_string(slot) + "_" + std::to_string(row);
}
std::string RankRules::LevelKey(const std::string& prefix, int slot, int row) {
    return prefix + "levellist_" + std::to_string(slot) + "_" + std::to_string(row);
}
std::string RankRules::UidKey(const std::string& prefix, int slot, int row) {
    return prefix + "uidlist_" + std::to_string(slot) + "_" + std::to_string(row);
}
std::string RankRules::EquipKey(const std::string& prefix, int slot, int row, int type) {
    return prefix + "equiplist_" + std::to_string(slot) + "_" + std::to_string(row) + "_" + std::to_string(type);
}

std::optional<std::array<std::int32_t, 15>> RankRules::EquipRecord(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::array<std::int32_t, 15> out{};
    std::size_t start = 0;
    std::size_t part = 0;
    // Only parts closed by a comma count: "7,x,9" gives 7, 0 and then zeros. Parts after the
    // fifteenth are ignored.
    for (std::size_t comma = text.find(','); comma != std::string::npos && part < out.size();
         comma = text.find(',', start)) {
        std::int32_t value = 0;
        const auto [end, ec] = std::from_chars(text.data() + start, text.data() + comma, value);
        // The number must fill the whole part, so "12a", " 5" and values too large for 32 bits all
        // count 0, and later parts keep their positions.
        out[part++] = ec == std::errc() && end == text.data() + comma ? value : 0;
        start = comma + 1;
    }
    return out;
}

}  // namespace online
