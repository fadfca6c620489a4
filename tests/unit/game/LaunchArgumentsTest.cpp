// The game's command line refuses what it cannot use with exit code 2 and one clear line,
// before any window or save is touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "RunProgram.h"
#include "SaveOnDisk.h"
#include "flow/GameLauncher.h"

// Tests the seed parser by direct calls, then runs the built game with bad arguments and checks
// its exit code, its error output and the disk. The runs that are refused for their seed get a
// data folder that does not exist yet, so a start that went too far would leave it behind.
TEST(LaunchArguments, SeedsAreWholeNumbersThatFitSixtyFourBits) {
    EXPECT_EQ(flow::ParseSeed("0"), 0u);
    EXPECT_EQ(flow::ParseSeed("18446744073709551615"), 18446744073709551615u);
    // 18446744073709551615 is 2^64 - 1, so 18446744073709551616 is the first number that no longer
    // fits.
    for (const char* bad : {"", "-1", "+1", " 1", "1 ", "1e3", "0x10", "18446744073709551616", "99999999999999999999"})
        EXPECT_FALSE(flow::ParseSeed(bad)) << bad;
}

TEST(LaunchArguments, BadOnesAreRefusedWithExitTwoAndOneLine) {
    const std::filesystem::path game = run_program::Program("app/quorvale");
    if (!std::filesystem::exists(game)) GTEST_SKIP() << "the game is not built";
    const std::filesystem::path dir = SaveOnDisk::MakeTempDir("quorvale-launch");
    const std::string data = " --data-dir " + run_program::Quoted((dir / "data").string());
    struct Case {
        std::string args;
        const char* says;
    };
    // In the last case the shell's printf makes a real escape byte, and the message must show it
    // as the four characters \x1b, not send it to the terminal.
    const Case cases[] = {
        {"--headless --data-dir ''", "--data-dir needs a folder"},
        {"--headless --seed 18446744073709551616" + data, "--seed needs a whole number from 0 to 18446744073709551615"},
        {"--headless --seed=-1" + data, "--seed needs a whole number"},
        {"--headless --seed abc" + data, "not \"abc\""},
        {"--headless --seed \"$(printf '1\\033[2J')\"" + data, "not \"1\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run = run_program::RunProgram(game, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "data")) << "nothing is made for a refused start";
    std::filesystem::remove_all(dir);
}
