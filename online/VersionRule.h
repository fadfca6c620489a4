#pragma once
// The rule of the version check: the installed version passes a requirement when, read as
// dotted whole numbers and compared field by field from the left, it is at least as high
// ("1.10.0" is above "1.9.9", "1.2" above "1.1.9"; a missing field counts as 0, so "1.2"
// and "1.2.0" are the same). The version document may hold several requirements; meeting
// any one of them is enough.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace online {

class VersionRule {
public:
    /// The fields of a version text: digits joined by single dots ("1.10.0"); nothing for
    /// any other text (empty fields, signs, spaces, letters, a field over nine digits).
    static std::optional<std::vector<std::uint32_t>> Parse(std::string_view text);
    /// True when `own` is at least `required`, field by field.
    static bool Meets(const std::vector<std::uint32_t>& own, const std::vector<std::uint32_t>& required);

    /// What the version document says of the installed version `own`.
    enum class Verdict {
        Passes,    ///< it meets at least one requirement
        TooOld,    ///< every requirement is above it
        Unusable,  ///< the document holds no requirement, or one that is not a version text
    };
    /// Reads every field of the version document as a requirement (a version text; a whole
    /// number counts as a one-field version) and judges `own` against them.
    static Verdict Judge(std::string_view own, const nlohmann::json& fields);
};

}  // namespace online
