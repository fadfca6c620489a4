#pragma once
// Composite text patterns as the game's texts are written: "{0}" places the first
// argument, "{1:#,###}" the second with thousands separators, "{0:D2}" zero padded;
// "{{" and "}}" stand for single braces.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/FormatArg.h"

namespace core {

/// Fills placeholders of a text pattern. Never throws: a placeholder that cannot be read
/// or names a missing argument is copied into the result as written.
class TextFormat {
public:
    /// Pattern with {index} or {index:spec} items; specs as FormatArg::Render takes them.
    static std::string Apply(std::string_view pattern, std::span<const FormatArg> args);

    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return Apply(pattern, list);
    }
};

}  // namespace core
