#pragma once
// The one way a request body becomes JSON: the nesting depth is counted on the raw text
// first (outside strings), so a body of a million '[' is refused before any parser or
// destructor has to walk it, then the text is parsed without exceptions.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace server {

class JsonBody {
public:
    static constexpr int kMaxDepth = 32;

    /// The parsed body, or nothing when it is not JSON or nests deeper than kMaxDepth.
    static std::optional<nlohmann::json> Parse(std::string_view text);
};

}  // namespace server
