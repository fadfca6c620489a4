#include "core/Debug.h"

#include <cstdio>
#include <string>

#include "engine/Log.h"

namespace core {

void Debug::Log(std::string_view message) { engine::Log::Info(message); }

void Debug::LogError(std::string_view message) {
    std::string line = "error: ";
    line += message;
    engine::Log::Info(line);
}

void Debug::DrawRay(engine::Vec2 start, engine::Vec2 direction) {
    // Formatting costs something, so rays (often drawn every frame) are described only
    // when someone reads the log on stderr.
    if (!engine::Log::Verbose()) return;
    char line[160];
    std::snprintf(line, sizeof line, "ray (%g, %g) -> (%g, %g)", start.x, start.y, direction.x, direction.y);
    engine::Log::Info(line);
}

void Debug::DrawRay(engine::Vec2 start, engine::Vec2 direction, engine::Color color) {
    if (!engine::Log::Verbose()) return;
    char line[200];
    std::snprintf(line, sizeof line, "ray (%g, %g) -> (%g, %g) colour (%g, %g, %g, %g)", start.x, start.y, direction.x,
                  direction.y, color.r, color.g, color.b, color.a);
    engine::Log::Info(line);
}

}  // namespace core
