/*
 * Reads version texts into lists of numbers and judges the installed version against the
 * requirements in a JSON object. Judge parses both sides with Parse and compares them with Meets;
 * input that cannot be read ends in Unusable and is not treated as a version that is too old.
 */
#include "online/VersionRule.h"

#include <algorithm>

namespace online {
namespace {
constexpr std::size_t kMaxDigits = 9;  // every field fits a 32-bit number
}

std::optional<std::vector<std::uint32_t>> VersionRule::Parse(std::string_view text) {
    std::vector<std::uint32_t> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view field = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        // A trailing or doubled dot leaves an empty field, so "1." and "1..2" are refused.
        if (field.empty() || field.size() > kMaxDigits) return std::nullopt;
        std::uint32_t value = 0;
        for (const char c : field) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
        }
        fields.push_back(value);
        if (dot == std::string_view::npos) return fields;
        start = dot + 1;
    }
}

bool VersionRule::Meets(const std::vector<std::uint32_t>& own, const std::vector<std::uint32_t>& required) {
    const std::size_t n = std::max(own.size(), required.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t a = i < own.size() ? own[i] : 0;
        const std::uint32_t b = i < required.size() ? required[i] : 0;
        // The first differing field decides. For own "1.2" and required "1.2.1" the third pair is
        // 0 and 1, so the answer is false.
        if (a != b) return a > b;
    }
    return true;
}

VersionRule::Verdict VersionRule::Judge(std::string_view own, const nlohmann::json& fields) {
    const auto mine = Parse(own);
    if (!mine || !fields.is_object() || fields.empty()) return Verdict::Unusable;
    bool passes = false;
    for (const auto& [name, value] : fields.items()) {
        std::optional<std::vector<std::uint32_t>> required;
        if (value.is_string()) required = Parse(value.get_ref<const std::string&>());
        else if (value.is_number_integer() && value.get<std::int64_t>() >= 0)
            required = Parse(std::to_string(value.get<std::int64_t>()));
        // The loop does not end at the first requirement met, because an unreadable field makes
        // the document unusable even after a pass. A number with a fraction, such as 1.2, is
        // unreadable too; it must be written as text.
        if (!required) return Verdict::Unusable;
        passes = passes || Meets(*mine, *required);
    }
    return passes ? Verdict::Passes : Verdict::TooOld;
}

}  // namespace online
