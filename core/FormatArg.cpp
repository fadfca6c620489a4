/*
 * Turns a stored argument into text: Render picks a function by the type held, that function reads
 * the spec, and NumberFormat writes the digits. A spec that cannot be read, or whose letter does
 * not suit the type, falls through to the plain text instead of failing.
 */
#include "core/FormatArg.h"

#include <cctype>
#include <charconv>

#include "core/NumberFormat.h"

namespace core {
namespace {

/// A standard spec: one letter and an optional count ("N1", "D3", "F").
struct Standard {
    char letter = 0;
    // Stays -1 for a bare letter, so each caller can apply its own default: two decimals for N and
    // F, no padding for D.
    int count = -1;  // -1: no count given
};

// Accepts either case, so "n1" reads as N with 1. On false, `out` may be partly filled and must
// not be used.
bool ParseStandard(std::string_view spec, Standard& out) {
    if (spec.empty() || !std::isalpha(static_cast<unsigned char>(spec[0]))) return false;
    out.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    std::string_view rest = spec.substr(1);
    if (rest.empty()) return true;
    if (rest.size() > 2) return false;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out.count);
    // The whole rest must be consumed: "N1x" is refused.
    return ec == std::errc{} && end == rest.data() + rest.size();
}

// A template so that a float stays a float: widened to double, 0.1f would print as
// 0.10000000149011612.
template <class Real>
std::string RenderReal(Real value, std::string_view spec) {
    if (spec == "#,###") return NumberFormat::Grouped(value);
    Standard s;
    if (ParseStandard(spec, s)) {
        // Like the platform the texts were written for, N and F default to two decimals.
        if (s.letter == 'N') return NumberFormat::GroupedFixed(value, s.count < 0 ? 2 : s.count);
        if (s.letter == 'F') return NumberFormat::Fixed(value, s.count < 0 ? 2 : s.count);
    }
    return NumberFormat::Shortest(value);
}

std::string RenderInteger(std::int64_t value, std::string_view spec) {
    if (spec == "#,###") return NumberFormat::Grouped(value);
    Standard s;
    if (ParseStandard(spec, s)) {
        if (s.letter == 'D') return NumberFormat::ZeroPadded(value, s.count < 0 ? 0 : s.count);
        if (s.letter == 'N') return NumberFormat::GroupedFixed(value, s.count < 0 ? 2 : s.count);
        if (s.letter == 'F') return NumberFormat::Fixed(static_cast<double>(value), s.count < 0 ? 2 : s.count);
    }
    return NumberFormat::ZeroPadded(value, 0);
}

}  // namespace

std::string FormatArg::Render(std::string_view spec) const {
    struct Visitor {
        std::string_view spec;
        std::string operator()(std::int64_t v) const { return RenderInteger(v, spec); }
        std::string operator()(float v) const { return RenderReal(v, spec); }
        std::string operator()(double v) const { return RenderReal(v, spec); }
        // Truth values and texts ignore the spec.
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::string_view v) const { return std::string(v); }
    };
    return std::visit(Visitor{spec}, value_);
}

}  // namespace core
