/*
 * Splits, counts and cleans UTF-8 text. CodePoints and Clean check every sequence through
 * SequenceLength, while Length and Offset only count bytes that are not continuation bytes, so
 * text from outside should pass through Clean before they are used on it.
 */
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

// Length of the well-formed sequence starting at `i`, or 0 when it is malformed
// (overlong forms, surrogates and values above U+10FFFF included).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
    // The size test must precede the loop below, which reads up to n - 1 bytes further.
    if (n == 0 || b0 > 0xF4 || (n == 2 && b0 < 0xC2) || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    unsigned char b1 = byte(i + 1);
    if (n == 3 && b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
    if (n == 3 && b0 == 0xED && b1 >= 0xA0) return 0;  // surrogate
    if (n == 4 && b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
    if (n == 4 && b0 == 0xF4 && b1 >= 0x90) return 0;  // above U+10FFFF
    return n;
}

}  // namespace

std::vector<std::string_view> Utf8::CodePoints(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = SequenceLength(text, i);
        if (n == 0) {
            // Skips a single byte, so a valid character right after a broken lead byte survives:
            // E3 41 loses E3 and keeps "A".
            ++i;
            continue;
        }
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t Utf8::Length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

std::size_t Utf8::Offset(std::string_view text, std::size_t index) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For a three-byte syllable followed by "a", index 1 skips bytes 1 and 2 and returns 3.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen == index) return i;
        ++seen;
    }
    return text.size();
}

std::string Utf8::Clean(std::string_view text) {
    std::string out;
    for (std::string_view cp : CodePoints(text)) {
        unsigned char c = static_cast<unsigned char>(cp[0]);
        // Tabs and line breaks go too; the two-byte controls U+0080 to U+009F stay.
        if (cp.size() == 1 && (c < 0x20 || c == 0x7F)) continue;
        out.append(cp);
    }
    return out;
}

}  // namespace engine::ui
