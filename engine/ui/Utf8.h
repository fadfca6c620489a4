#pragma once
// Code-point level helpers for the UTF-8 texts of input fields (Korean syllables are three
// bytes each, so carets and limits count code points, never bytes).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

class Utf8 {
public:
    /// The well-formed code points of `text`, each as its bytes; malformed bytes are dropped.
    static std::vector<std::string_view> CodePoints(std::string_view text);
    /// Number of code points (of a well-formed text).
    static std::size_t Length(std::string_view text);
    /// Byte offset of code point `index`, or the text's size past the end.
    static std::size_t Offset(std::string_view text, std::size_t index);
    /// `text` with malformed bytes and control characters removed.
    static std::string Clean(std::string_view text);
};

}  // namespace engine::ui
