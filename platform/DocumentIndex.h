#pragma once
// The numbers of a document that an ordered query can use: every integer, real and
// timestamp at any depth of its maps, named by the field names on the way joined with '.'
// ("level", "stats.attack"). Both document stores keep these entries in a table beside the
// documents, so that an ordered query reads the index in order and only `limit` documents.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace platform {

/// One indexed number of a document.
struct IndexEntry {
    std::string field;    ///< dotted field name
    bool integer = true;  ///< an integer or timestamp (exact) rather than a real
    std::int64_t i = 0;   ///< the value when `integer`; a timestamp's milliseconds
    double d = 0;         ///< the value otherwise
};

class DocumentIndex {
public:
    /// Maps nested deeper than this are not indexed (nor accepted by the services host).
    static constexpr int kMaxDepth = 16;
    /// Dotted names longer than this are not indexed, bytes.
    static constexpr std::size_t kMaxField = 1024;

    /// The entries of `fields` (a document's top-level object), in document order.
    static std::vector<IndexEntry> EntriesOf(const nlohmann::json& fields);
};

}  // namespace platform
