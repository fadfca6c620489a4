/*
 * Turns a document into a flat list of its numbers by walking nested maps and joining field names
 * with dots. For example {"level": 3, "stats": {"attack": 2.5}} gives "level" as the integer 3 and
 * "stats.attack" as the real 2.5, while texts, booleans, nulls and arrays give nothing.
 */
#include "platform/DocumentIndex.h"

#include <cstdint>
#include <limits>

#include "platform/DocumentDatabase.h"

namespace platform {
namespace {

void Walk(const nlohmann::json& map, const std::string& prefix, int depth, std::vector<IndexEntry>& out) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
        // Skipping a map here drops everything inside it too, as the names below would be longer
        // still.
        if (name.size() > DocumentIndex::kMaxField) continue;
        const nlohmann::json& value = it.value();
        // Tested before the plain object case, which would otherwise index the number as
        // "name.$timestamp".
        if (DocumentDatabase::IsTimestamp(value)) {
            out.push_back(IndexEntry{std::move(name), true, DocumentDatabase::TimestampMs(value), 0});
        } else if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            // Beyond the signed range only a real keeps its place in the order.
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                out.push_back(IndexEntry{std::move(name), true, static_cast<std::int64_t>(u), 0});
            } else {
                out.push_back(IndexEntry{std::move(name), false, 0, static_cast<double>(u)});
            }
        } else if (value.is_number_integer()) {
            out.push_back(IndexEntry{std::move(name), true, value.get<std::int64_t>(), 0});
        } else if (value.is_number_float()) {
            out.push_back(IndexEntry{std::move(name), false, 0, value.get<double>()});
        } else if (value.is_object() && depth < DocumentIndex::kMaxDepth) {
            Walk(value, name, depth + 1, out);
        }
    }
}

}  // namespace

std::vector<IndexEntry> DocumentIndex::EntriesOf(const nlohmann::json& fields) {
    std::vector<IndexEntry> out;
    // The top-level object is depth 1, so maps down to depth 16 are walked.
    if (fields.is_object()) Walk(fields, "", 1, out);
    return out;
}

}  // namespace platform
