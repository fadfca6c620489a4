/*
 * Parses request bodies after one pass over the raw text that counts open brackets, without
 * recursion or allocation.
 */
#include "server/JsonBody.h"

namespace server {
namespace {

bool ShallowEnough(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // An escaped quote does not end the string: in "a\"[" the bracket is still text.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonBody::kMaxDepth) return false;
        } else if (c == ']' || c == '}') {
            // Stray closers can take depth below zero; the parser refuses such text.
            --depth;
        }
    }
    return true;
}

}  // namespace

std::optional<nlohmann::json> JsonBody::Parse(std::string_view text) {
    if (!ShallowEnough(text)) return std::nullopt;
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace server
