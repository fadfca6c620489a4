#pragma once
// One argument of a composite text pattern ("{0:#,###}"), kept as what it was: a whole
// number, a single or double real, a truth value or a text.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace core {

/// A value handed to TextFormat. Texts are viewed, not copied: an argument lives only for
/// the call that formats it.
class FormatArg {
public:
    FormatArg(bool value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) FormatArg(T value) : value_(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}
    FormatArg(const char* value) : value_(std::string_view(value ? value : "")) {}

    /// The value's text under a format item's spec: "" (plain), "#,###", "N<d>", "F<d>",
    /// "D<d>" (whole numbers only). A spec that does not fit the value gives the plain text.
    std::string Render(std::string_view spec) const;

private:
    std::variant<std::int64_t, float, double, bool, std::string_view> value_;
};

}  // namespace core
