#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Debug.h"
#include "engine/Log.h"

// The game's diagnostics are engine info lines: silent unless verbose, and never counted
// as warnings (a smoke run fails on warnings, and game code logs errors on expected paths).
TEST(Debug, WritesInfoLinesOnly) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    const int warnings = engine::Log::WarningCount();

    core::Debug::Log("plain");
    core::Debug::LogFormat("slot {0} of {1:D2}", 3, 7);
    core::Debug::LogError("lost");
    core::Debug::DrawRay({0, 0}, {1, 0});  // described only in verbose mode
    engine::Log::SetSink(nullptr);

    using L = engine::LogLevel;
    const std::vector<std::pair<L, std::string>> want = {
        {L::Info, "plain"}, {L::Info, "slot 3 of 07"}, {L::Info, "error: lost"}};
    EXPECT_EQ(lines, want);
    EXPECT_EQ(engine::Log::WarningCount(), warnings);
}
