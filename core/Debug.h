#pragma once
// The game's own diagnostic log. Every line goes to the engine's info log, which prints
// only in verbose mode (--verbose), so the game is silent by default. Nothing in the game
// may depend on whether or what these operations write.
#include <string_view>

#include "core/TextFormat.h"
#include "engine/Math.h"

namespace core {

/// Static facade for diagnostics: log lines, formatted log lines, error lines and rays.
class Debug {
public:
    /// Writes one diagnostic line.
    static void Log(std::string_view message);
    /// Writes one line built from a pattern with {0} {1} ... placeholders (see TextFormat).
    template <class... Args>
    static void LogFormat(std::string_view pattern, const Args&... args) {
        Log(TextFormat::Format(pattern, args...));
    }
    /// Writes one diagnostic line marked as an error. Still an info line of the engine:
    /// the game's error lines are diagnostics, not warnings that would fail a smoke run.
    static void LogError(std::string_view message);
    /// Describes a ray in the log (no drawing): from `start` along `direction`, world units.
    static void DrawRay(engine::Vec2 start, engine::Vec2 direction);
    /// Same, with the colour the ray would be drawn in.
    static void DrawRay(engine::Vec2 start, engine::Vec2 direction, engine::Color color);
};

}  // namespace core
