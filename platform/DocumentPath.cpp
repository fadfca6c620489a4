/*
 * Splits slash-separated paths and tells documents from collections by counting segments: an even
 * count names a document, an odd count a collection, and 0 marks text that is invalid.
 */
#include "platform/DocumentPath.h"

namespace platform {
namespace {

/// Number of segments of `text` when every one is valid, otherwise 0.
std::size_t CountValidSegments(std::string_view text) {
    if (text.empty() || text.size() > DocumentPath::kMaxPath) return 0;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::string_view segment =
            text.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty segment is invalid, so "/a", "a/" and "a//b" all count as 0.
        if (!DocumentPath::ValidSegment(segment)) return 0;
        ++count;
        if (slash == std::string_view::npos) return count;
        start = slash + 1;
    }
}

}  // namespace

bool DocumentPath::ValidSegment(std::string_view segment) {
    if (segment.empty() || segment.size() > kMaxSegment) return false;
    if (segment == "." || segment == "..") return false;
    for (const char c : segment) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fail the test for
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::optional<DocumentPath> DocumentPath::Parse(std::string_view text) {
    const std::size_t count = CountValidSegments(text);
    if (count == 0 || count % 2 != 0) return std::nullopt;
    DocumentPath p;
    // At least two segments are certain here, so a slash is found: "rank/level/ranklist/u1" splits
    // into "rank/level/ranklist" and "u1".
    const std::size_t slash = text.rfind('/');
    p.path_ = std::string(text);
    p.collection_ = std::string(text.substr(0, slash));
    p.id_ = std::string(text.substr(slash + 1));
    return p;
}

bool DocumentPath::IsCollection(std::string_view text) { return CountValidSegments(text) % 2 == 1; }

}  // namespace platform
