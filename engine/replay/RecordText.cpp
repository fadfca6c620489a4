/*
 * Formats header members, play times and the current UTC time as plain text, putting "?" where a
 * value is missing or gmtime_r fails.
 */
#include "engine/replay/RecordText.h"

#include <cstdio>
#include <ctime>

namespace engine {

std::string RecordText::Field(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return "?";
    auto it = object.find(key);
    if (it == object.end()) return "?";
    // dump() would put quotes round a string, so only other values go through it.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string RecordText::Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", seconds);
    return text;
}

std::string RecordText::UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    char text[40] = "?";
    if (gmtime_r(&now, &utc)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return text;
}

}  // namespace engine
