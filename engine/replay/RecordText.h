#pragma once
// The few texts the recorder, the replay and the record tool all write about a play: a
// header's member, seconds of play, the UTC time now.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

struct RecordText {
    /// `object[key]` as text (a text as it is, anything else as JSON), "?" when missing.
    static std::string Field(const nlohmann::json& object, const char* key);
    /// Seconds with two decimals: "12.35".
    static std::string Seconds(double seconds);
    /// The UTC time now: "2025-03-01 10:15:02 UTC".
    static std::string UtcNow();
};

}  // namespace engine
