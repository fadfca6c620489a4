/*
 * Checks a JSON tree against what a document may hold, by mutual recursion. MapProblem checks each
 * field name and passes the value to ValueProblem, which hands a nested map back one level deeper.
 * The first problem found ends the walk and is returned up the calls as text; an empty string
 * means there is none.
 */
#include "server/DocumentValues.h"

#include <cstdint>
#include <limits>

#include "platform/DocumentDatabase.h"
#include "platform/DocumentIndex.h"

namespace server {
namespace {

using platform::DocumentDatabase;

std::string MapProblem(const nlohmann::json& map, int depth, const std::string& where);

std::string ValueProblem(const nlohmann::json& value, int depth, const std::string& where) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
        case nlohmann::json::value_t::boolean:
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_float:
        case nlohmann::json::value_t::string: return {};
        // The parser stores non-negative integers as unsigned, so these need the upper check:
        // 9223372036854775807 passes, 9223372036854775808 does not fit a signed 64-bit integer.
        case nlohmann::json::value_t::number_unsigned:
            if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return where + ": integer out of range";
            }
            return {};
        case nlohmann::json::value_t::object:
            // Typed values are recognised before the map walk, where their '$' key would be
            // refused as a field name.
            if (DocumentDatabase::IsTimestamp(value) || DocumentDatabase::IsServerTimestamp(value)) return {};
            // Problem starts at depth 1, so the document itself counts as the first map.
            if (depth >= platform::DocumentIndex::kMaxDepth) return where + ": maps nested too deep";
            return MapProblem(value, depth + 1, where);
        case nlohmann::json::value_t::array: return where + ": lists are not document values";
        default: return where + ": not a document value";
    }
}

std::string MapProblem(const nlohmann::json& map, int depth, const std::string& where) {
    for (auto it = map.begin(); it != map.end(); ++it) {
        // The dotted path names the culprit in messages: {"a":{"b":[]}} gives "a.b: lists are not
        // document values".
        const std::string here = where.empty() ? it.key() : where + "." + it.key();
        if (!DocumentValues::ValidFieldName(it.key())) return "bad field name";
        std::string problem = ValueProblem(it.value(), depth, here);
        if (!problem.empty()) return problem;
    }
    return {};
}

}  // namespace

bool DocumentValues::ValidFieldName(std::string_view name) {
    if (name.empty() || name.size() > kMaxFieldName || name.front() == '$') return false;
    for (const char c : name) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '.' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string DocumentValues::Problem(const nlohmann::json& fields) {
    if (!fields.is_object()) return "a document is a map of fields";
    return MapProblem(fields, 1, "");
}

}  // namespace server
