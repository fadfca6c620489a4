#pragma once
// A checked path into the document database: "collection/doc" or deeper,
// "collection/doc/sub/doc". Segments alternate between collection names and document ids;
// every segment is non-empty, at most 256 bytes, free of '/', control characters, "." and
// "..". A path that fails these checks is refused before it reaches any storage.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// A valid document path with its parent collection and its id.
class DocumentPath {
public:
    static constexpr std::size_t kMaxSegment = 256;  ///< bytes
    static constexpr std::size_t kMaxPath = 1024;    ///< bytes

    /// The path of a document (an even number of valid segments), or nothing.
    static std::optional<DocumentPath> Parse(std::string_view text);
    /// True for a collection path (an odd number of valid segments).
    static bool IsCollection(std::string_view text);
    /// True for one valid segment.
    static bool ValidSegment(std::string_view segment);

    /// The whole path, e.g. "userlogs/u1/slot_0/002".
    const std::string& path() const { return path_; }
    /// The parent collection, e.g. "userlogs/u1/slot_0".
    const std::string& collection() const { return collection_; }
    /// The document id, e.g. "002".
    const std::string& id() const { return id_; }

private:
    DocumentPath() = default;
    std::string path_, collection_, id_;
};

}  // namespace platform
