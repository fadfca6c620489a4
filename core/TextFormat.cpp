/*
 * Expands a text pattern in one pass from left to right, so braces inside a rendered argument are
 * not read as placeholders.
 */
#include "core/TextFormat.h"

#include <charconv>

namespace core {

std::string TextFormat::Apply(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and no argument is
        // looked up.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t close = pattern.find('}', i + 1);
        if (close == std::string_view::npos) {
            out.append(pattern.substr(i));
            break;
        }
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::size_t index = 0;
        // The whole item has to be a number: "0x" stops early at 'x', and "-1" fails because the
        // index is unsigned. Both are then copied as written.
        auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || ec != std::errc{} || end != item.data() + item.size() || index >= args.size()) {
            out.append(pattern.substr(i, close - i + 1));
        } else {
            out += args[index].Render(spec);
        }
        i = close + 1;
    }
    return out;
}

}  // namespace core
