#pragma once
// Turns the command line into a running game: options, the display check, language, the
// seeded random generator, the save store, the scenes, the automation script; then runs the
// main loop and returns the process exit code.
#include <cstdint>
#include <optional>
#include <string_view>

namespace flow {

/// Exit codes: 0 success (every `expect` held; a faithful replay), 1 a failed expectation
/// or a start-up failure (a replay that parted from its play), 2 a malformed command line,
/// script or record, 3 the game ended without a usable save, 4 another copy of the game is
/// using the same save, 5 progress that could not be saved was lost when the game ended,
/// 6 an error nothing expected stopped the game (a bug report keeps it).
int RunGame(int argc, char** argv);

/// Reads a seed as the command line gives it: decimal digits only, 0 to 2^64 - 1.
std::optional<std::uint64_t> ParseSeed(std::string_view text);

}  // namespace flow
