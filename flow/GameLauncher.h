#pragma once
// Turns the command line into a running game: options, the display check, language, the
// seeded random generator, the save store, the scenes, the automation script; then runs the
// main loop and returns the process exit code.
namespace flow {

/// Exit codes: 0 success (every `expect` held), 1 a failed expectation or a start-up
/// failure, 2 a malformed command line or script, 3 the game ended without a usable save.
int RunGame(int argc, char** argv);

}  // namespace flow
