#pragma once
// The values a document may hold on the services host, checked before anything is stored:
// a document is a map of fields, and a field is null, true/false, an integer (64-bit), a
// real, a text, a timestamp ({"$timestamp": ms}), a server timestamp to be filled in
// ({"$serverTimestamp": true}) or a map of further fields, at most DocumentIndex::kMaxDepth
// maps deep. Field names are 1 to 256 bytes without '.', control characters or a leading '$'
// (the dotted names of ordered queries and the typed values above need them). Lists are not
// document values.
#include <nlohmann/json.hpp>
#include <string>

namespace server {

class DocumentValues {
public:
    static constexpr std::size_t kMaxFieldName = 256;  ///< bytes

    /// What is wrong with `fields` as a document, or "" when it may be stored.
    static std::string Problem(const nlohmann::json& fields);
    /// True for a field name that a document may hold.
    static bool ValidFieldName(std::string_view name);
};

}  // namespace server
